/*
 * Holds the archive page's shared state and builds its window and controls. Create makes the page
 * window, sizes the button array, lays out grids, trees, labels, buttons and a progress list at
 * fixed coordinates, fills the title and login grids, then starts the one-second refresh timer.
 * The globals in archive_page are shared with the connect and download workers: they set flags and
 * the page pointer that the timers and handlers read on the window thread. OnTimer routes three
 * timers, and OnCommand maps a button id to its element through kButtons, refusing connect,
 * disconnect and download while a worker runs.
 */
#include <winsock2.h>
#include "pages/archive/ArchivePageState.h"
#include "pages/archive/CArchive_Load.h"
#include "platform/grid/CGridCellNumeric.h"
#include "res/resource.h"
#include "widgets/PageSurface.h"
#include "widgets/TitleGrid.h"
#include "widgets/CommMode.h"

using namespace archive_page;

namespace archive_page {

// Zero means no device is selected: Disconnect, the tree's right-click menu and OnCommand all stop
// on it.
std::atomic<DWORD> g_dwArchiveIp{0};
std::atomic<int> g_bArchiveRefresh{0};
std::atomic<int> g_bArchiveUsbNotice{0};
std::atomic<int> g_nArchiveButton{0};
// Set by ListArchive on the connect worker and read and cleared by the watchdog on the window
// thread, hence atomic.
std::atomic<int> g_bListingDone{0};
// Counts watchdog ticks. At the 50 ms timer the count climbs to kConnectTimeoutTicks (70) and the
// next tick reports the failure, about 3.5 s after the click.
int g_nConnectTicks = 0;
int g_nFtpPort = 0;
CString g_strFtpUser;
CString g_strFtpPassword;
// The port as typed; CheckLoginTexts turns it into g_nFtpPort.
CString g_strFtpPort;
CInternetSession* g_pFtpSession = nullptr;
// Null means not connected: IsConnected, OnDelete and the disconnect button test it, and
// CloseSession swaps it to null before deleting the old object.
std::atomic<CFtpConnection*> g_pFtpConnection{nullptr};
std::atomic<int> g_bConnecting{0};
CProgresLong g_dlgArchiveProgress;
// Given two callbacks, one hiding and one showing the working controls, so the page is covered
// while the progress dialog runs.
PageProgress g_connectProgress(g_dlgArchiveProgress, [] { ShowWorkingControls(SW_HIDE); },
                               [] { ShowWorkingControls(SW_SHOW); });
CArray<CPageButton, CPageButton&> g_arrArchiveButtons;
CCommonWnds g_archiveCommon;
std::atomic<int> g_bStopLoading{0};
std::atomic<int> g_bDownloading{0};
// Keyed by the ArchivePath string of each listed name; ShowDeviceListing replaces it whole on the
// tree's thread.
ListedSizes g_listedSizes;

CGridCtrl* g_pTitleGrid = nullptr;
CGridCtrl* g_pLoginGrid = nullptr;
CGridCtrl* g_pDestinationGrid = nullptr;
CTreeCtrl* g_pDeviceTree = nullptr;
CTreeCtrl* g_pDownloadTree = nullptr;
CButton* g_pOneFileCheck = nullptr;
CColorStatic* g_pOneFileLabel = nullptr;
CColorStatic* g_pDownloadHeading = nullptr;
CColorStatic* g_pDeviceHeading = nullptr;
CColorStatic* g_pDestinationHeading = nullptr;
CColorStatic* g_pCopyingNotice = nullptr;
CListBox* g_pProgressList = nullptr;
CArchive_Load* g_pArchivePage = nullptr;

// Directory paths are built by appending a tree item's text, so a directory item "LOG1" becomes
// "/DATA/LOG1".
const char* const kArchiveRoot = "/DATA/";

} // namespace archive_page

