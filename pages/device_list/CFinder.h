#pragma once
#include "pages/archive/CArchive_Load.h"
#include "comm/CCommonWnds.h"
#include "comm/DeviceProtocol.h"
#include "pages/ip/CConfigure_IP.h"
#include "pages/serial/CConfigure_Network.h"
#include "platform/mfc/CWnd.h"
#include "widgets/CIPOptions.h"
#include "widgets/CPassword.h"

class CGridCtrl;

// Page 0: the list of devices found on the network or attached by USB, and the
// commands of its context menus.
class CFinder : public CWnd
{
public:
    CFinder();

    BOOL Create(CWnd* pParent);

    // Page protocol.
    void SetSelectedButton(int nButton);
    void SetUsbSearchRequest(int nRequest);
    void ShowRefreshButton(BOOL bShow);
    void CloseConnection();

    // The page's shared state as the protocol left it.
    static int GetSelectedButton();
    static int GetUsbSearchRequest();
    static int IsAutoSearchDone();
    static int IsDownloadRunning();
    static int IsDeviceShown();
    static CString GetSelectedDevice();
    // Search workers that have not ended yet.
    static int GetRunningSearches();

    DWORD m_dwSelectedIp;
    ChangeIpParams m_changeIpParams;
    DeviceCommandParams m_commandParams;
    CIPOptions m_dlgChangeIp;
    CPassword m_dlgPassword;
    CCommonWnds m_common;
    // Window-less objects, only for those pages' setters.
    CConfigure_IP m_wndConfigureIp;
    CConfigure_Network m_wndConfigureNetwork;
    CArchive_Load m_wndArchiveLoad;

protected:
    // Layout (CFinder.cpp).
    static void ShowTitle();
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnTimer(UINT_PTR nIdEvent);

    // Searches (CFinderSearch.cpp); the workers touch only the page's shared state.
    void StartNetworkSearch();
    void StartUsbSearch();
    void ResetOtherPages();
    static UINT FinderSearchThreadProc(LPVOID pParam);
    static UINT FinderUsbSearchThreadProc(LPVOID pParam);
    static void FillNetworkGrid(BOOL bNotSent);
    static void SetupNetworkGrid();
    static void SetupUsbGrid();
    static void FitGridWidth();
    static void PlaceGrid();
    static void AddNoModulesRow();
    static void MoveRefreshButton();

    // Selection (CFinderSelection.cpp).
    void OnGridClick(NMHDR* pNotifyStruct, LRESULT* pResult);
    void OnGridRightClick(NMHDR* pNotifyStruct, LRESULT* pResult);
    void OnRefresh();
    void HandOverNetworkDevice(const DeviceEntry& entry);
    void HandOverUsbDevice(const CString& strPort);
    void PrepareNetworkCommands(int nRow, const DeviceEntry& entry);
    void TrackMenu(UINT nMenuId);
    void ShowNoDeviceChosen();

    // Device commands (CFinderCommands.cpp).
    void OnChangeIp();
    void OnGoToWww();
    void OnRestart();
    void OnDeleteArchive();
    void OnDefaultConfiguration();
    BOOL CopyPasswordToCommand();
    BOOL CopyPasswordToChangeIp();
    void FillChangeIpParams();
    void SendChangeIp();
    void RestartOverNetwork();
    void SendNetworkCommand(BOOL bDeleteArchive);
    void RunUsbCommand(int nCode);
    void DefaultConfigOverUsb();
    void WipePasswords();
    int CommandDeviceIndex() const;
    void EndWithNewSearch();

    // The device of the last right-click, as it was then: a search that runs
    // meanwhile may reorder or empty the table.
    DeviceEntry m_commandDevice;
    BOOL m_bCommandDeviceValid;

    DECLARE_MESSAGE_MAP()
};
