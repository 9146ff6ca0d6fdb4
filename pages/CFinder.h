#pragma once
#include "archive/CArchive_Load.h"
#include "comm/CCommonWnds.h"
#include "pages/CConfigure_IP.h"
#include "pages/CConfigure_Network.h"
#include "platform/mfc/CWnd.h"

// Page 0: the list of devices found on the network or attached by USB.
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

    DWORD m_dwSelectedIp;
    CCommonWnds m_common;
    // Window-less objects, only for those pages' setters.
    CConfigure_IP m_wndConfigureIp;
    CConfigure_Network m_wndConfigureNetwork;
    CArchive_Load m_wndArchiveLoad;

protected:
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
