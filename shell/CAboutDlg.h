/*
 * The About box, shown modally by CConfigApp::OnAppAbout.
 */
#pragma once
#include "platform/mfc/CDialog.h"

class CAboutDlg : public CDialog
{
public:
    CAboutDlg();
};
