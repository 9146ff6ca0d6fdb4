#pragma once
#include "pages/archive/CGridCellPassword.h"
#include "comm/CCommonWnds.h"
#include "pages/shared/PageProgress.h"
#include "platform/grid/CGridCtrl.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/CArray.h"
#include "platform/mfc/CButton.h"
#include "platform/mfc/CFtpConnection.h"
#include "platform/mfc/CInternetSession.h"
#include "platform/mfc/CListBox.h"
#include "platform/mfc/CTreeCtrl.h"
#include "widgets/CColorStatic.h"
#include "widgets/CPageButton.h"
#include "widgets/CProgresLong.h"
#include <atomic>
#include <map>
#include <string>
#include <vector>

class CArchive_Load;
class CArchiveProgress;
class CInternetFile;

// The archive page's file-level state: one set for every object of the class,
// shared by the class's source files and its workers, defined in
// CArchive_LoadLayout.cpp and CArchive_LoadDownload.cpp. Not for other pages.
namespace archive_page {

// Elements 1 to 9 of the button array: element 0 is never created.
enum ArchiveButton
{
    kConnectButton = 1,
    kDisconnectButton,
    kSelectAllButton,
    kDeselectAllButton,
    kAddButton,
    kRemoveButton,
    kBrowseButton,
    kDownloadButton,
    kStopButton,
    kArchiveButtonCount
};

// The navigation button of this page.
const int kArchiveNavigationButton = 4;

extern std::atomic<DWORD> g_dwArchiveIp;
extern std::atomic<int> g_bArchiveRefresh;
extern std::atomic<int> g_bArchiveUsbNotice;
extern std::atomic<int> g_nArchiveButton;
extern std::atomic<int> g_bListingDone;
extern int g_nConnectTicks;
extern int g_nFtpPort;
extern CString g_strFtpUser;
extern CString g_strFtpPassword;
extern CString g_strFtpPort;
extern CInternetSession* g_pFtpSession;
extern std::atomic<CFtpConnection*> g_pFtpConnection;
// Set while a connect worker runs: a second connect waits for none.
extern std::atomic<int> g_bConnecting;
extern CProgresLong g_dlgArchiveProgress;
// The connect's runs of the progress dialog: the listing and the watchdog end
// them, whichever comes first, and the other's end is dropped.
extern PageProgress g_connectProgress;
extern CArray<CPageButton, CPageButton&> g_arrArchiveButtons;
extern CCommonWnds g_archiveCommon;
extern std::atomic<int> g_bStopLoading;
// Set from "Download" until the worker has shown its last message.
extern std::atomic<int> g_bDownloading;

extern CGridCtrl* g_pTitleGrid;
extern CGridCtrl* g_pLoginGrid;
extern CGridCtrl* g_pDestinationGrid;
extern CTreeCtrl* g_pDeviceTree;
extern CTreeCtrl* g_pDownloadTree;
extern CButton* g_pOneFileCheck;
extern CColorStatic* g_pOneFileLabel;
extern CColorStatic* g_pDownloadHeading;
extern CColorStatic* g_pDeviceHeading;
extern CColorStatic* g_pDestinationHeading;
extern CColorStatic* g_pCopyingNotice;
extern CListBox* g_pProgressList;

// What the download tree asks for, taken on the page's thread when a download
// starts, so that the worker never walks the tree while it is being emptied.
struct DownloadEntry
{
    CString strName;                 // a directory in "/DATA/", or a file there when there are no files
    std::vector<CString> files;
};
std::vector<DownloadEntry> TakeDownloadList();

// The device tree's content as the listing found it: entries of "/DATA/" with
// the entries of those that are directories, shown on the page's thread in one
// piece with the sizes the listing gave.
using DeviceListing = std::vector<DownloadEntry>;
// Sizes by path below "/DATA/" (ArchivePath).
using ListedSizes = std::map<std::string, ULONGLONG>;
void ShowDeviceListing(const DeviceListing& listing, const ListedSizes& sizes);
// What the last listing shown gave; for the page's thread.
extern ListedSizes g_listedSizes;

// The page window that the workers report to.
extern CArchive_Load* g_pArchivePage;

// The controls a connect or a download hides while it runs.
void ShowWorkingControls(int nCmdShow);

// Posted to the page by a download's worker: the progress list has lines to show.
const UINT WM_SHOW_PROGRESS = WM_APP + 1;

// Timers of the page.
const UINT_PTR kRefreshTimer = 4;
const UINT_PTR kConnectTimer = 5;
// Shows the progress list's lines that came too soon after the last showing.
const UINT_PTR kProgressTimer = 6;

// Remote paths.
extern const char* const kArchiveRoot;   // "/DATA/"

// Shared by the two downloads (CArchive_LoadDownload.cpp).
// Hides the page behind its progress list and locks the other pages; gives the
// destination, or the message to end with when no destination or no file is chosen.
CString BeginDownloadRun(CArchiveProgress& progress, CString& strDestination);
// Brings the page and the other pages back, then shows the message, if any.
UINT EndDownloadRun(const CString& strMessage = CString());
// A message of the string table, with four spaces and a name when one is given.
CString ArchiveMessage(UINT nId, const CString& strName = CString());
// After a file's last read: closes it and tells whether the file came whole. A
// server that gives up on a transfer, or a session that is lost, may end it as
// if the file had ended, so the file counts as whole only when the server
// completed the transfer and at least the bytes its listing announced have
// come. The server's completion reply (226 or 250) tells; where WinInet does
// not hand it out, the connection is asked once more.
BOOL EndTransfer(CFtpConnection& connection, CInternetFile& remote, ULONGLONG nReceived, const CString& strPath);
// Taken on the page's thread when "Download" is pressed, so that the worker has
// what it needs whatever happens to the trees meanwhile; an old stop request is void.
void PrepareDownload();
// The download tree, the listed sizes and the destination as they were when
// "Download" was pressed.
extern std::vector<DownloadEntry> g_downloadList;
extern ListedSizes g_downloadSizes;
extern CString g_strDownloadDestination;

} // namespace archive_page
