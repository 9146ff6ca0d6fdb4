/*
 * Empty document: creation uses the base class, serializing reads and writes nothing.
 */
#include "shell/CMyDoc.h"

IMPLEMENT_DYNCREATE(CMyDoc, CDocument)

BOOL CMyDoc::OnNewDocument()
{
    return CDocument::OnNewDocument();
}

void CMyDoc::Serialize(CArchive&)
{
}
