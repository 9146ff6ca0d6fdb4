#include "widgets/CProgresLong.h"
#include "widgets/PageSurface.h"
#include "platform/mfc/CDataExchange.h"
#include "res/resource.h"

int g_nProgresLongTicks = 0;

namespace {

const UINT_PTR kTickTimer = 1;

} // namespace

BEGIN_MESSAGE_MAP(CProgresLong, CDialog)
    ON_WM_TIMER()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CProgresLong::CProgresLong(CWnd* pParent)
    : CDialog(IDD_PROGRES_LONG, pParent), m_nInterval(10)
{
}

void CProgresLong::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROGRESS, m_progress);
}

void CProgresLong::SetInterval(int nInterval)
{
    m_nInterval = nInterval;
}

BOOL CProgresLong::OnInitDialog()
{
    SetTimer(kTickTimer, m_nInterval, nullptr);
    g_nProgresLongTicks = 0;
    CDialog::OnInitDialog();
    CenterWindow();
    m_progress.SetRange(0, 100);
    m_progress.SetPos(1);
    return TRUE;
}

// The dialog's own end is posted to its thread and kept until a run takes it.
void CProgresLong::EndProgress()
{
    EndDialog(IDOK);
}

// Not bounded: past the range the bar simply stays full.
void CProgresLong::OnTimer(UINT_PTR)
{
    m_progress.SetPos(g_nProgresLongTicks);
    ++g_nProgresLongTicks;
}

BOOL CProgresLong::OnEraseBkgnd(CDC* pDC)
{
    return FillPageBackground(*this, pDC);
}
