/*
 * Drives the one archive page as a user would, through a page created once inside a process-wide
 * host. Helpers find its controls, press buttons and send timer ticks synchronously, and Connect
 * and Download pump messages until the page's static flags show that the step has ended. ConnectTo
 * runs SelectDevice, Login and Connect in that order. Tree views and the progress list are read
 * back as text through their own window messages.
 */
#include "support/ArchivePage.h"
#include "platform/mfc/CString.h"
#include "widgets/CommMode.h"
#include "res/resource.h"
#include <gtest/gtest.h>
#include <commctrl.h>

namespace {

std::string ItemText(HWND hTree, HTREEITEM hItem)
{
    // Texts longer than 259 characters come back cut short, because cchTextMax holds the buffer's
    // size.
    char szText[260] = "";
    TVITEMA item = {};
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = szText;
    item.cchTextMax = sizeof(szText);
    ::SendMessageA(hTree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    // If the message fills nothing, the buffer stays "" and so does the result.
    return szText;
}

HTREEITEM Next(HWND hTree, HTREEITEM hItem, UINT nCode)
{
    return reinterpret_cast<HTREEITEM>(::SendMessageA(hTree, TVM_GETNEXTITEM, nCode, reinterpret_cast<LPARAM>(hItem)));
}

HTREEITEM FindChild(HWND hTree, HTREEITEM hParent, const std::string& strText)
{
    // A null parent searches the top-level items; otherwise only the direct children are searched,
    // never deeper levels.
    HTREEITEM hItem = hParent == nullptr ? Next(hTree, nullptr, TVGN_ROOT) : Next(hTree, hParent, TVGN_CHILD);
    for (; hItem != nullptr; hItem = Next(hTree, hItem, TVGN_NEXT)) {
        if (ItemText(hTree, hItem) == strText)
            return hItem;
    }
    // Null when no item at that level has exactly this text; among duplicates, the first one in
    // tree order wins.
    return nullptr;
}

} // namespace

// One page and host for the whole test program: the page's file-level state
// and its workers outlive any one test.
PageHost& ArchivePage::Host()
{
    static PageHost s_archiveHost;
    return s_archiveHost;
}

CArchive_Load& ArchivePage::Page()
{
    static CArchive_Load s_page;
    // m_hWnd stays null until Host().Open creates the window, so only the first call opens the
    // page. A failed open records a non-fatal failure and is tried again on the next call.
    if (s_page.m_hWnd == nullptr) {
        EXPECT_TRUE(Host().Open(s_page, IDC_NAV_ARCHIVE));
    }
    return s_page;
}

HWND ArchivePage::Control(int nId)
{
    return ::GetDlgItem(Page().m_hWnd, nId);
}

HWND ArchivePage::ProgressList()
{
    // The list is found by its window class, compared without regard to case, not by id. The first
    // list box in child order wins.
    for (HWND hChild = ::GetWindow(Page().m_hWnd, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        char szClass[64] = "";
        ::GetClassNameA(hChild, szClass, sizeof(szClass));
        if (lstrcmpiA(szClass, "ListBox") == 0)
            return hChild;
    }
    return nullptr;
}

void ArchivePage::Press(UINT nId)
{
    PageHost::Click(Control(static_cast<int>(nId)));
}

void ArchivePage::Tick(UINT_PTR nTimer)
{
    ::SendMessageA(Page().m_hWnd, WM_TIMER, nTimer, 0);
}

void ArchivePage::SelectDevice(DWORD dwIp)
{
    // Port 502 goes with Modbus TCP. The tick is sent here at once, so the page acts on the
    // refresh request without waiting for its real timer.
    Host().SetCommMode(COMM_MODE_MODBUS_TCP);
    Page().SetDevice(dwIp, 0, 502);
    Page().SetRefreshRequest(1);
    Page().SetSelectedButton(4);
    Tick(4);
}

void ArchivePage::Login(const char* pszUser, const char* pszPassword, const std::string& strPort)
{
    // Rows 0, 1 and 2 of column 1 take user, password and port, and the port is passed as text.
    Page().SetLoginCell(pszUser, 0, 1, DT_CENTER);
    Page().SetLoginCell(pszPassword, 1, 1, DT_CENTER);
    Page().SetLoginCell(strPort.c_str(), 2, 1, DT_CENTER);
}

void ArchivePage::SetDestination(const std::string& strPath)
{
    Page().SetDestinationCell(strPath.c_str(), 0, 0, 0);
}

void ArchivePage::SetOneFile(bool bChecked)
{
    ::SendMessageA(Control(IDC_ONE_FILE_CHECK), BM_SETCHECK, bChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void ArchivePage::Connect()
{
    // The dialog count is taken before the press, so the first wait needs a new dialog, not one
    // left from an earlier step. A failed ASSERT_TRUE returns only from this helper, and the
    // caller carries on unless it checks for fatal failures.
    const size_t nDialogs = Host().Dialogs().size();
    Press(IDC_ARCHIVE_CONNECT);
    // The progress dialog runs while the controls are hidden; they come back when it ends.
    ASSERT_TRUE(PumpUntil([&] { return Host().Dialogs().size() > nDialogs; }, 30000));
    ASSERT_TRUE(PumpUntil([] { return IsVisible(IDC_ARCHIVE_CONNECT) && !CArchive_Load::IsConnecting(); }, 30000));
}

void ArchivePage::ConnectTo(FtpLab& lab)
{
    SelectDevice(lab.Address());
    Login(FtpLab::kUser, FtpLab::kPassword, std::to_string(lab.Port()));
    Connect();
    // On a loaded machine the listing may outlast the page's watchdog of 3.5 s:
    // the watchdog then reports the failure it sees, and the late listing
    // still fills the tree. Tests that need a connection start after that.
    ASSERT_TRUE(CArchive_Load::IsConnected());
    // Cleared so that a test sees only the boxes its own steps show.
    ForgetMessages();
}

void ArchivePage::Download(DWORD dwTimeoutMs)
{
    Press(IDC_ARCHIVE_DOWNLOAD);
    // The click is sent, so the flag must already be set when Press returns; this fails at once if
    // the press started nothing.
    ASSERT_TRUE(CArchive_Load::IsDownloading());
    ASSERT_TRUE(PumpUntil([] { return !CArchive_Load::IsDownloading(); }, dwTimeoutMs));
}

std::string ArchivePage::Tree(int nId)
{
    const HWND hTree = Control(nId);
    // Example: root "a" with children "x" and "y", and root "b" with none, gives "a(x,y) b".
    // Grandchildren are not shown.
    std::string strText;
    for (HTREEITEM hRoot = Next(hTree, nullptr, TVGN_ROOT); hRoot != nullptr; hRoot = Next(hTree, hRoot, TVGN_NEXT)) {
        if (!strText.empty())
            strText += " ";
        strText += ItemText(hTree, hRoot);
        std::string strChildren;
        for (HTREEITEM hChild = Next(hTree, hRoot, TVGN_CHILD); hChild != nullptr; hChild = Next(hTree, hChild, TVGN_NEXT))
            strChildren += (strChildren.empty() ? "" : ",") + ItemText(hTree, hChild);
        if (!strChildren.empty())
            strText += "(" + strChildren + ")";
    }
    return strText;
}

bool ArchivePage::SelectTreeItem(int nId, const std::string& strRoot, const std::string& strChild)
{
    const HWND hTree = Control(nId);
    HTREEITEM hItem = FindChild(hTree, nullptr, strRoot);
    // An empty strChild selects the root item itself.
    if (hItem != nullptr && !strChild.empty())
        hItem = FindChild(hTree, hItem, strChild);
    if (hItem == nullptr)
        return false;
    // TVGN_CARET makes it the selected item; false when the tree refuses the selection.
    return ::SendMessageA(hTree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hItem)) != 0;
}

std::vector<std::string> ArchivePage::ProgressLines()
{
    const HWND hList = ProgressList();
    std::vector<std::string> lines;
    const int nCount = static_cast<int>(::SendMessageA(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i) {
        char szLine[512] = "";
        ::SendMessageA(hList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(szLine));
        lines.push_back(szLine);
    }
    return lines;
}

std::string Text(UINT nId)
{
    CString strText;
    // The text of string resource nId.
    strText.LoadString(nId);
    return strText.GetString();
}
