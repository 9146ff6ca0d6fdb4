/*
 * Builds an AfxUserPrompt with the application's name as caption and hands it to
 * AfxShowMessageBox, so that a responder can answer it; the help id is ignored. AfxFormatText
 * replaces each %1 and %2 in a format with the given strings.
 */
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/AfxResource.h"
#include "platform/mfc/AfxUserPrompt.h"

int AfxMessageBox(LPCSTR pszText, UINT nType, UINT nIDHelp)
{
    (void)nIDHelp;
    AfxUserPrompt prompt;
    prompt.strText = pszText;
    prompt.strCaption = AfxGetAppName();
    prompt.nType = nType;
    return AfxShowMessageBox(prompt);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    (void)nIDHelp;
    AfxUserPrompt prompt;
    // The string id is kept, so a responder can tell the prompt by its id.
    prompt.nTextId = nIDPrompt;
    prompt.strText.LoadString(nIDPrompt);
    prompt.strCaption = AfxGetAppName();
    prompt.nType = nType;
    return AfxShowMessageBox(prompt);
}

CString AfxFormatText(LPCSTR pszFormat, LPCSTR psz1, LPCSTR psz2)
{
    CString strResult;
    for (LPCSTR p = pszFormat; p && *p; ++p) {
        if (p[0] == '%' && (p[1] == '1' || p[1] == '2')) {
            LPCSTR pszInsert = p[1] == '1' ? psz1 : psz2;
            // A null insert adds nothing.
            strResult += pszInsert ? pszInsert : "";
            // Skips the digit, so "%1" is consumed as one unit.
            ++p;
        } else {
            strResult += *p;
        }
    }
    return strResult;
}
