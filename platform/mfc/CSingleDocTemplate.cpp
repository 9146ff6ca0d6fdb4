/*
 * Keeps at most one document, pointed to by m_pOnlyDoc. The first open creates the document and
 * its frame and may make that frame the application's main window. Later opens reload or renew the
 * same document inside the frame that already exists. The document reports its removal through
 * RemoveDocument, and each side drops its pointer to the other when it goes.
 */
#include "platform/mfc/CSingleDocTemplate.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/CDocument.h"
#include "platform/mfc/CFrameWnd.h"
#include "platform/mfc/CWinApp.h"

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // Clears the document's link back to this template, so the document does not reach a template
    // that has been destroyed.
    if (m_pOnlyDoc)
        m_pOnlyDoc->m_pDocTemplate = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR pszPathName, BOOL bMakeVisible)
{
    if (m_pOnlyDoc) {
        // The one frame stays; only the document's content changes.
        const BOOL bOk = pszPathName ? m_pOnlyDoc->OnOpenDocument(pszPathName) : m_pOnlyDoc->OnNewDocument();
        return bOk ? m_pOnlyDoc : nullptr;
    }
    // No document yet: one is created here and recorded before its frame is built.
    CDocument* pDoc = CreateNewDocument();
    if (!pDoc)
        return nullptr;
    m_pOnlyDoc = pDoc;
    CFrameWnd* pFrame = CreateNewFrame(pDoc, nullptr);
    if (!pFrame) {
        delete pDoc;
        return nullptr;
    }
    const BOOL bOk = pszPathName ? pDoc->OnOpenDocument(pszPathName) : pDoc->OnNewDocument();
    if (!bOk) {
        // A message is shown only for a failed open of a named file; a failed new document returns
        // null without one.
        if (pszPathName) {
            CString strFormat;
            strFormat.LoadString(AFX_IDS_CANNOT_OPEN_DOCUMENT);
            AfxMessageBox(AfxFormatText(strFormat, pszPathName), MB_OK | MB_ICONEXCLAMATION);
        }
        pFrame->DestroyWindow();
        delete pDoc;
        return nullptr;
    }
    CWinApp* pApp = AfxGetApp();
    // The first frame becomes the main window only if the application has none yet.
    if (pApp && !pApp->m_pMainWnd)
        pApp->m_pMainWnd = pFrame;
    InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    return pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    // Clears the pointer only for the document this template holds, so other pointers are ignored.
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = nullptr;
}

void CSingleDocTemplate::CloseAllDocuments()
{
    if (m_pOnlyDoc)
        m_pOnlyDoc->OnCloseDocument();
}