namespace {

// Added to every cell's own format by SetGridCell: one line, vertically centred, '&' shown as is,
// and text too long for the cell ends in an ellipsis.
const UINT kCellFormat = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
const DWORD kTreeStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASLINES | TVS_HASBUTTONS |
                         TVS_LINESATROOT | TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS | TVS_TRACKSELECT;

// nElement indexes g_arrArchiveButtons; a button has either text (nTextId) or a bitmap
// (nBitmapId), with the unused one zero.
struct ButtonSpec
{
    int nElement;
    UINT nId;
    RECT rect;
    UINT nTextId;
    UINT nBitmapId;
};

// CreateControls creates these by position (0-1, 2-5, 6-8), so reordering rows changes which
// buttons appear at each step; OnCommand also scans this table to map an id back to its element.
const ButtonSpec kButtons[] = {
    {kConnectButton, IDC_ARCHIVE_CONNECT, {230, 50, 350, 80}, IDS_CONNECT, 0},
    {kDisconnectButton, IDC_ARCHIVE_DISCONNECT, {400, 50, 520, 80}, IDS_DISCONNECT, 0},
    {kSelectAllButton, IDC_ARCHIVE_SELECT_ALL, {307, 180, 432, 210}, IDS_SELECT_ALL, 0},
    {kDeselectAllButton, IDC_ARCHIVE_DESELECT_ALL, {307, 240, 432, 270}, IDS_DESELECT_ALL, 0},
    {kAddButton, IDC_ARCHIVE_ADD, {350, 300, 390, 330}, 0, IDB_ARROW_LEFT},
    {kRemoveButton, IDC_ARCHIVE_REMOVE, {350, 360, 390, 390}, 0, IDB_ARROW_RIGHT},
    {kBrowseButton, IDC_ARCHIVE_BROWSE, {398, 456, 424, 482}, 0, IDB_FOLDER_OPEN},
    {kDownloadButton, IDC_ARCHIVE_DOWNLOAD, {10, 500, 130, 530}, IDS_DOWNLOAD, 0},
    {kStopButton, IDC_ARCHIVE_STOP, {10, 550, 130, 580}, IDS_STOP_LOADING, 0},
};

CString LoadText(UINT nId)
{
    CString strText;
    strText.LoadString(nId);
    return strText;
}

CColorStatic* CreateLabel(CWnd* pPage, UINT nTextId, const RECT& rect, UINT nId, BOOL bVisible = TRUE)
{
    CColorStatic* pLabel = new CColorStatic;
    pLabel->Create(LoadText(nTextId), WS_CHILD | SS_LEFT | (bVisible ? WS_VISIBLE : 0), rect, pPage, nId);
    pLabel->SetBkColor(kPageBackground);
    return pLabel;
}

CGridCtrl* CreateGrid(CWnd* pPage, const RECT& rect, UINT nId)
{
    CGridCtrl* pGrid = new CGridCtrl;
    pGrid->Create(rect, pPage, nId, WS_CHILD | WS_BORDER | WS_TABSTOP | WS_VISIBLE);
    return pGrid;
}

CTreeCtrl* CreateTree(CWnd* pPage, const RECT& rect, UINT nId)
{
    CTreeCtrl* pTree = new CTreeCtrl;
    pTree->Create(kTreeStyle, rect, pPage, nId);
    return pTree;
}

void CreateButton(CWnd* pPage, const ButtonSpec& spec)
{
    // The array must already be sized; Create calls SetSize before CreateControls.
    CPageButton& button = g_arrArchiveButtons[spec.nElement];
    DWORD dwStyle = WS_CHILD | BS_OWNERDRAW;
    // Relies on the element numbering: every element numbered from kAddButton up is drawn
    // push-like and flat.
    if (spec.nElement >= kAddButton)
        dwStyle |= BS_PUSHLIKE | BS_FLAT;
    // Stop starts hidden; ShowPageButtons shows it only while the other page buttons are hidden.
    if (spec.nElement != kStopButton)
        dwStyle |= WS_VISIBLE;
    const CString strText = spec.nTextId != 0 ? LoadText(spec.nTextId) : CString();
    button.Create(strText, dwStyle, spec.rect, pPage, spec.nId);
    button.SetContent(spec.nBitmapId, strText, 1);
    button.SetToggle(1);
    button.EnableWindow(TRUE);
}

void ShowWindows(std::initializer_list<CWnd*> windows, int nCmdShow)
{
    for (CWnd* pWnd : windows) {
        // Null pointers and windows without a handle are skipped, so the progress callbacks may
        // run before the controls exist or after they are gone.
        if (pWnd != nullptr && pWnd->m_hWnd != nullptr)
            pWnd->ShowWindow(nCmdShow);
    }
}

void ShowButtons(std::initializer_list<int> elements, int nCmdShow)
{
    for (int nElement : elements) {
        // Before Create sizes the array it is empty, and every element is skipped.
        if (g_arrArchiveButtons.GetSize() > nElement && g_arrArchiveButtons[nElement].m_hWnd != nullptr)
            g_arrArchiveButtons[nElement].ShowWindow(nCmdShow);
    }
}

} // namespace

