/*
 * Declares the abstract document template. A subclass must supply OpenDocumentFile and
 * CloseAllDocuments; creating documents and frames comes from the base. The run-time class
 * pointers are public and may be null, and the creation methods then return null.
 */
#pragma once
#include "platform/mfc/CCmdTarget.h"
#include "platform/mfc/CString.h"

class CDocument;
class CFrameWnd;

// Makes the document, its frame and the frame's first view from run-time classes.
class CDocTemplate : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocTemplate)
public:
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                 CRuntimeClass* pViewClass);

    virtual CDocument* OpenDocumentFile(LPCSTR pszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    virtual void RemoveDocument(CDocument* pDoc);
    virtual void CloseAllDocuments() = 0;

    // Passed to the frame's LoadFrame as its resource ID.
    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
};
