#pragma once
#include <winsock2.h>
#include "pages/archive/CArchive_Load.h"
#include "support/FtpLab.h"
#include "support/MessagePump.h"
#include "support/PromptRecorder.h"
#include <atomic>
#include <string>
#include <vector>

// The one archive page of the test program, shown in a window of its own, and
// what a test does with it as the user would.
class ArchivePage
{
public:
    static CArchive_Load& Page();

    static HWND Control(int nId);
    // The progress list shares its id with the check box.
    static HWND ProgressList();
    static bool IsVisible(int nId) { return ::IsWindowVisible(Control(nId)) != FALSE; }

    // Gives the button the focus and sends its command, as a click leaves it.
    static void Press(UINT nId);
    // A timer tick of the page.
    static void Tick(UINT_PTR nTimer);

    // The device chosen in the device list, shown by the next tick of timer 4.
    static void SelectDevice(DWORD dwIp);
    static void Login(const char* pszUser, const char* pszPassword, const std::string& strPort);
    static void SetDestination(const std::string& strPath);
    static void SetOneFile(bool bChecked);

    // Presses "Connect" and waits until the page is back from connecting.
    static void Connect(PromptRecorder& prompts);
    static void ConnectTo(FtpLab& lab, PromptRecorder& prompts);
    // Presses "Download" and waits until the download has ended.
    static void Download(PromptRecorder& prompts, DWORD dwTimeoutMs = 60000);

    // A tree as text: "dir(file,file) file", in the tree's order.
    static std::string Tree(int nId);
    static bool SelectTreeItem(int nId, const std::string& strRoot, const std::string& strChild = "");
    static std::vector<std::string> ProgressLines();
};

// Prompts as their texts, the progress dialogs left out.
std::vector<std::string> MessageTexts(PromptRecorder& prompts);
std::string Text(UINT nId);
// A recorder that answers message boxes with OK and lets progress dialogs run.
int AnswerOk(AfxUserPrompt& prompt);

// The program's communication mode as the tests set it.
extern std::atomic<int> g_nTestCommMode;
