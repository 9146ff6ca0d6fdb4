/*
 * Holds the data page's shared state and its window. The page protocol setters store the selected
 * button, the device address and the load request in atomics, and two timers poll them. The load
 * timer starts PresentationReadThreadProc for a pending load while the data button is selected.
 * The values timer starts PresentationValuesThreadProc while a refresh is requested. Each timer
 * starts its worker only while g_bDataReading is false. Create builds the grids, progress bar and
 * loading text, starts both timers and reads the units file.
 */
#include "pages/data/CData_Presentation.h"
#include "pages/data/DataPageState.h"
#include "pages/data/UnitsFile.h"
#include "platform/mfc/CWinThread.h"
#include "res/resource.h"
#include "widgets/CommMode.h"
#include "widgets/PageSurface.h"
#include "widgets/TitleGrid.h"
#include <climits>

using namespace data_page;

namespace data_page {

std::atomic<DWORD> g_dwDataIp{0};
std::atomic<int> g_nDataButton{0};
std::atomic<int> g_bDataLoadRequest{0};
std::atomic<int> g_bDataValuesRequest{0};
int g_nDataTransaction = 1;
// Next free data grid row; row 0 is the header, so LoadChannels resets this to 1 and
// FillDataGridRows advances it by one per row.
int g_nDataRows = 1;
int g_nUnitIndex = 0;
int g_nNameIndex = 0;
CGridCtrl* g_pDataGrid = nullptr;
CGridCtrl* g_pDataTitleGrid = nullptr;
std::atomic<bool> g_bDataReading{false};

CEthernetConnection g_presentationConnection;
CProgressCtrl g_progressData;
CEdit g_editLoading;
ChannelTables g_channelTables{};
CCommonWnds g_presentationCommon;

} // namespace data_page

namespace {

// Timer IDs checked in OnTimer; the periods are in milliseconds.
constexpr UINT_PTR kLoadTimer = 9;
constexpr UINT_PTR kValuesTimer = 13;
constexpr UINT kLoadPeriod = 2000;
constexpr UINT kValuesPeriod = 5000;

const UINT kTitleFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

} // namespace

const LPCSTR CData_Presentation::kUnitsFilePath = "D:\\Dravo\\units.xml";

int data_page::NextDataTransaction()
{
    const int nTransaction = CEthernetConnection::WrapTransactionId(g_nDataTransaction);
    // The counter stays past the wrap's bound rather than overflow.
    if (g_nDataTransaction < INT_MAX)
        ++g_nDataTransaction;
    return nTransaction;
}

