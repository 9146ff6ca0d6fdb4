/*
 * Declares the document base class. Its overridables for new, open, close, serialize and save
 * prompts default to doing nothing or reporting success. It also holds the view list, which
 * AddView and RemoveView manage.
 */
#pragma once
#include "platform/mfc/CArchive.h"
#include "platform/mfc/CCmdTarget.h"
#include "platform/mfc/CString.h"
#include <vector>

class CDocTemplate;
class CView;

class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override;

    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCSTR pszPathName);
    virtual void OnCloseDocument();
    virtual void Serialize(CArchive& ar) { (void)ar; }
    virtual BOOL SaveModified() { return TRUE; }
    virtual void DeleteContents() {}

    void AddView(CView* pView);
    void RemoveView(CView* pView);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CDocTemplate* m_pDocTemplate = nullptr;

private:
    /* Does not own the views; they are destroyed with their frames. */
    std::vector<CView*> m_views;
};
