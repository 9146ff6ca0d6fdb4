#pragma once
#include "platform/mfc/CDialog.h"
#include "platform/mfc/CProgressCtrl.h"

// Small progress dialog that fills its bar in 30 ticks of 30 ms, then closes itself.
class CProgres : public CDialog
{
public:
    explicit CProgres(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    CProgressCtrl m_progress;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    void OnTimer(UINT_PTR nIdEvent);
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

// Ticks since the dialog was last opened, shared by every object of the class.
extern int g_nProgresTicks;
