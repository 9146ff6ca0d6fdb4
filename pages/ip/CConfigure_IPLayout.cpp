/*
 * Draws the page. ShowTitle writes the header into the title grid. FillLabels rebuilds the
 * settings grid as heading, label and separator rows. ShowValues then writes the loaded register
 * bytes, as text, into column 1 of those rows, so the IP_ROW_ constants must match the order in
 * which FillLabels inserts rows. LockAddressRows greys the address rows while DHCP is on, whether
 * the value was loaded or, through CheckDhcpChoice, chosen by the user.
 */
#include "pages/ip/CConfigure_IP.h"
#include "pages/ip/IpPageState.h"
#include "pages/shared/CGridCellCombo.h"
#include "pages/shared/SettingsForm.h"
#include "platform/grid/CGridCellNumeric.h"
#include "widgets/TitleGrid.h"
#include "res/resource.h"

using namespace ip_page;

namespace {

const COLORREF kHeadingBackground = RGB(249, 239, 221);
const COLORREF kLockedBackground = RGB(192, 192, 192);
const COLORREF kWhite = RGB(255, 255, 255);
const DWORD kTextFormat = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

CString LoadText(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

} // namespace

// m_strTitle keeps the heading plus the kind of selection, and only the shown title adds the port
// name or the device address. Over USB with no port, or over TCP unless a load request of 1 is
// pending, both stay the bare heading. The DWORD's bytes are shown in memory order.
void CConfigure_IP::ShowTitle()
{
    m_strTitle = LoadText(IDS_ETHERNET);
    CString strTitle = m_strTitle;
    if (!OverTcp()) {
        const CString strPort = g_page.GetSerialPort();
        if (!strPort.IsEmpty()) {
            m_strTitle += " - " + LoadText(IDS_SELECTED_SERIAL_PORT);
            strTitle = m_strTitle + " - " + strPort;
        }
    } else if (g_page.nTcpLoadRequest == 1) {
        const DWORD dwIp = g_page.dwDeviceIp;
        m_strTitle += " - " + LoadText(IDS_SELECTED_DEVICE_IP);
        strTitle = m_strTitle + " - " + FormatDottedAddress(reinterpret_cast<const BYTE*>(&dwIp));
    }
    if (!g_pTitleGrid || !g_pTitleGrid->m_hWnd)
        return;
    g_pTitleGrid->SetTextColor(kWhite);
    GV_ITEM item;
    item.mask = GVIF_TEXT | GVIF_FORMAT;
    item.strText = strTitle;
    item.nFormat = DT_LEFT | kTextFormat;
    g_pTitleGrid->SetItem(&item);
    g_pTitleGrid->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(TitleGridFont())), TRUE);
}

// Returns at once while the grid window does not exist. Otherwise it rebuilds every row, so values
// shown before are gone until ShowValues runs again.
void CConfigure_IP::FillLabels()
{
    if (!g_pGrid || !g_pGrid->m_hWnd)
        return;
    CGridCtrl& grid = *g_pGrid;
    grid.EnableSelection(FALSE);
    ResetSettingsFormGrid(grid);
    AddHeadingRow(IDS_BASIC_INFORMATION);
    AddLabelRow(IDS_NAME);
    AddLabelRow(IDS_DESCRIPTION);
    AddSeparatorRow();
    AddHeadingRow(IDS_DHCP);
    AddLabelRow(IDS_ON_OFF);
    AddSeparatorRow();
    AddHeadingRow(IDS_IP_SETTINGS);
    for (UINT nId : {IDS_IP_ADDRESS, IDS_SUBNET_MASK, IDS_GATEWAY, IDS_MAC_ADDRESS, IDS_TRANSMISSION_RATE})
        AddLabelRow(nId);
    AddSeparatorRow();
    AddHeadingRow(IDS_PORTS_SETTINGS);
    for (UINT nId : {IDS_WEB_SERVER_PORT, IDS_FTP_COMMAND_PORT, IDS_FTP_DATA_PORT})
        AddLabelRow(nId);
    // Only the three port value cells get the numeric class; ShowValues turns the DHCP and rate
    // cells into combos.
    for (int nRow : {IP_ROW_WEB_PORT, IP_ROW_FTP_COMMAND_PORT, IP_ROW_FTP_DATA_PORT})
        grid.SetCellType(nRow, 1, RUNTIME_CLASS(CGridCellNumeric));
    grid.Invalidate();
}

void CConfigure_IP::AddHeadingRow(UINT nTextId)
{
    const int nRow = g_pGrid->InsertRow(nullptr);
    SetCellText(nRow, 0, LoadText(nTextId));
    g_pGrid->SetItemBkColour(nRow, 0, kHeadingBackground);
    g_pGrid->MergeCells(nRow, 0, nRow, 1);
    g_pGrid->SetItemState(nRow, 0, GVIS_READONLY);
}

void CConfigure_IP::AddSeparatorRow()
{
    const int nRow = g_pGrid->InsertRow(nullptr);
    g_pGrid->MergeCells(nRow, 0, nRow, 1);
    g_pGrid->SetItemState(nRow, 0, GVIS_READONLY);
}

void CConfigure_IP::AddLabelRow(UINT nTextId)
{
    const int nRow = g_pGrid->InsertRow(nullptr);
    SetCellText(nRow, 0, LoadText(nTextId));
    g_pGrid->SetItemState(nRow, 0, GVIS_READONLY);
}

// Centred on one line; DT_NOPREFIX shows an ampersand as itself, and DT_END_ELLIPSIS cuts text too
// long for the cell.
void CConfigure_IP::SetCellText(int nRow, int nCol, LPCSTR pszText)
{
    GV_ITEM item;
    item.mask = GVIF_TEXT | GVIF_FORMAT;
    item.row = nRow;
    item.col = nCol;
    item.strText = pszText;
    item.nFormat = DT_CENTER | kTextFormat;
    g_pGrid->SetItem(&item);
}

