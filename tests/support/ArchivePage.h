#pragma once
#include <winsock2.h>
#include "pages/archive/CArchive_Load.h"
#include "support/FtpLab.h"
#include "support/MessagePump.h"
#include "support/PageHost.h"
#include <string>
#include <vector>

// The one archive page of the test program, in the page host, and what a test
// does with it as the user would.
class ArchivePage
{
public:
    static CArchive_Load& Page();
    static PageHost& Host();

    static HWND Control(int nId);
    // The progress list shares its id with the check box.
    static HWND ProgressList();
    static bool IsVisible(int nId) { return ::IsWindowVisible(Control(nId)) != FALSE; }

    // A click on the button.
    static void Press(UINT nId);
    // A timer tick of the page.
    static void Tick(UINT_PTR nTimer);

    // The device chosen in the device list, shown by the next tick of timer 4.
    static void SelectDevice(DWORD dwIp);
    static void Login(const char* pszUser, const char* pszPassword, const std::string& strPort);
    static void SetDestination(const std::string& strPath);
    static void SetOneFile(bool bChecked);

    // Presses "Connect" and waits until the page is back from connecting.
    static void Connect();
    // Connects to the lab's server and forgets what the connect showed.
    static void ConnectTo(FtpLab& lab);
    // Presses "Download" and waits until the download has ended.
    static void Download(DWORD dwTimeoutMs = 60000);

    // The texts of the message boxes shown since the last ForgetMessages.
    static std::vector<std::string> Messages() { return Host().MessageTexts(); }
    static void ForgetMessages() { Host().ForgetMessages(); }

    // A tree as text: "dir(file,file) file", in the tree's order.
    static std::string Tree(int nId);
    static bool SelectTreeItem(int nId, const std::string& strRoot, const std::string& strChild = "");
    static std::vector<std::string> ProgressLines();
};

std::string Text(UINT nId);
