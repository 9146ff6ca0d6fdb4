#pragma once
#include <climits>
#include <string>
#include <vector>
#include <windows.h>

// The elements of a document, parsed once, in document order; node 0 is the root.
struct XmlNode
{
    std::wstring strTag;
    std::wstring strText;   // the element's own character data, children's not included
    int nFirstChild = -1;
    int nLastChild = -1;
    int nNextSibling = -1;
};

struct XmlDocument
{
    std::vector<XmlNode> nodes;
};

// Limits on what a file may make the reader do: the units file is read from a
// fixed path that anyone with access to the drive can fill.
constexpr DWORD kXmlMaxFileBytes = 16 * 1024 * 1024;
constexpr int kXmlMaxDepth = 64;
constexpr int kXmlMaxElements = 1 << 18;

// Reads and parses the file with Windows' XmlLite reader, DTDs prohibited.
// A document in a single-byte encoding (ISO-8859-n, windows-125n) is
// converted before the reader sees it, since not every XmlLite reads those.
// Reading stops once the root holds nMaxRootChildren whole child elements: a
// caller that keeps no more does not need the rest, and the limits then apply
// to what was read. False for a missing or oversized file, a reader that
// cannot be had, and any document that is not well-formed or exceeds the
// limits as far as it was read.
bool ParseXmlFile(LPCSTR pszPath, XmlDocument& document, int nMaxRootChildren = INT_MAX);
