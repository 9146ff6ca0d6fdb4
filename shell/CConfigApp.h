#pragma once
#include "platform/mfc/CWinApp.h"
#include "shell/CResourceLanguage.h"

// The application: start-up in a fixed order, then the framework's message loop.
class CConfigApp : public CWinApp
{
public:
    CConfigApp();

    BOOL InitInstance() override;

    CResourceLanguage m_language;

protected:
    void OnAppAbout();
    DECLARE_MESSAGE_MAP()
};

extern CConfigApp g_app;