void archive_page::ShowWorkingControls(int nCmdShow)
{
    // The stop button, copying notice and progress list are left out: they are handled by
    // ShowPageButtons and RestoreControls.
    ShowButtons({kConnectButton, kDisconnectButton, kSelectAllButton, kDeselectAllButton, kAddButton, kRemoveButton,
                 kBrowseButton, kDownloadButton},
                nCmdShow);
    ShowWindows({g_pLoginGrid, g_pDownloadTree, g_pDownloadHeading, g_pDeviceHeading, g_pDeviceTree,
                 g_pDestinationGrid, g_pDestinationHeading, g_pTitleGrid, g_pOneFileCheck, g_pOneFileLabel},
                nCmdShow);
}

namespace {

void SetGridCell(CGridCtrl* pGrid, LPCSTR pszText, int nRow, int nColumn, UINT nFormat)
{
    GV_ITEM item;
    item.mask = GVIF_TEXT | GVIF_FORMAT;
    item.row = nRow;
    item.col = nColumn;
    item.nFormat = nFormat | kCellFormat;
    item.strText = pszText;
    pGrid->SetItem(&item);
}

} // namespace

// ON_COMMAND_RANGE sends every id from IDC_ARCHIVE_CONNECT to IDC_ARCHIVE_STOP to OnCommand, so
// the nine button ids must lie inside that range.
BEGIN_MESSAGE_MAP(CArchive_Load, CWnd)
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_COMMAND_RANGE(IDC_ARCHIVE_CONNECT, IDC_ARCHIVE_STOP, OnCommand)
    ON_NOTIFY(NM_RCLICK, IDC_DEVICE_TREE, OnDeviceTreeRightClick)
    ON_COMMAND(ID_ARCHIVE_DELETE, OnDelete)
    ON_MESSAGE(WM_SHOW_PROGRESS, OnShowProgress)
END_MESSAGE_MAP()

CArchive_Load::CArchive_Load()
    : m_bBuilt(0)
{
}

BOOL CArchive_Load::Create(CWnd* pParent)
{
    if (!CreatePageWindow(*this, pParent))
        return FALSE;
    // Set only once the window exists: the connect worker calls ConnectDevice through this
    // pointer.
    g_pArchivePage = this;
    // Must come before CreateControls, which indexes the array by element.
    g_arrArchiveButtons.SetSize(kArchiveButtonCount);
    CreateControls();
    SetupTitleGrid(*g_pTitleGrid);
    FillTitleGrid();
    FillLoginGrid();
    // OnSize ignores WM_SIZE until this is set, since the title grid does not exist during window
    // creation.
    m_bBuilt = 1;
    SetTimer(kRefreshTimer, 1000);
    return TRUE;
}

