/*
 * Builds a document and its frame from the run-time classes given at construction.
 * CreateNewDocument makes the document and links it back to this template. CreateNewFrame makes a
 * frame and loads it with a CCreateContext naming the view class and the document, so the frame
 * can build its first view. Each returns null when its class is missing or creation fails.
 */
#include "platform/mfc/CDocTemplate.h"
#include "platform/mfc/CCreateContext.h"
#include "platform/mfc/CDocument.h"
#include "platform/mfc/CFrameWnd.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
}

CDocument* CDocTemplate::CreateNewDocument()
{
    // CreateObject's result is cast without a check, so m_pDocClass must describe a class derived
    // from CDocument.
    auto* pDoc = static_cast<CDocument*>(m_pDocClass ? m_pDocClass->CreateObject() : nullptr);
    if (pDoc)
        pDoc->m_pDocTemplate = this;
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    (void)pOther;
    auto* pFrame = static_cast<CFrameWnd*>(m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr);
    if (!pFrame)
        return nullptr;
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = pDoc;
    // A frame that fails to load has deleted itself.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// This template keeps no list of documents, so there is nothing to remove here.
void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    (void)pDoc;
}
