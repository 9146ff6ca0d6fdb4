/*
 * Gives node-by-node access to a parsed XML document and converts strings between the ANSI code
 * page and the wide text the document holds. LoadXmlFile parses into a fresh shared document and
 * points at node 0, the root. Each navigation call allocates a new object that shares that
 * document and holds another node index. Tags from callers are widened before comparison, and
 * found text is narrowed back.
 */
#include "platform/xml/CXmlElement.h"
#include "platform/xml/XmlDocument.h"
#include <string>

namespace {

std::wstring AnsiToWide(LPCSTR psz)
{
    // With length -1 the count includes the terminator, so 1 or less means an empty string or a
    // failure; "ab" gives 3 and a 2-character result.
    const int nLength = ::MultiByteToWideChar(CP_ACP, 0, psz, -1, nullptr, 0);
    if (nLength <= 1)
        return std::wstring();
    std::wstring str(nLength - 1, L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, psz, -1, &str[0], nLength);
    return str;
}

CString WideToAnsi(const std::wstring& str)
{
    if (str.empty())
        return CString();
    const int nWide = static_cast<int>(str.size());
    const int nLength = ::WideCharToMultiByte(CP_ACP, 0, str.data(), nWide, nullptr, 0, nullptr, nullptr);
    if (nLength <= 0)
        return CString();
    std::string strAnsi(nLength, '\0');
    ::WideCharToMultiByte(CP_ACP, 0, str.data(), nWide, &strAnsi[0], nLength, nullptr, nullptr);
    return CString(strAnsi);
}

} // namespace

CXmlElement::CXmlElement() = default;
CXmlElement::~CXmlElement() = default;

CXmlElement::CXmlElement(std::shared_ptr<const XmlDocument> document, int nNode)
    : m_document(std::move(document)), m_nNode(nNode)
{
}

BOOL CXmlElement::LoadXmlFile(LPCSTR pszPath, int nMaxRootChildren)
{
    // Cleared first so that any failure below leaves the object empty.
    m_document.reset();
    m_nNode = -1;
    auto document = std::make_shared<XmlDocument>();
    if (!pszPath || !ParseXmlFile(pszPath, *document, nMaxRootChildren))
        return FALSE;
    m_document = std::move(document);
    m_nNode = 0;
    return TRUE;
}

CXmlElement* CXmlElement::GetFirstChild() const
{
    if (!m_document)
        return nullptr;
    const int nChild = m_document->nodes[m_nNode].nFirstChild;
    return nChild < 0 ? nullptr : new CXmlElement(m_document, nChild);
}

CXmlElement* CXmlElement::GetNextSibling() const
{
    if (!m_document)
        return nullptr;
    const int nSibling = m_document->nodes[m_nNode].nNextSibling;
    return nSibling < 0 ? nullptr : new CXmlElement(m_document, nSibling);
}

BOOL CXmlElement::GetChildText(LPCSTR pszTag, CString& strText) const
{
    if (!m_document || !pszTag)
        return FALSE;
    const std::wstring strTag = AnsiToWide(pszTag);
    // Only direct children are compared, in document order; the first match wins.
    for (int n = m_document->nodes[m_nNode].nFirstChild; n >= 0; n = m_document->nodes[n].nNextSibling) {
        if (m_document->nodes[n].strTag == strTag) {
            strText = WideToAnsi(m_document->nodes[n].strText);
            return TRUE;
        }
    }
    return FALSE;
}