void data_page::ShowDataProgress(BOOL bShow)
{
    g_progressData.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    g_editLoading.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

BEGIN_MESSAGE_MAP(CData_Presentation, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CData_Presentation::CData_Presentation()
{
    // Cleared so that the timers start nothing before the page protocol sets a device and a
    // request.
    g_bDataLoadRequest = 0;
    g_nDataButton = 0;
}

BOOL CData_Presentation::Create(CWnd* pParent)
{
    // The grids exist before their windows do; FillTitleGrid checks IsWindow, and OnSize checks
    // the pointers, before use.
    g_pDataGrid = new CGridCtrl;
    g_pDataTitleGrid = new CGridCtrl;
    if (!CreatePageWindow(*this, pParent))
        return FALSE;
    g_pDataGrid->Create(CRect(0, 50, 381, 628), this, IDC_PAGE_GRID, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    // The data grid stays hidden until a load has filled it.
    g_pDataGrid->ShowWindow(SW_HIDE);
    g_pDataTitleGrid->Create(CRect(0, 0, 760, 30), this, IDC_TITLE_GRID, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    FillTitleGrid();
    g_progressData.Create(WS_CHILD | PBS_SMOOTH, CRect(300, 300, 400, 320), this, IDC_DATA_PROGRESS);
    g_editLoading.Create(WS_CHILD, CRect(300, 320, 400, 340), this, IDC_DATA_LOADING);
    g_progressData.SetRange(0, 100);
    CString strLoading;
    strLoading.LoadString(IDS_LOADING);
    g_editLoading.SetWindowText(strLoading);
    SetTimer(kLoadTimer, kLoadPeriod);
    SetTimer(kValuesTimer, kValuesPeriod);
    ReadUnitsFile();
    return TRUE;
}

void CData_Presentation::SetSelectedButton(int nButton)
{
    g_nDataButton = nButton;
}

void CData_Presentation::SetDevice(DWORD dwIp)
{
    g_dwDataIp = dwIp;
}

void CData_Presentation::SetLoadRequest(int nRequest)
{
    g_bDataLoadRequest = nRequest;
    // A new load stops the periodic refresh; the read worker requests the refresh again only after
    // a successful load.
    g_bDataValuesRequest = 0;
}

void CData_Presentation::Reset()
{
    g_bDataLoadRequest = 0;
    FillTitleGrid();
}

int CData_Presentation::GetSelectedButton() { return g_nDataButton; }
int CData_Presentation::GetLoadRequest() { return g_bDataLoadRequest; }
int CData_Presentation::GetValuesRequest() { return g_bDataValuesRequest; }
BOOL CData_Presentation::IsReading() { return g_bDataReading ? TRUE : FALSE; }

void CData_Presentation::FillTitleGrid()
{
    CGridCtrl* pTitle = g_pDataTitleGrid;
    if (!pTitle || !pTitle->IsWindow())
        return;
    pTitle->DeleteAllItems();
    pTitle->SetColumnCount(1);
    pTitle->InsertRow();
    pTitle->SetEditable(FALSE);
    pTitle->EnableDragAndDrop(FALSE);
    pTitle->SetTextColor(RGB(255, 255, 255));
    pTitle->SetFont(&TitleGridFont(), TRUE);
    pTitle->SetItemBkColour(0, 0, kTitleBackground);
    pTitle->SetRowHeight(0, 26);
    pTitle->SetColumnWidth(0, 756);
    CString strTitle;
    strTitle.LoadString(IDS_GRID);
    // The device address is shown only while a load for the data button is pending. OnTimer
    // rebuilds the title before it clears the request, so the loaded device stays named.
    if (g_nDataButton == static_cast<int>(kDataButton) && g_bDataLoadRequest == 1) {
        CString strSelected;
        strSelected.LoadString(IDS_SELECTED_DEVICE_IP);
        in_addr address;
        // The stored address goes into s_addr unchanged, so it must already be in network byte
        // order.
        address.s_addr = g_dwDataIp;
        strTitle += " - " + strSelected + " - " + ::inet_ntoa(address);
    }
    GV_ITEM item;
    item.mask = GVIF_TEXT | GVIF_FORMAT;
    item.row = 0;
    item.col = 0;
    item.nFormat = kTitleFormat;
    item.strText = strTitle;
    pTitle->SetItem(&item);
}

void CData_Presentation::ReadUnitsFile()
{
    ::ReadUnitsFile(kUnitsFilePath, g_presentationCommon, g_channelTables.m_astrUnitTexts, kUnitTextCount);
}

void CData_Presentation::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kLoadTimer) {
        // A load waits for a refresh still holding the connection.
        if (g_bDataLoadRequest == 1 && g_nDataButton == static_cast<int>(kDataButton) && !g_bDataReading) {
            FillTitleGrid();
            StartReadThread();
            // Cleared after the start, so that the next tick does not begin another load.
            g_bDataLoadRequest = 0;
        }
    } else if (nIDEvent == kValuesTimer) {
        // The request is not cleared here, so the refresh repeats every period until
        // SetLoadRequest clears it.
        if (g_bDataValuesRequest == 1 && !g_bDataReading)
            StartValuesThread();
    }
}

void CData_Presentation::StartReadThread()
{
    // Set before the thread exists, so a worker that ends quickly cannot have its clearing
    // overwritten; reset when no thread was started.
    g_bDataReading = true;
    if (!AfxBeginThread(PresentationReadThreadProc, nullptr))
        g_bDataReading = false;
}

void CData_Presentation::StartValuesThread()
{
    g_bDataReading = true;
    if (!AfxBeginThread(PresentationValuesThreadProc, nullptr))
        g_bDataReading = false;
}

void CData_Presentation::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // The grids follow the window only while the data button is selected.
    if (g_nDataButton != static_cast<int>(kDataButton) || !g_pDataGrid || !g_pDataTitleGrid)
        return;
    g_pDataGrid->MoveWindow(0, 50, cx, cy - 48);
    g_pDataTitleGrid->MoveWindow(0, 0, cx, 30);
    g_pDataTitleGrid->SetColumnWidth(0, cx - 4);
}

BOOL CData_Presentation::OnEraseBkgnd(CDC* pDC)
{
    return FillPageBackground(*this, pDC);
}

bool data_page::MayTouchDataPage()
{
    // Workers ask this before they touch page controls.
    return IsMainWindowAlive() != FALSE;
}