void CArchive_Load::CreateControls()
{
    g_pTitleGrid = CreateGrid(this, CRect(0, 0, 787, 30), IDC_TITLE_GRID);
    g_pLoginGrid = CreateGrid(this, CRect(10, 50, 195, 111), IDC_PAGE_GRID);
    g_pLoginGrid->SetGridBkColor(RGB(255, 255, 255));
    CreateButton(this, kButtons[0]);
    CreateButton(this, kButtons[1]);
    g_pDownloadTree = CreateTree(this, CRect(10, 150, 270, 430), IDC_DOWNLOAD_TREE);
    g_pOneFileCheck = new CButton;
    g_pOneFileCheck->Create("", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(10, 438, 24, 450), this,
                            IDC_ONE_FILE_CHECK);
    g_pOneFileLabel = CreateLabel(this, IDS_MAKE_ONE_ARCHIVE_FILE, CRect(23, 435, 200, 454), IDC_ONE_FILE_LABEL);
    g_pDeviceTree = CreateTree(this, CRect(470, 150, 730, 430), IDC_DEVICE_TREE);
    g_pDownloadHeading = CreateLabel(this, IDS_FILES_TO_DOWNLOAD, CRect(10, 130, 200, 145), IDC_DOWNLOAD_TREE_HEADING);
    g_pDeviceHeading = CreateLabel(this, IDS_ARCHIVE_FILES_IN_DEVICE, CRect(440, 130, 640, 145), IDC_ARCHIVE_HEADING);
    for (int i = 2; i <= 5; ++i)
        CreateButton(this, kButtons[i]);
    g_pDestinationHeading = CreateLabel(this, IDS_DESTINATION_FOLDER, CRect(10, 460, 130, 480), IDC_ARCHIVE_HEADING);
    g_pDestinationGrid = CreateGrid(this, CRect(130, 458, 395, 482), IDC_DESTINATION_GRID);
    g_pDestinationGrid->SetGridBkColor(RGB(255, 255, 255));
    for (int i = 6; i <= 8; ++i)
        CreateButton(this, kButtons[i]);
    // Created hidden; nothing in this code shows it.
    g_pCopyingNotice = CreateLabel(this, IDS_COPYING_IN_PROGRESS, CRect(150, 551, 550, 580), IDC_COPYING_NOTICE, FALSE);
    g_pProgressList = new CListBox;
    // Takes the download tree's exact rectangle and is created without WS_VISIBLE; RestoreControls
    // makes it visible.
    g_pProgressList->Create(WS_CHILD | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_MULTICOLUMN | LBS_NOSEL,
                            CRect(10, 150, 270, 430), this, IDC_PROGRESS_LIST);
}

void CArchive_Load::FillTitleGrid()
{
    g_pTitleGrid->SetTextColor(RGB(255, 255, 255));
    CString strTitle = LoadText(IDS_LOAD_ARCHIVE_FILES);
    if (g_bArchiveRefresh == 1) {
        in_addr address;
        address.s_addr = g_dwArchiveIp;
        strTitle += " - " + LoadText(IDS_SELECTED_DEVICE_IP) + " - " + inet_ntoa(address);
    }
    SetGridCell(g_pTitleGrid, strTitle, 0, 0, DT_LEFT);
    // Static and created once: the grid keeps the handle sent by WM_SETFONT, so the font must
    // outlive every call.
    static CFont s_titleFont;
    if (s_titleFont.GetSafeHandle() == nullptr)
        s_titleFont.CreateFont(13, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, EASTEUROPE_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_ROMAN, "Tahoma");
    g_pTitleGrid->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(s_titleFont.GetSafeHandle()), TRUE);
}

