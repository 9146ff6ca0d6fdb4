// Shows the grids the pages build, for a look at how they draw: a title grid,
// a device list after a search, and the IP form with heading rows, read-only
// grey cells, number cells and combo cells, one of them dropped open.
// Prints "ready" once everything is drawn and runs until its window is closed
// or the given number of seconds has passed.
#include "support/ComboCells.h"
#include "support/GridTestParent.h"
#include "pages/shared/CGridCellCombo.h"
#include "platform/grid/CGridCellNumeric.h"
#include "platform/grid/CGridCtrl.h"
#include <cstdio>
#include <cstdlib>

namespace {

// Default cell format: one centred line, no & prefix, and an ellipsis when the text is too long.
const DWORD kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

// Only the fields named in the mask are read from the GV_ITEM, so text and format are set in one
// SetItem call.
void SetText(CGridCtrl& grid, int nRow, int nCol, LPCSTR pszText, DWORD nFormat = kCentred)
{
    GV_ITEM item;
    item.mask = GVIF_TEXT | GVIF_FORMAT;
    item.row = nRow;
    item.col = nCol;
    item.strText = pszText;
    item.nFormat = nFormat;
    grid.SetItem(&item);
}

// A one-row, one-column bar with white text. Its 956-wide column fits the 960-wide window it is
// created in.
void BuildTitle(CGridCtrl& grid, CFont& font)
{
    grid.EnableSelection(FALSE);
    grid.SetEditable(FALSE);
    grid.InsertRow(nullptr);
    grid.SetFrameFocusCell(FALSE);
    grid.SetColumnCount(1);
    grid.SetItemBkColour(0, 0, RGB(102, 54, 61));
    grid.SetRowHeight(0, 26);
    grid.SetColumnWidth(0, 956);
    grid.SetTextColor(RGB(255, 255, 255));
    grid.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(font)), TRUE);
    SetText(grid, 0, 0, "List of managed KT47 devices - IP Address of selected device - 198.18.0.12",
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// Sorting by MAC orders the data rows as HALL (0a), LOGGER2 (12) and PUMPS-A (13). Row 2 selected
// below is therefore LOGGER2, at the address the title names.
void BuildDeviceList(CGridCtrl& grid, CFont& font)
{
    grid.SetListMode(TRUE);
    grid.SetGridBkColor(RGB(244, 244, 244));
    grid.SetEditable(FALSE);
    grid.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(font)), TRUE);
    grid.SetColumnCount(7);
    grid.SetFixedRowCount(1);
    const char* const apszHeaders[] = {"Serial No.", "Name", "MAC Address", "IP Address", "Subnet Mask", "Gateway",
                                       "Version No."};
    for (int c = 0; c < 7; ++c) {
        SetText(grid, 0, c, apszHeaders[c]);
        grid.SetItemBkColour(0, c, RGB(227, 201, 154));
    }
    const char* const apszRows[][7] = {
        {"00012043", "LOGGER2", "00:0b:fe:12:00:07", "198.18.0.12", "255.255.0.0", "198.18.0.1", "2.04.1"},
        {"00011877", "HALL", "00:0b:fe:0a:33:10", "198.18.0.11", "255.255.0.0", "198.18.0.1", "2.03.9"},
        {"00013001", "PUMPS-A", "00:0b:fe:13:01:aa", "198.18.0.13", "255.255.0.0", "198.18.0.1", "2.04.1"},
    };
    for (const auto& row : apszRows) {
        const int nRow = grid.InsertRow(nullptr);
        for (int c = 0; c < 7; ++c)
            SetText(grid, nRow, c, row[c]);
    }
    grid.SortTextItems(2, TRUE);
    grid.AutoSizeColumns();
    grid.SetHeaderSort(TRUE);
    grid.SetColumnResize(FALSE);
    grid.SetSelectedRange(2, 0, 2, 6);
    // The window is sized to the auto-sized columns plus 4. Its height is 72 + 3 * 18 - 50 = 76.
    int nWidth = 4;
    for (int c = 0; c < 7; ++c)
        nWidth += grid.GetColumnWidth(c);
    grid.MoveWindow(0, 50, nWidth, 72 + 3 * 18 - 50);
}

// The heading spans both columns through the merge. It is marked read-only so it stays fixed while
// the form grid is editable.
void AddHeading(CGridCtrl& grid, LPCSTR pszText)
{
    const int nRow = grid.InsertRow(nullptr);
    SetText(grid, nRow, 0, pszText);
    grid.SetItemBkColour(nRow, 0, RGB(249, 239, 221));
    grid.MergeCells(nRow, 0, nRow, 1);
    grid.SetItemState(nRow, 0, GVIS_READONLY);
}

