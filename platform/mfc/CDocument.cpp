/*
 * Keeps a document's list of views and its link to its template. AddView and RemoveView keep both
 * sides in step: the list here and each view's m_pDocument. OnCloseDocument destroys the frames of
 * its views and then deletes the object. The destructor clears the pointer of any view still
 * attached and tells the template.
 */
#include "platform/mfc/CDocument.h"
#include "platform/mfc/CDocTemplate.h"
#include "platform/mfc/CFrameWnd.h"
#include "platform/mfc/CView.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::~CDocument()
{
    // Views still attached are left pointing at nothing instead of at a freed document.
    for (CView* pView : m_views)
        pView->m_pDocument = nullptr;
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCSTR pszPathName)
{
    HANDLE hFile = ::CreateFileA(pszPathName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    // Only checks that the file opens for reading. The handle is closed at once, and Serialize
    // receives an archive built from the load mode alone.
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    ::CloseHandle(hFile);
    DeleteContents();
    CArchive ar(CArchive::load);
    Serialize(ar);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // Destroying a frame destroys its views, which leave this document.
    while (!m_views.empty()) {
        CView* pView = m_views.front();
        CFrameWnd* pFrame = pView->GetParentFrame();
        // The view is removed before its frame is destroyed, so the loop always shrinks, even for
        // a view with no frame.
        RemoveView(pView);
        if (pFrame)
            pFrame->DestroyWindow();
    }
    DeleteContents();
    // The object is deleted here, so it must have been made with new and must not be used after
    // this call.
    delete this;
}

void CDocument::AddView(CView* pView)
{
    // Adding a view twice keeps one entry, but the view's pointer is still set.
    if (std::find(m_views.begin(), m_views.end(), pView) == m_views.end())
        m_views.push_back(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), pView), m_views.end());
    // The view's pointer is cleared only if it points here, so a view already moved to another
    // document keeps that link.
    if (pView->m_pDocument == this)
        pView->m_pDocument = nullptr;
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Commands the document leaves unhandled go on to its template.
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
