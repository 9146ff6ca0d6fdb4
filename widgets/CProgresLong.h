#pragma once
#include "platform/mfc/CDialog.h"
#include "platform/mfc/CProgressCtrl.h"

// Progress dialog that a page runs modally on a worker of its own and ends
// from elsewhere when its work is over.
class CProgresLong : public CDialog
{
public:
    explicit CProgresLong(CWnd* pParent = nullptr);

    void SetInterval(int nInterval);
    // From any thread; an end that comes before the dialog is up ends it as
    // soon as it is.
    void EndProgress();

    BOOL OnInitDialog() override;

    CProgressCtrl m_progress;
    int m_nInterval;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    void OnTimer(UINT_PTR nIdEvent);
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

// Ticks since the dialog was last opened, shared by every object of the class.
extern int g_nProgresLongTicks;
