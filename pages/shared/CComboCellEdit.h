#pragma once
#include "platform/mfc/CEdit.h"

// The edit field of a combo cell's list: hands the keys that end an edit to its list.
class CComboCellEdit : public CEdit
{
public:
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
};
