#include <winsock2.h>
#include "pages/archive/ArchiveNames.h"
#include "pages/archive/ArchivePageState.h"
#include "pages/archive/CArchive_Load.h"
#include "platform/mfc/CFtpFileFind.h"
#include "platform/mfc/CInternetException.h"
#include "platform/mfc/CMenu.h"
#include "platform/mfc/CWinThread.h"
#include "res/resource.h"
#include "widgets/CommMode.h"
#include <algorithm>

using namespace archive_page;

namespace {

const int kConnectTimeoutTicks = 70;
const int kConnectProgressInterval = 60;
// Longer names are files: the device names its directories with at most 11 characters.
const int kMaxDirectoryName = 11;

UINT ArchiveConnectThreadProc(LPVOID)
{
    if (IsMainWindowAlive())
        g_pArchivePage->ConnectDevice();
    g_bConnecting = 0;
    AfxEndThread(0);
}

// The names in the working directory, strDirectory of "/DATA/" (empty for
// "/DATA/" itself); their sizes go to sizes.
std::vector<CString> ListWorkingDirectory(CFtpConnection& connection, const CString& strDirectory, ListedSizes& sizes)
{
    std::vector<CString> names;
    CFtpFileFind finder(&connection, 1);
    BOOL bMore = finder.FindFile("*", INTERNET_FLAG_RELOAD);
    while (bMore) {
        bMore = finder.FindNextFile();
        names.push_back(finder.GetFileName());
        // A name given twice (this computer reads two of the device's names
        // as one) keeps the smaller size: no whole file is taken for a cut one.
        const auto place = sizes.emplace(ArchivePath(strDirectory, names.back()).str(), finder.GetLength());
        place.first->second = std::min(place.first->second, finder.GetLength());
    }
    return names;
}

void CloseSession()
{
    delete g_pFtpConnection.exchange(nullptr);
    if (g_pFtpSession != nullptr)
        g_pFtpSession->Close();
    delete g_pFtpSession;
    g_pFtpSession = nullptr;
}

void FillTreeSorted(CTreeCtrl* pTree, const DeviceListing& listing)
{
    pTree->DeleteAllItems();
    std::vector<std::pair<HTREEITEM, const DownloadEntry*>> items;
    for (const DownloadEntry& entry : listing)
        items.emplace_back(pTree->InsertItem(entry.strName, TVI_ROOT, TVI_SORT), &entry);
    pTree->SortChildren(TVI_ROOT);
    for (const auto& item : items) {
        for (const CString& strFile : item.second->files) {
            pTree->InsertItem(strFile, item.first, TVI_LAST);
            pTree->SortChildren(item.first);
        }
    }
}

} // namespace

void archive_page::ShowDeviceListing(const DeviceListing& listing, const ListedSizes& sizes)
{
    // On the tree's own thread in one go: a reset of the page cannot empty it halfway.
    g_pDeviceTree->OnWindowThread([&] {
        FillTreeSorted(g_pDeviceTree, listing);
        g_listedSizes = sizes;
    });
}

void CArchive_Load::StartConnectThread()
{
    g_bConnecting = 1;
    AfxBeginThread(ArchiveConnectThreadProc, nullptr, THREAD_PRIORITY_HIGHEST);
}

void CArchive_Load::StartProgressThread()
{
    // Anchored on a control: its object outlives the page window.
    g_connectProgress.Start(*g_pTitleGrid, kConnectProgressInterval, THREAD_PRIORITY_NORMAL);
}

void CArchive_Load::ConnectDevice()
{
    if (CheckLoginFields() == 0)
        OpenFtpSession();
}

int CArchive_Load::CheckLoginFields()
{
    g_strFtpUser = g_pLoginGrid->GetItemText(0, 1);
    g_strFtpPassword = g_pLoginGrid->GetItemText(1, 1);
    g_strFtpPort = g_pLoginGrid->GetItemText(2, 1);
    const UINT nMessage = CheckLoginTexts(g_strFtpUser, g_strFtpPassword, g_strFtpPort, g_nFtpPort);
    if (nMessage == 0)
        return 0;
    AfxMessageBox(nMessage, MB_OK);
    return 1;
}

