#include "support/ArchivePage.h"
#include "platform/mfc/CString.h"
#include "widgets/CommMode.h"
#include "res/resource.h"
#include <gtest/gtest.h>
#include <commctrl.h>

std::atomic<int> g_nTestCommMode{COMM_MODE_MODBUS_TCP};

namespace {

HWND MakeHost()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "KT47ArchiveHost";
    ::RegisterClassA(&wc);
    return ::CreateWindowA(wc.lpszClassName, "KT47Config", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 960, 700, nullptr,
                           nullptr, wc.hInstance, nullptr);
}

std::string ItemText(HWND hTree, HTREEITEM hItem)
{
    char szText[260] = "";
    TVITEMA item = {};
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = szText;
    item.cchTextMax = sizeof(szText);
    ::SendMessageA(hTree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return szText;
}

HTREEITEM Next(HWND hTree, HTREEITEM hItem, UINT nCode)
{
    return reinterpret_cast<HTREEITEM>(::SendMessageA(hTree, TVM_GETNEXTITEM, nCode, reinterpret_cast<LPARAM>(hItem)));
}

HTREEITEM FindChild(HWND hTree, HTREEITEM hParent, const std::string& strText)
{
    HTREEITEM hItem = hParent == nullptr ? Next(hTree, nullptr, TVGN_ROOT) : Next(hTree, hParent, TVGN_CHILD);
    for (; hItem != nullptr; hItem = Next(hTree, hItem, TVGN_NEXT)) {
        if (ItemText(hTree, hItem) == strText)
            return hItem;
    }
    return nullptr;
}

bool IsDialog(const AfxUserPrompt& prompt)
{
    return prompt.kind == AfxPromptKind::Dialog;
}

size_t DialogCount(PromptRecorder& prompts)
{
    size_t nCount = 0;
    for (const AfxUserPrompt& prompt : prompts.Prompts())
        nCount += IsDialog(prompt) ? 1 : 0;
    return nCount;
}

} // namespace

CArchive_Load& ArchivePage::Page()
{
    static CArchive_Load s_page;
    if (s_page.m_hWnd == nullptr) {
        // The test's host stands in for the main window and its mode.
        RegisterMainWindow(g_nTestCommMode);
        static HWND s_hHost = MakeHost();
        EXPECT_TRUE(s_page.Create(CWnd::FromHandle(s_hHost)));
        s_page.ShowWindow(SW_SHOW);
    }
    return s_page;
}

HWND ArchivePage::Control(int nId)
{
    return ::GetDlgItem(Page().m_hWnd, nId);
}

HWND ArchivePage::ProgressList()
{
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
    const HWND hButton = Control(static_cast<int>(nId));
    ::SetFocus(hButton);
    ::SendMessageA(Page().m_hWnd, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
}

void ArchivePage::Tick(UINT_PTR nTimer)
{
    ::SendMessageA(Page().m_hWnd, WM_TIMER, nTimer, 0);
}

void ArchivePage::SelectDevice(DWORD dwIp)
{
    g_nTestCommMode = COMM_MODE_MODBUS_TCP;
    Page().SetDevice(dwIp, 0, 502);
    Page().SetRefreshRequest(1);
    Page().SetSelectedButton(4);
    Tick(4);
}

void ArchivePage::Login(const char* pszUser, const char* pszPassword, const std::string& strPort)
{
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

void ArchivePage::Connect(PromptRecorder& prompts)
{
    const size_t nDialogs = DialogCount(prompts);
    Press(IDC_ARCHIVE_CONNECT);
    // The progress dialog runs while the controls are hidden; they come back when it ends.
    ASSERT_TRUE(PumpUntil([&] { return DialogCount(prompts) > nDialogs; }, 30000));
    ASSERT_TRUE(PumpUntil([] { return IsVisible(IDC_ARCHIVE_CONNECT) && !CArchive_Load::IsConnecting(); }, 30000));
}

void ArchivePage::ConnectTo(FtpLab& lab, PromptRecorder& prompts)
{
    SelectDevice(lab.Address());
    Login(FtpLab::kUser, FtpLab::kPassword, std::to_string(lab.Port()));
    Connect(prompts);
    // On a loaded machine the listing may outlast the page's watchdog of 3.5 s:
    // the watchdog then reports the failure it sees, and the late listing
    // still fills the tree. Tests that need a connection start after that.
    ASSERT_TRUE(CArchive_Load::IsConnected());
    prompts.Clear();
}

void ArchivePage::Download(PromptRecorder&, DWORD dwTimeoutMs)
{
    Press(IDC_ARCHIVE_DOWNLOAD);
    ASSERT_TRUE(CArchive_Load::IsDownloading());
    ASSERT_TRUE(PumpUntil([] { return !CArchive_Load::IsDownloading(); }, dwTimeoutMs));
}

std::string ArchivePage::Tree(int nId)
{
    const HWND hTree = Control(nId);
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
    if (hItem != nullptr && !strChild.empty())
        hItem = FindChild(hTree, hItem, strChild);
    if (hItem == nullptr)
        return false;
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

std::vector<std::string> MessageTexts(PromptRecorder& prompts)
{
    std::vector<std::string> texts;
    for (const AfxUserPrompt& prompt : prompts.Prompts()) {
        if (!IsDialog(prompt))
            texts.push_back(prompt.strText.GetString());
    }
    return texts;
}

std::string Text(UINT nId)
{
    CString strText;
    strText.LoadString(nId);
    return strText.GetString();
}

int AnswerOk(AfxUserPrompt& prompt)
{
    return IsDialog(prompt) ? AfxLetDialogRun : IDOK;
}
