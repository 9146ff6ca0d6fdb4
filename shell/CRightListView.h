#pragma once
#include "pages/archive/CArchive_Load.h"
#include "pages/ip/CConfigure_IP.h"
#include "pages/serial/CConfigure_Network.h"
#include "pages/data/CData_Presentation.h"
#include "pages/device_list/CFinder.h"
#include "platform/mfc/CView.h"
#include <vector>

// The page host: owns the five pages, shows one of them over its whole client
// area, and tells all of them which navigation button is selected.
class CRightListView : public CView
{
    DECLARE_DYNCREATE(CRightListView)
public:
    // The page's window; the page object is a member of the host.
    struct PageEntry
    {
        CWnd* pWnd;
    };

    CRightListView();

    void ShowPage(int nPage);
    void NotifyPages(int nButton);

    void OnInitialUpdate() override;

    int m_nCurrentPage;
    CFinder m_wndFinder;
    CConfigure_IP m_wndConfigureIp;
    CConfigure_Network m_wndConfigureNetwork;
    CArchive_Load m_wndArchiveLoad;
    CData_Presentation m_wndDataPresentation;
    std::vector<PageEntry> m_arrPages;

protected:
    void OnDraw(CDC* pDC) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void ShowPageWindow(int nPage, int nCmdShow);
};

// A second host that never gets a window: the navigation pane reaches every
// page's shared state through its window-less page objects.
extern CRightListView g_rightListView;
