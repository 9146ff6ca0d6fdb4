#pragma once
#include "platform/mfc/CString.h"
#include <climits>
#include <memory>
#include <windows.h>

struct XmlDocument;

// One element of an XML document read from a file. A new object is empty;
// LoadXmlFile makes it the document's root. Every object handed out by the
// navigation calls is the caller's to delete; it keeps the document alive on
// its own.
class CXmlElement
{
public:
    CXmlElement();
    ~CXmlElement();
    CXmlElement(const CXmlElement&) = delete;
    CXmlElement& operator=(const CXmlElement&) = delete;

    // TRUE when the file was read and is well-formed XML within the reader's
    // limits; otherwise the object is left empty. With nMaxRootChildren the
    // file is read only as far as the root's first that many children.
    BOOL LoadXmlFile(LPCSTR pszPath, int nMaxRootChildren = INT_MAX);

    // A new object for the first child element, or the next sibling element;
    // null when there is none.
    CXmlElement* GetFirstChild() const;
    CXmlElement* GetNextSibling() const;

    // The text of the first child element whose tag is exactly pszTag, in the
    // ANSI code page; FALSE when there is no such child.
    BOOL GetChildText(LPCSTR pszTag, CString& strText) const;

private:
    CXmlElement(std::shared_ptr<const XmlDocument> document, int nNode);

    std::shared_ptr<const XmlDocument> m_document;
    int m_nNode = -1;
};
