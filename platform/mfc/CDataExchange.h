#pragma once
#include "platform/mfc/CString.h"
#include <windows.h>

class CWnd;

// One run of UpdateData: which way values go, and the control checked last, to
// which a failed check returns the focus.
class CDataExchange
{
public:
    // Thrown by Fail; UpdateData catches it and reports FALSE.
    struct Failure {};

    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Back to the last control, its text selected, and out of UpdateData.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int nMin, int nMax);
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);

// The framework's own texts for the checks above.
extern const char AFX_TEXT_PARSE_INT[];
extern const char AFX_TEXT_PARSE_INT_RANGE[];
extern const char AFX_TEXT_PARSE_STRING_SIZE[];
