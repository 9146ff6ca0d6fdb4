/*
 * Dialog whose timer moves the bar one step per tick, counting in g_nProgresTicks, and ends the
 * dialog with IDOK when the count reaches 30.
 */
#include "widgets/CProgres.h"
#include "widgets/PageSurface.h"
#include "platform/mfc/CDataExchange.h"
#include "res/resource.h"

int g_nProgresTicks = 0;

namespace {

const UINT_PTR kTickTimer = 1;
const UINT kTickPeriod = 30;
const int kTicks = 30;

} // namespace

BEGIN_MESSAGE_MAP(CProgres, CDialog)
    ON_WM_TIMER()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CProgres::CProgres(CWnd* pParent)
    : CDialog(IDD_PROGRES, pParent)
{
}

void CProgres::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROGRESS, m_progress);
}

BOOL CProgres::OnInitDialog()
{
    SetTimer(kTickTimer, kTickPeriod, nullptr);
    // The count is reset every time the dialog opens, so a second run starts again from zero.
    g_nProgresTicks = 0;
    CDialog::OnInitDialog();
    m_progress.SetRange(0, kTicks);
    m_progress.SetPos(1);
    return TRUE;
}

// The bar shows 0 to 29; the 30th tick closes the dialog.
void CProgres::OnTimer(UINT_PTR)
{
    m_progress.SetPos(g_nProgresTicks);
    ++g_nProgresTicks;
    if (g_nProgresTicks >= kTicks)
        EndDialog(IDOK);
}

// Paints the shared page background in place of the default erase.
BOOL CProgres::OnEraseBkgnd(CDC* pDC)
{
    return FillPageBackground(*this, pDC);
}
