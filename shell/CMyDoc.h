#pragma once
#include "platform/mfc/CDocument.h"

// The single-document model wants a document; this one holds nothing.
class CMyDoc : public CDocument
{
    DECLARE_DYNCREATE(CMyDoc)
public:
    BOOL OnNewDocument() override;
    void Serialize(CArchive& ar) override;
};
