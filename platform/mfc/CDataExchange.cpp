/*
 * Moves values between dialog controls and member variables, in the direction given by
 * m_bSaveAndValidate, and checks them. Each DDX or DDV call first records its control through
 * PrepareCtrl or PrepareEditCtrl, so that a later DDV check and Fail know which control to focus
 * and whether to select its text. A failed check shows a message box, and Fail then throws
 * CDataExchange::Failure, which ends the whole exchange.
 */
#include "platform/mfc/CDataExchange.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/CWnd.h"
#include <cerrno>
#include <cstdlib>
#include <limits>

const char AFX_TEXT_PARSE_INT[] = "Please enter an integer.";
const char AFX_TEXT_PARSE_INT_RANGE[] = "Please enter an integer between %1 and %2.";
const char AFX_TEXT_PARSE_STRING_SIZE[] = "Please enter no more than %1 characters.";

namespace {

// Whole text a signed number, surrounded by blanks at most.
bool ParseInt(const CString& text, long long& value)
{
    const char* pszBegin = text.GetString();
    char* pszEnd = nullptr;
    errno = 0;
    // errno is cleared first because strtoll sets it only on overflow. An empty or non-numeric
    // start leaves pszEnd at pszBegin. Examples: " 42\t" is accepted, while "42x" and "" are
    // rejected.
    value = std::strtoll(pszBegin, &pszEnd, 10);
    if (pszEnd == pszBegin || errno == ERANGE)
        return false;
    while (*pszEnd == ' ' || *pszEnd == '\t')
        ++pszEnd;
    return *pszEnd == '\0';
}

CString ControlText(HWND hControl)
{
    const int nLength = ::GetWindowTextLengthA(hControl);
    CString text;
    // The buffer is sized one past the reported length to hold the terminator. The string is then
    // cut to the count actually copied.
    const int nCopied = ::GetWindowTextA(hControl, text.GetBuffer(nLength + 1), nLength + 1);
    text.ReleaseBuffer(nCopied);
    return text;
}

void ReadInt(CDataExchange* pDX, HWND hControl, long long nMin, long long nMax, long long& value)
{
    // The bounds are the limits of the variable's own type. For an int, "3000000000" fits a long
    // long but is above INT_MAX, so it is rejected. A range failure shows the same message as a
    // failure to parse.
    if (!ParseInt(ControlText(hControl), value) || value < nMin || value > nMax) {
        AfxMessageBox(AFX_TEXT_PARSE_INT, MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}

template <typename Int>
void CheckRange(CDataExchange* pDX, Int value, Int nMin, Int nMax, LPCSTR pszFormat)
{
    // Does nothing while loading; only saving checks the range. The bounds are formatted like the
    // value and fill %1 and %2, giving for 0 and 100 "between 0 and 100".
    if (!pDX->m_bSaveAndValidate || (value >= nMin && value <= nMax))
        return;
    CString strMin;
    CString strMax;
    strMin.Format(pszFormat, nMin);
    strMax.Format(pszFormat, nMax);
    AfxMessageBox(AfxFormatText(AFX_TEXT_PARSE_INT_RANGE, strMin, strMax), MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

// A value read back must fit the variable's own type.
template <typename Int>
void ExchangeInt(CDataExchange* pDX, int nIDC, Int& value, LPCSTR pszFormat)
{
    // Preparing this as an edit control lets Fail select the rejected text.
    HWND hControl = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        text.Format(pszFormat, value);
        ::SetWindowTextA(hControl, text);
        return;
    }
    long long parsed = 0;
    ReadInt(pDX, hControl, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max(), parsed);
    // The cast cannot truncate, because ReadInt rejects values outside Int's range and Fail throws
    // before this line.
    value = static_cast<Int>(parsed);
}

} // namespace

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    // Every DDX step starts here. Clearing the edit flag means a control that is not an edit box
    // never receives EM_SETSEL from Fail.
    HWND hControl = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
    m_hWndLastControl = hControl;
    m_bEditLastControl = FALSE;
    return hControl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hControl = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return hControl;
}

void CDataExchange::Fail()
{
    // Focus and selection move only while saving, and only when a control was prepared; a failure
    // while loading just throws.
    if (m_bSaveAndValidate && m_hWndLastControl) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    // Throws every time, so code after a Fail call never runs.
    throw Failure();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // A control that already has a window keeps it, so repeated UpdateData calls do not subclass
    // it twice.
    if (rControl.GetSafeHwnd())
        return;
    HWND hControl = pDX->PrepareCtrl(nIDC);
    // A missing control or a failed subclass ends the exchange with no message box and without
    // Fail's focus move.
    if (!hControl || !rControl.SubclassWindow(hControl))
        throw CDataExchange::Failure();
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    ExchangeInt(pDX, nIDC, value, "%d");
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hControl = pDX->PrepareEditCtrl(nIDC);
    // Saving copies the control's text into the variable; loading writes the variable into the
    // control.
    if (pDX->m_bSaveAndValidate)
        value = ControlText(hControl);
    else
        ::SetWindowTextA(hControl, value);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int nMin, int nMax)
{
    CheckRange(pDX, value, nMin, nMax, "%d");
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (!pDX->m_bSaveAndValidate) {
        // Loading only limits what the user can type.
        if (pDX->m_hWndLastControl && pDX->m_bEditLastControl)
            ::SendMessageA(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
        return;
    }
    // Example: with nChars 10, an 11-character value shows the size message with "10" in %1 and
    // fails.
    if (value.GetLength() <= nChars)
        return;
    CString strChars;
    strChars.Format("%d", nChars);
    AfxMessageBox(AfxFormatText(AFX_TEXT_PARSE_STRING_SIZE, strChars), MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}