// Returns the new row's index, so callers can change the type or state of its value cell.
int AddLabel(CGridCtrl& grid, LPCSTR pszLabel, LPCSTR pszValue)
{
    const int nRow = grid.InsertRow(nullptr);
    SetText(grid, nRow, 0, pszLabel);
    grid.SetItemState(nRow, 0, GVIS_READONLY);
    SetText(grid, nRow, 1, pszValue);
    return nRow;
}

// The rows come out as 0 Device, 1 Name, 2 Description, 3 blank, 4 DHCP, 5 On/Off, 6 Network, 7 to
// 9 addresses, 10 MAC, 11 Transmission rate, 12 Ports, 13 and 14 ports. Row 11 is the rate cell
// opened in main.
void BuildIpForm(CGridCtrl& grid)
{
    grid.EnableSelection(FALSE);
    grid.SetGridBkColor(RGB(244, 244, 244));
    grid.SetEditable(TRUE);
    grid.SetColumnCount(2);
    grid.SetColumnWidth(0, 150);
    grid.SetColumnWidth(1, 150);
    AddHeading(grid, "Device");
    AddLabel(grid, "Name", "LOGGER2");
    AddLabel(grid, "Description", "Boiler room, hall B");
    grid.InsertRow(nullptr);
    // Index 3 is the blank row just inserted after the three rows above. Adding a row earlier
    // would shift it.
    grid.MergeCells(3, 0, 3, 1);
    grid.SetItemState(3, 0, GVIS_READONLY);
    AddHeading(grid, "DHCP");
    MakeComboCell(grid, AddLabel(grid, "On/Off", "On"), {"On", "Off"});
    AddHeading(grid, "Network");
    for (const char* label : {"IP Address", "Subnet Mask", "Gateway"}) {
        const int nRow = AddLabel(grid, label, label[0] == 'I' ? "198.18.0.12" : label[0] == 'S' ? "255.255.0.0" : "198.18.0.1");
        // Grey and read-only like the address fields while DHCP shows On.
        grid.SetItemState(nRow, 1, GVIS_READONLY);
        grid.SetItemBkColour(nRow, 1, RGB(192, 192, 192));
    }
    AddLabel(grid, "MAC Address", "00:0b:fe:12:00:07");
    MakeComboCell(grid, AddLabel(grid, "Transmission rate", "Auto"), {"Auto", "10Mbit/s", "100Mbit/s"});
    AddHeading(grid, "Ports");
    for (const char* label : {"Web server port", "FTP server command port"}) {
        const int nRow = AddLabel(grid, label, label[0] == 'W' ? "80" : "21");
        // The port values take a numeric cell type.
        grid.SetCellType(nRow, 1, RUNTIME_CLASS(CGridCellNumeric));
    }
    // The height is 4 plus every row's height, so all 15 rows fit without scrolling.
    int nHeight = 4;
    for (int r = 0; r < grid.GetRowCount(); ++r)
        nHeight += grid.GetRowHeight(r);
    grid.MoveWindow(660, 50, 304, nHeight);
}

} // namespace

int main(int argc, char** argv)
{
    // A non-numeric argument gives 0 seconds from atoi, and the wait loop below then ends at once.
    const int nSeconds = argc > 1 ? std::atoi(argv[1]) : 30;
    GridTestParent parent(990, 560);
    CWnd* pParent = CWnd::FromHandle(parent.GetHwnd());
    CFont fontTitle;
    fontTitle.CreateFont(13, 0, 0, 0, 700, 0, 0, 0, 238, 0, 0, 0, 16, "Tahoma");
    CFont fontList;
    fontList.CreateFont(13, 0, 0, 0, 700, 0, 0, 0, 238, 0, 0, 0, 16, "Arial");

    CGridCtrl title, devices, form;
    title.Create(CRect(0, 0, 960, 30), pParent, 4105, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    devices.Create(CRect(0, 50, 604, 139), pParent, 106, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    form.Create(CRect(660, 50, 964, 396), pParent, 107, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    BuildTitle(title, fontTitle);
    BuildDeviceList(devices, fontList);
    BuildIpForm(form);
    // The rate's list open, as while the user chooses.
    form.EditCell(11, 1, CPoint(-1, -1), VK_LBUTTON);

    // Pending messages, among them the dropped combo's, are handled first; then the whole window
    // and its children are forced to paint before "ready".
    parent.PumpMessages();
    ::RedrawWindow(parent.GetHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    std::printf("ready\n");
    std::fflush(stdout);
    // The signed difference stays right across a GetTickCount wrap. For example, dwEnd 0x100
    // against a tick of 0xFFFFFF00 gives 0x200, which is still positive.
    const DWORD dwEnd = ::GetTickCount() + static_cast<DWORD>(nSeconds) * 1000;
    while (::IsWindow(parent.GetHwnd()) && static_cast<LONG>(dwEnd - ::GetTickCount()) > 0) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        parent.PumpMessages();
    }
    return 0;
}