void CArchive_Load::OpenFtpSession()
{
    g_pDeviceTree->DeleteAllItems();
    // The session of an earlier connect is ended before a new one takes its place.
    CloseSession();
    in_addr address;
    address.s_addr = g_dwArchiveIp;
    try {
        g_pFtpSession = new CInternetSession(nullptr, 1, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
        CFtpConnection* pConnection = g_pFtpSession->GetFtpConnection(
            inet_ntoa(address), g_strFtpUser, g_strFtpPassword, static_cast<INTERNET_PORT>(g_nFtpPort), TRUE);
        g_pFtpConnection = pConnection;
    } catch (CInternetException* pException) {
        pException->Delete();
        CloseSession();
        return;
    }
    ListArchive();
}

void CArchive_Load::ListArchive()
{
    CFtpConnection& connection = *g_pFtpConnection.load();
    DeviceListing listing;
    ListedSizes sizes;
    if (connection.SetCurrentDirectory(kArchiveRoot)) {
        for (const CString& strName : ListWorkingDirectory(connection, CString(), sizes))
            listing.push_back({strName, {}});
        for (DownloadEntry& entry : listing) {
            if (entry.strName.GetLength() <= kMaxDirectoryName && connection.SetCurrentDirectory(kArchiveRoot) &&
                connection.SetCurrentDirectory(entry.strName))
                entry.files = ListWorkingDirectory(connection, entry.strName, sizes);
        }
    }
    ShowDeviceListing(listing, sizes);
    g_bListingDone = 1;
    g_connectProgress.End();
}

// Timer 5: a connect that has not listed the archive in time is reported failed.
void CArchive_Load::OnConnectWatchdog()
{
    if (g_bListingDone == 1) {
        g_bListingDone = 0;
        KillTimer(kConnectTimer);
        g_nConnectTicks = 0;
    } else if (g_nConnectTicks == kConnectTimeoutTicks) {
        g_nConnectTicks = 0;
        KillTimer(kConnectTimer);
        AfxMessageBox(IDS_FAILED_TO_CONNECT, MB_OK);
        g_connectProgress.End();
    } else {
        ++g_nConnectTicks;
    }
}

void CArchive_Load::Disconnect()
{
    if (g_dwArchiveIp == 0)
        return;
    if (AfxMessageBox(IDS_CONFIRM_DISCONNECT, MB_OKCANCEL) != IDOK)
        return;
    CloseSession();
    g_pDeviceTree->DeleteAllItems();
    g_pDownloadTree->DeleteAllItems();
    AfxMessageBox(IDS_DEVICE_DISCONNECTED, MB_OK);
}

void CArchive_Load::OnDeviceTreeRightClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (g_dwArchiveIp == 0)
        return;
    CPoint point;
    ::GetCursorPos(&point);
    CPoint pointInTree = point;
    g_pDeviceTree->ScreenToClient(&pointInTree);
    UINT nFlags = 0;
    const HTREEITEM hItem = g_pDeviceTree->HitTest(pointInTree, &nFlags);
    if (hItem == nullptr || (nFlags & TVHT_ONITEM) == 0)
        return;
    g_pDeviceTree->SelectItem(hItem);
    CMenu menu;
    if (menu.LoadMenu(IDR_ARCHIVE_TREE_MENU))
        menu.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CArchive_Load::OnDelete()
{
    const HTREEITEM hItem = g_pDeviceTree->GetSelectedItem();
    // Deleting needs a connection; without one the device has nothing to say.
    if (hItem == nullptr || g_pFtpConnection.load() == nullptr)
        return;
    if (g_pDeviceTree->GetParentItem(hItem) != nullptr)
        DeleteFileItem(hItem, g_pDeviceTree);
    else
        DeleteDirectoryItem(hItem, g_pDeviceTree);
}

void CArchive_Load::DeleteFileItem(HTREEITEM hItem, CTreeCtrl* pTree)
{
    CFtpConnection& connection = *g_pFtpConnection.load();
    const CString strDirectory = CString(kArchiveRoot) + pTree->GetItemText(pTree->GetParentItem(hItem));
    if (connection.SetCurrentDirectory(strDirectory) && connection.Remove(pTree->GetItemText(hItem)))
        pTree->DeleteItem(hItem);
}

// Every file is tried once; a refused one makes the directory's removal fail,
// and then every item stays.
void CArchive_Load::DeleteDirectoryItem(HTREEITEM hItem, CTreeCtrl* pTree)
{
    CFtpConnection& connection = *g_pFtpConnection.load();
    const CString strDirectory = CString(kArchiveRoot) + pTree->GetItemText(hItem);
    if (connection.SetCurrentDirectory(strDirectory)) {
        for (HTREEITEM hChild = pTree->GetChildItem(hItem); hChild != nullptr; hChild = pTree->GetNextSiblingItem(hChild))
            connection.Remove(pTree->GetItemText(hChild));
    }
    if (connection.RemoveDirectory(strDirectory))
        pTree->DeleteItem(hItem);
}