// Left and top stay as they are; right and bottom follow the summed widths and heights, so columns
// of 120 and 200 pixels give right = 14 + 320 = 334.
void CConfigure_IP::FitGridToCells()
{
    int nWidth = 0;
    for (int c = 0; c < g_pGrid->GetColumnCount(); ++c)
        nWidth += g_pGrid->GetColumnWidth(c);
    int nHeight = 0;
    for (int r = 0; r < g_pGrid->GetRowCount(); ++r)
        nHeight += g_pGrid->GetRowHeight(r);
    g_rectGrid.right = 14 + nWidth;
    g_rectGrid.bottom = 54 + nHeight;
    g_pGrid->MoveWindow(&g_rectGrid);
    g_pGrid->Invalidate();
    ::Sleep(100);
}

// Any nonzero DHCP word locks the address rows, matching FormatDhcp's On. The name loses its
// spaces, while the description keeps them.
void CConfigure_IP::ShowValues()
{
    ShowComboValue(IP_ROW_DHCP, FormatDhcp(m_abyDhcp), IP_DHCP_OPTIONS, IP_DHCP_OPTION_COUNT);
    m_nDhcp = CCommonWnds::MakeWord(m_abyDhcp[0], m_abyDhcp[1]);
    LockAddressRows(m_nDhcp != 0);
    SetCellText(IP_ROW_NAME, 1, FormatDeviceText(m_achName, NAME_LENGTH, FALSE));
    SetCellText(IP_ROW_DESCRIPTION, 1, FormatDeviceText(m_achDescription, DESCRIPTION_LENGTH, TRUE));
    SetCellText(IP_ROW_IP_ADDRESS, 1, FormatDottedAddress(m_abyIp));
    SetCellText(IP_ROW_SUBNET_MASK, 1, FormatDottedAddress(m_abyMask));
    SetCellText(IP_ROW_GATEWAY, 1, FormatDottedAddress(m_abyGateway));
    SetCellText(IP_ROW_MAC_ADDRESS, 1, FormatMacAddress(m_abyMac));
    ShowComboValue(IP_ROW_TRANSMISSION_RATE, FormatTransmissionRate(m_abyRate), IP_RATE_OPTIONS, IP_RATE_OPTION_COUNT);
    SetCellText(IP_ROW_WEB_PORT, 1, FormatPort(m_abyWebPort));
    SetCellText(IP_ROW_FTP_COMMAND_PORT, 1, FormatPort(m_abyFtpCommandPort));
    SetCellText(IP_ROW_FTP_DATA_PORT, 1, FormatPort(m_abyFtpDataPort));
}

// The cell keeps its format; only its class, text and list change.
void CConfigure_IP::ShowComboValue(int nRow, LPCSTR pszText, const char* const* ppszOptions, int nOptions)
{
    // The type is changed before the cell is fetched, so the cast below meets a combo cell. When
    // no cell comes back, only the text has been set.
    g_pGrid->SetCellType(nRow, 1, RUNTIME_CLASS(CGridCellCombo));
    g_pGrid->SetItemText(nRow, 1, pszText);
    auto* pCell = static_cast<CGridCellCombo*>(g_pGrid->GetCell(nRow, 1));
    if (!pCell)
        return;
    CStringArray astrOptions;
    for (int i = 0; i < nOptions; ++i)
        astrOptions.Add(ppszOptions[i]);
    pCell->SetOptions(astrOptions);
    pCell->SetStyle(CBS_DROPDOWN);
}

// With DHCP on, the device takes its addresses from the network.
void CConfigure_IP::LockAddressRows(BOOL bLock)
{
    if (!g_pGrid || !g_pGrid->m_hWnd)
        return;
    for (int nRow : {IP_ROW_IP_ADDRESS, IP_ROW_SUBNET_MASK, IP_ROW_GATEWAY}) {
        // Locking makes the cell read-only and grey; unlocking sets the modified state and white.
        g_pGrid->SetItemState(nRow, 1, bLock ? GVIS_READONLY : GVIS_MODIFIED);
        g_pGrid->SetItemBkColour(nRow, 1, bLock ? kLockedBackground : kWhite);
    }
    g_pGrid->Invalidate();
}

void CConfigure_IP::CheckDhcpChoice()
{
    // A fresh combo cell only fetches the last selection. The rows change only when
    // m_bLastSelected is 1 and the text is exactly On or Off; any other text leaves them as they
    // are.
    CGridCellCombo choice;
    choice.SetText(" ");
    choice.m_strLastSelection = " ";
    choice.FetchLastSelection();
    if (choice.m_bLastSelected != 1)
        return;
    if (choice.m_strLastSelection == "Off")
        LockAddressRows(FALSE);
    else if (choice.m_strLastSelection == "On")
        LockAddressRows(TRUE);
}

// With bWithDefaultMac other than 1 the default-MAC button is not touched, so hiding with 0 leaves
// it as it was.
void CConfigure_IP::ShowPageControls(int bShow, int bWithDefaultMac)
{
    const int nShow = bShow ? SW_SHOW : SW_HIDE;
    if (g_pGrid)
        g_pGrid->ShowWindow(nShow);
    for (int nSlot : {BUTTON_SAVE, BUTTON_RESTART, BUTTON_LOAD})
        g_arrButtons[nSlot].ShowWindow(nShow);
    if (g_pTitleGrid)
        g_pTitleGrid->ShowWindow(nShow);
    if (bWithDefaultMac == 1)
        g_arrButtons[BUTTON_DEFAULT_MAC].ShowWindow(nShow);
}