void CArchive_Load::FillLoginGrid()
{
    g_pLoginGrid->DeleteAllItems();
    g_pLoginGrid->SetEditable(TRUE);
    g_pLoginGrid->EnableDragAndDrop(TRUE);
    g_pLoginGrid->SetColumnCount(2);
    g_pLoginGrid->SetColumnWidth(0, 76);
    g_pLoginGrid->SetColumnWidth(1, 105);
    const UINT kLabels[] = {IDS_FTP_USER, IDS_FTP_PASSWORD, IDS_FTP_PORT_NUMBER};
    // Rows 0-2 hold user, password and port, the cells (row, 1) CheckLoginFields reads.
    for (int nRow = 0; nRow < 3; ++nRow)
        g_pLoginGrid->InsertRow();
    // Typed passwords are masked: the one field that must not be read over a shoulder.
    g_pLoginGrid->SetCellType(1, 1, RUNTIME_CLASS(CGridCellPassword));
    // Port cell accepts numbers; CheckLoginTexts still parses the text.
    g_pLoginGrid->SetCellType(2, 1, RUNTIME_CLASS(CGridCellNumeric));
    // Column 0 holds read-only labels; column 1 starts empty, so each refill clears what was
    // typed.
    for (int nRow = 0; nRow < 3; ++nRow) {
        SetLoginCell(LoadText(kLabels[nRow]), nRow, 0, DT_CENTER);
        g_pLoginGrid->SetItemState(nRow, 0, GVIS_READONLY);
        SetLoginCell("", nRow, 1, DT_CENTER);
    }

    g_pDestinationGrid->DeleteAllItems();
    g_pDestinationGrid->SetEditable(TRUE);
    g_pDestinationGrid->EnableDragAndDrop(TRUE);
    g_pDestinationGrid->SetColumnCount(1);
    g_pDestinationGrid->SetColumnWidth(0, 260);
    g_pDestinationGrid->InsertRow();
    SetDestinationCell("", 0, 0, 0);

    // Refilling the login grid also empties both trees, so a listed archive does not outlive a
    // device change.
    g_pDeviceTree->DeleteAllItems();
    g_pDownloadTree->DeleteAllItems();
}

void CArchive_Load::SetLoginCell(LPCSTR pszText, int nRow, int nColumn, UINT nFormat)
{
    SetGridCell(g_pLoginGrid, pszText, nRow, nColumn, nFormat);
}

void CArchive_Load::SetDestinationCell(LPCSTR pszText, int nRow, int nColumn, UINT nFormat)
{
    SetGridCell(g_pDestinationGrid, pszText, nRow, nColumn, nFormat);
}

void CArchive_Load::HideControls()
{
    ShowWorkingControls(SW_HIDE);
}

void CArchive_Load::RestoreControls()
{
    ShowWorkingControls(SW_SHOW);
    ShowWindows({g_pProgressList}, SW_SHOW);
}

void CArchive_Load::ShowPageButtons(BOOL bShow)
{
    ShowButtons({kDownloadButton, kConnectButton, kSelectAllButton, kDeselectAllButton, kAddButton, kRemoveButton,
                 kBrowseButton},
                bShow ? SW_SHOW : SW_HIDE);
    ShowButtons({kStopButton}, bShow ? SW_HIDE : SW_SHOW);
}

// Only the address is kept: the unit and the port mean nothing to FTP.
void CArchive_Load::SetDevice(DWORD dwIp, BYTE, int)
{
    g_dwArchiveIp = dwIp;
}

void CArchive_Load::SetRefreshRequest(int nRequest)
{
    g_bArchiveRefresh = nRequest;
}

void CArchive_Load::SetUsbNotice(int nRequest)
{
    g_bArchiveUsbNotice = nRequest;
}

void CArchive_Load::SetSelectedButton(int nButton)
{
    g_nArchiveButton = nButton;
}

// An open FTP session stays open.
void CArchive_Load::ResetDevice()
{
    g_bArchiveRefresh = 0;
    g_dwArchiveIp = 0;
    // The title grid is checked first, so this can run before Create has built the controls.
    if (g_pTitleGrid != nullptr && g_pTitleGrid->m_hWnd != nullptr) {
        FillTitleGrid();
        FillLoginGrid();
    }
}

DWORD CArchive_Load::GetDeviceIp() { return g_dwArchiveIp; }
int CArchive_Load::GetRefreshRequest() { return g_bArchiveRefresh; }
int CArchive_Load::GetSelectedButton() { return g_nArchiveButton; }
BOOL CArchive_Load::IsConnected() { return g_pFtpConnection.load() != nullptr; }
BOOL CArchive_Load::IsConnecting() { return g_bConnecting; }
BOOL CArchive_Load::IsDownloading() { return g_bDownloading; }

