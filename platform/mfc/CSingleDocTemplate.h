#pragma once
#include "platform/mfc/CDocTemplate.h"

// The framework's own text for a document that cannot be opened ("%1" the
// path), in the program's string table.
const UINT AFX_IDS_CANNOT_OPEN_DOCUMENT = 61704;

// One document at a time, in the one main frame.
class CSingleDocTemplate : public CDocTemplate
{
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                       CRuntimeClass* pViewClass);
    ~CSingleDocTemplate() override;

    CDocument* OpenDocumentFile(LPCSTR pszPathName, BOOL bMakeVisible = TRUE) override;
    void RemoveDocument(CDocument* pDoc) override;
    void CloseAllDocuments() override;

private:
    CDocument* m_pOnlyDoc = nullptr;
};
