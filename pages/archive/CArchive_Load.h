#pragma once
#include "platform/mfc/CTreeCtrl.h"
#include "platform/mfc/CWnd.h"

// Page 3: the device's archive over FTP. Its navigation button stays disabled.
// Its state lives at file level, shared by every object of the class: the page
// host's object is the window, the others only call the setters.
class CArchive_Load : public CWnd
{
public:
    CArchive_Load();

    BOOL Create(CWnd* pParent);

    // Page protocol.
    void SetDevice(DWORD dwIp, BYTE byUnit, int nPort);
    void SetRefreshRequest(int nRequest);
    void SetUsbNotice(int nRequest);
    void SetSelectedButton(int nButton);
    void ResetDevice();

    // The page's shared state as the protocol left it.
    static DWORD GetDeviceIp();
    static int GetRefreshRequest();
    static int GetSelectedButton();
    static BOOL IsConnected();
    static BOOL IsConnecting();
    static BOOL IsDownloading();

    // Layout (CArchive_LoadLayout.cpp).
    void FillTitleGrid();
    void FillLoginGrid();
    void SetLoginCell(LPCSTR pszText, int nRow, int nColumn, UINT nFormat);
    void SetDestinationCell(LPCSTR pszText, int nRow, int nColumn, UINT nFormat);
    void HideControls();
    void RestoreControls();
    void ShowPageButtons(BOOL bShow);

    // The two trees (CArchive_LoadTrees.cpp).
    void SelectAll();
    void AddToDownload();
    void AddDirectory(HTREEITEM hDeviceItem);
    void RefillDirectory(HTREEITEM hDeviceItem, HTREEITEM hDownloadItem);
    void AddNewDirectory(HTREEITEM hDeviceItem);
    void AddFile(HTREEITEM hDeviceItem);
    void AddFileToDirectory(HTREEITEM hDeviceItem, HTREEITEM hDownloadItem);
    void AddFileWithDirectory(HTREEITEM hDeviceItem);
    void RemoveFromDownload();

    // FTP connection, listing and deletion (CArchive_LoadFtp.cpp).
    void StartConnectThread();
    void StartProgressThread();
    void ConnectDevice();
    int CheckLoginFields();
    void OpenFtpSession();
    void ListArchive();
    void Disconnect();
    void DeleteFileItem(HTREEITEM hItem, CTreeCtrl* pTree);
    void DeleteDirectoryItem(HTREEITEM hItem, CTreeCtrl* pTree);

    // Downloads (CArchive_LoadDownload.cpp, CArchive_LoadMerge.cpp).
    void ChooseDestination();
    void StartDownloadThread();
    void StartMergeThread();
    void StopLoading();
    void EnableOtherPages(BOOL bEnable);

    int m_bBuilt;

protected:
    void OnTimer(UINT_PTR nIdEvent);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnCommand(UINT nId);
    void OnDeviceTreeRightClick(NMHDR* pNotify, LRESULT* pResult);
    void OnDelete();
    LRESULT OnShowProgress(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void CreateControls();
    void OnConnectWatchdog();
    void OnRefreshTimer();
};
