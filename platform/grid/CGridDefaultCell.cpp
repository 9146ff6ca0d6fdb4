/*
 * Sets the default text format: one left-aligned, vertically centred line, with '&' shown
 * literally and an ellipsis when the text is cut.
 */
#include "platform/grid/CGridDefaultCell.h"

CGridDefaultCell::CGridDefaultCell()
{
    m_nFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
}