void CArchive_Load::OnTimer(UINT_PTR nIdEvent)
{
    if (nIdEvent == kRefreshTimer)
        OnRefreshTimer();
    else if (nIdEvent == kConnectTimer)
        OnConnectWatchdog();
    else if (nIdEvent == kProgressTimer)
        OnShowProgress(0, 0);
}

void CArchive_Load::OnRefreshTimer()
{
    // Nothing happens unless the archive page's navigation button is the selected one.
    if (g_nArchiveButton != kArchiveNavigationButton)
        return;
    const int nMode = GetCommMode();
    // The flag is cleared after one refill, so a request refills the grids once; note the refill
    // also wipes the login fields.
    if (nMode == COMM_MODE_MODBUS_TCP && g_bArchiveRefresh == 1) {
        FillTitleGrid();
        FillLoginGrid();
        g_bArchiveRefresh = 0;
    }
    // Cleared before the box is shown: the box blocks, and later ticks would otherwise raise it
    // again.
    if (nMode == COMM_MODE_USB && g_bArchiveUsbNotice == 1) {
        g_bArchiveUsbNotice = 0;
        AfxMessageBox(IDS_ARCHIVE_NEEDS_MODBUS_TCP, MB_OK);
    }
}

void CArchive_Load::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // Widths under 5 and sizes before the controls exist are ignored.
    if (cx < 5 || !m_bBuilt)
        return;
    g_pTitleGrid->SetColumnCount(1);
    g_pTitleGrid->MoveWindow(0, 0, cx, 30);
    // The single column is kept four pixels narrower than the page.
    g_pTitleGrid->SetColumnWidth(0, cx - 4);
}

BOOL CArchive_Load::OnEraseBkgnd(CDC* pDC)
{
    return FillPageBackground(*this, pDC);
}

void CArchive_Load::OnCommand(UINT nId)
{
    // An id missing from kButtons leaves nElement at 0 and the click is dropped.
    int nElement = 0;
    for (const ButtonSpec& spec : kButtons) {
        if (spec.nId == nId)
            nElement = spec.nElement;
    }
    // Only a button whose state reads exactly BST_FOCUS goes on; any other state ends the click
    // here.
    if (nElement == 0 || g_arrArchiveButtons[nElement].SendMessage(BM_GETSTATE) != BST_FOCUS)
        return;
    if (g_dwArchiveIp == 0) {
        AfxMessageBox(IDS_NO_DEVICE_SELECTED, MB_OK);
        return;
    }
    // A connect or download worker owns the FTP session until it ends: a second
    // connect, a disconnect or a second download would use it under its feet.
    // The worker hides these buttons, but a click may come before it has.
    const BOOL bSessionBusy = g_bConnecting || g_bDownloading;
    if (bSessionBusy && (nElement == kConnectButton || nElement == kDisconnectButton || nElement == kDownloadButton))
        return;
    switch (nElement) {
    case kConnectButton:
        // Cleared before the workers start: a listing quicker than the progress
        // dialog's worker must not be taken for a failure.
        g_bListingDone = 0;
        g_nConnectTicks = 0;
        StartConnectThread();
        // The watchdog runs every 50 ms and ends the wait when g_bListingDone is set or the tick
        // count runs out.
        SetTimer(kConnectTimer, 50);
        StartProgressThread();
        break;
    case kDisconnectButton:
        if (g_pFtpConnection.load() != nullptr)
            Disconnect();
        break;
    case kSelectAllButton: SelectAll(); break;
    case kDeselectAllButton: g_pDownloadTree->DeleteAllItems(); break;
    case kAddButton: AddToDownload(); break;
    case kRemoveButton: RemoveFromDownload(); break;
    case kBrowseButton: ChooseDestination(); break;
    case kDownloadButton:
        // A checked or indeterminate "one file" box selects the merge worker instead of a plain
        // download.
        if (g_pOneFileCheck->SendMessage(BM_GETSTATE) & (BST_CHECKED | BST_INDETERMINATE))
            StartMergeThread();
        else
            StartDownloadThread();
        break;
    case kStopButton: StopLoading(); break;
    }
}
