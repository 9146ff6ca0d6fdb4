/*
 * Reads an XML file into the flat node vector of an XmlDocument. The whole file is loaded into
 * memory under a size limit, and a document declared in a single-byte encoding is rewritten as
 * UTF-16. An XmlLite reader, loaded once from the system folder, then reads it from a memory
 * stream with DTDs prohibited. TreeBuilder turns the reader's nodes into linked elements,
 * appending character data to the innermost open element and enforcing the depth and element
 * limits, matching end tags and a single root. Any failure leaves the node vector empty.
 */
#include "platform/xml/XmlDocument.h"
#include <initguid.h>
#include <objidl.h>
#include <shlwapi.h>
#include <xmllite.h>
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

using CreateXmlReaderProc = HRESULT(STDAPICALLTYPE*)(REFIID, void**, IMalloc*);

// Loaded once, from the system folder only, and kept for the whole run.
CreateXmlReaderProc ReaderFactory()
{
    // The static initialiser runs once, so the load is tried at most once and its result, null
    // included, is kept for later calls; the module handle is not stored, so the library stays
    // loaded.
    static const CreateXmlReaderProc pfnCreate = []() -> CreateXmlReaderProc {
        char szPath[MAX_PATH];
        const UINT nLength = ::GetSystemDirectoryA(szPath, MAX_PATH);
        // Zero means failure, and a length near MAX_PATH would leave no room for the appended file
        // name; the 16-character margin covers it.
        if (nLength == 0 || nLength >= MAX_PATH - 16)
            return nullptr;
        const std::string strPath = std::string(szPath, nLength) + "\\xmllite.dll";
        HMODULE hModule = ::LoadLibraryA(strPath.c_str());
        if (!hModule)
            return nullptr;
        return reinterpret_cast<CreateXmlReaderProc>(
            reinterpret_cast<void (*)()>(::GetProcAddress(hModule, "CreateXmlReader")));
    }();
    return pfnCreate;
}

// Holds one COM reference and releases it on scope exit. Out exposes the slot to a creation call
// and overwrites any pointer already there without releasing it, so it suits only an empty
// wrapper.
template <class T>
class ComRef
{
public:
    ComRef() = default;
    explicit ComRef(T* p) : m_p(p) {}
    ~ComRef()
    {
        if (m_p)
            m_p->Release();
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    T* operator->() const { return m_p; }
    T* Get() const { return m_p; }
    void** Out() { return reinterpret_cast<void**>(&m_p); }

private:
    T* m_p = nullptr;
};

class FileHandle
{
public:
    explicit FileHandle(HANDLE h) : m_h(h) {}
    ~FileHandle()
    {
        if (m_h != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_h);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE Get() const { return m_h; }

private:
    HANDLE m_h;
};

bool ReadWholeFile(LPCSTR pszPath, std::vector<BYTE>& bytes)
{
    FileHandle file(::CreateFileA(pszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.Get() == INVALID_HANDLE_VALUE || ::GetFileType(file.Get()) != FILE_TYPE_DISK)
        return false;
    LARGE_INTEGER size;
    // The size is checked before any allocation, so a file over kXmlMaxFileBytes never gets a
    // buffer.
    if (!::GetFileSizeEx(file.Get(), &size) || size.QuadPart > kXmlMaxFileBytes)
        return false;
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD dwDone = 0;
    // ReadFile may deliver less than was asked, so the loop resumes at nAt. A zero-byte read means
    // the file ended early and fails rather than spinning. An empty file skips the loop and
    // succeeds.
    for (size_t nAt = 0; nAt < bytes.size(); nAt += dwDone) {
        if (!::ReadFile(file.Get(), bytes.data() + nAt, static_cast<DWORD>(bytes.size() - nAt), &dwDone, nullptr)
            || dwDone == 0)
            return false;
    }
    return true;
}

// The code page of a single-byte encoding name, 0 for any other name.
UINT SingleByteCodePage(std::string strName)
{
    for (char& ch : strName)
        ch = static_cast<char>(::tolower(static_cast<unsigned char>(ch)));
    static const struct { const char* pszName; UINT nCodePage; } s_encodings[] = {
        {"iso-8859-1", 28591}, {"iso-8859-2", 28592}, {"iso-8859-3", 28593}, {"iso-8859-4", 28594},
        {"iso-8859-5", 28595}, {"iso-8859-6", 28596}, {"iso-8859-7", 28597}, {"iso-8859-8", 28598},
        {"iso-8859-9", 28599}, {"iso-8859-13", 28603}, {"iso-8859-15", 28605},
        {"windows-1250", 1250}, {"windows-1251", 1251}, {"windows-1252", 1252}, {"windows-1253", 1253},
        {"windows-1254", 1254}, {"windows-1255", 1255}, {"windows-1256", 1256}, {"windows-1257", 1257},
        {"windows-1258", 1258},
    };
    for (const auto& encoding : s_encodings)
        if (strName == encoding.pszName)
            return encoding.nCodePage;
    return 0;
}

// Where the encoding name of the document's declaration lies; false when the
// document starts with no declaration that names one.
bool FindDeclaredEncoding(const std::vector<BYTE>& bytes, size_t& nStart, size_t& nLength)
{
    const std::string strHead(bytes.begin(), bytes.begin() + std::min<size_t>(bytes.size(), 256));
    // Needs the literal "<?xml" followed by whitespace, and only the first 256 bytes are searched.
    // A file that starts with a byte order mark or is in UTF-16 therefore passes on unchanged.
    if (strHead.compare(0, 5, "<?xml") != 0 || strHead.size() < 6 || !::isspace(static_cast<unsigned char>(strHead[5])))
        return false;
    const size_t nEnd = strHead.find("?>");
    const size_t nName = strHead.find("encoding");
    if (nEnd == std::string::npos || nName == std::string::npos || nName > nEnd)
        return false;
    const size_t nQuote = strHead.find_first_of("\"'", nName);
    // Only whitespace and '=' may stand between the eight letters of "encoding" and the quote; in
    // encoding = 'x' the first other character is the quote.
    if (nQuote == std::string::npos || nQuote > nEnd
        || strHead.find_first_not_of(" \t\r\n=", nName + 8) != nQuote)
        return false;
    // The value ends at the same quote character it opened with; for encoding="windows-1250",
    // nStart is just after the first quote and nLength is 12.
    const size_t nClose = strHead.find(strHead[nQuote], nQuote + 1);
    if (nClose == std::string::npos || nClose > nEnd)
        return false;
    nStart = nQuote + 1;
    nLength = nClose - nStart;
    return true;
}

// A document declared in a single-byte encoding becomes UTF-16 with a byte
// order mark, its declaration saying so; any other is left as it is.
bool ConvertSingleByteDocument(std::vector<BYTE>& bytes)
{
    size_t nStart = 0, nLength = 0;
    if (!FindDeclaredEncoding(bytes, nStart, nLength))
        return true;
    const UINT nCodePage = SingleByteCodePage(std::string(bytes.begin() + nStart, bytes.begin() + nStart + nLength));
    if (nCodePage == 0)
        return true;
    // One character a byte, so the name stands at the same place in the text.
    std::wstring strText(bytes.size(), L'\0');
    // Each byte must yield exactly one UTF-16 unit so that the offsets found above stay valid; any
    // other count fails the parse.
    if (!bytes.empty()
        && ::MultiByteToWideChar(nCodePage, 0, reinterpret_cast<LPCSTR>(bytes.data()), static_cast<int>(bytes.size()),
                                 &strText[0], static_cast<int>(strText.size())) != static_cast<int>(bytes.size()))
        return false;
    // The declaration must name the new encoding; e.g. windows-1250 (12 characters) becomes UTF-16
    // (6), shifting everything after it left by six.
    strText.replace(nStart, nLength, L"UTF-16");
    strText.insert(strText.begin(), L'\xFEFF');
    const BYTE* pbyText = reinterpret_cast<const BYTE*>(strText.data());
    bytes.assign(pbyText, pbyText + strText.size() * sizeof(wchar_t));
    return true;
}

struct XmlPosition
{
    UINT nLine = 0;
    UINT nColumn = 0;

    bool operator>(const XmlPosition& other) const
    {
        return nLine > other.nLine || (nLine == other.nLine && nColumn > other.nColumn);
    }
};

XmlPosition CurrentPosition(IXmlReader* pReader)
{
    XmlPosition position;
    pReader->GetLineNumber(&position.nLine);
    pReader->GetLinePosition(&position.nColumn);
    return position;
}

bool CurrentName(IXmlReader* pReader, std::wstring& strName)
{
    LPCWSTR pwszName = nullptr;
    UINT nLength = 0;
    if (FAILED(pReader->GetQualifiedName(&pwszName, &nLength)))
        return false;
    strName.assign(pwszName, nLength);
    return true;
}

// Builds the element tree from the reader's nodes. The reader checks the
// syntax; the structure is checked here as well, so that a lenient reader
// cannot hand over a broken tree: one that closes the elements still open at
// the end of the file reports those end tags where their start tags stand.
class TreeBuilder
{
public:
    TreeBuilder(XmlDocument& document, int nMaxRootChildren)
        : m_document(document), m_nMaxRootChildren(nMaxRootChildren)
    {
    }

    // Returns success early once the root holds m_nMaxRootChildren whole children. With 2 it stops
    // right after the root's second child ends, so the rest is never read or checked. Otherwise
    // the reader must reach its end (S_FALSE) with the root closed and nothing left open; an error
    // code or an unclosed element fails.
    bool Run(IXmlReader* pReader)
    {
        XmlNodeType type = XmlNodeType_None;
        HRESULT hr;
        while ((hr = pReader->Read(&type)) == S_OK) {
            if (!Take(pReader, type))
                return false;
            // The nodes test keeps a limit of 0 from ending the read before the root exists; with
            // 0 the read ends right after the root's start tag.
            if (!m_document.nodes.empty() && m_nRootChildren >= m_nMaxRootChildren)
                return true;
        }
        return hr == S_FALSE && m_bRootDone && m_open.empty();
    }

private:
    bool Take(IXmlReader* pReader, XmlNodeType type)
    {
        switch (type) {
        case XmlNodeType_Element:
            return OpenElement(pReader);
        case XmlNodeType_EndElement:
            return CloseElement(pReader);
        case XmlNodeType_Text:
        case XmlNodeType_CDATA:
        case XmlNodeType_Whitespace:
            return AddText(pReader, type);
        case XmlNodeType_DocumentType:
            return false;
        default:
            return true;
        }
    }

    bool OpenElement(IXmlReader* pReader)
    {
        // Refuses a second root, a 65th nested level (kXmlMaxDepth elements already open) and any
        // element beyond kXmlMaxElements, 262144.
        if (m_bRootDone || m_open.size() >= static_cast<size_t>(kXmlMaxDepth)
            || m_document.nodes.size() >= static_cast<size_t>(kXmlMaxElements))
            return false;
        XmlNode node;
        if (!CurrentName(pReader, node.strTag))
            return false;
        const int nNode = static_cast<int>(m_document.nodes.size());
        m_document.nodes.push_back(std::move(node));
        if (!m_open.empty()) {
            XmlNode& parent = m_document.nodes[m_open.back().nNode];
            if (parent.nLastChild < 0)
                parent.nFirstChild = nNode;
            else
                m_document.nodes[parent.nLastChild].nNextSibling = nNode;
            parent.nLastChild = nNode;
        }
        // An empty element like <a/> gets no end-tag node, so it is finished here; with nothing
        // open, it was the root itself.
        if (pReader->IsEmptyElement()) {
            m_bRootDone = m_open.empty();
            CountRootChild();
        } else {
            m_open.push_back(OpenTag{nNode, CurrentPosition(pReader)});
        }
        return true;
    }

    // Called as an element ends: one of the root's children is whole when only the root is open.
    void CountRootChild()
    {
        // Size 1 means the element that just ended was a direct child of the root. In
        // <r><a><b/></a></r>, <b/> ends with two elements open and is not counted, while </a> ends
        // with one open and is.
        if (m_open.size() == 1)
            ++m_nRootChildren;
    }

    bool CloseElement(IXmlReader* pReader)
    {
        std::wstring strName;
        if (m_open.empty() || !CurrentName(pReader, strName)
            || strName != m_document.nodes[m_open.back().nNode].strTag
            || !(CurrentPosition(pReader) > m_open.back().start))
            return false;
        m_open.pop_back();
        m_bRootDone = m_open.empty();
        CountRootChild();
        return true;
    }

    bool AddText(IXmlReader* pReader, XmlNodeType type)
    {
        // Outside any element only whitespace is allowed; text or CDATA before or after the root
        // fails.
        if (m_open.empty())
            return type == XmlNodeType_Whitespace;
        LPCWSTR pwszValue = nullptr;
        UINT nLength = 0;
        if (FAILED(pReader->GetValue(&pwszValue, &nLength)))
            return false;
        // All character data directly inside an element is joined, even across its children:
        // <a>x<b/>y</a> gives a the text xy.
        m_document.nodes[m_open.back().nNode].strText.append(pwszValue, nLength);
        return true;
    }

    struct OpenTag
    {
        int nNode;
        XmlPosition start;
    };

    XmlDocument& m_document;
    const int m_nMaxRootChildren;
    int m_nRootChildren = 0;
    std::vector<OpenTag> m_open;
    bool m_bRootDone = false;
};

} // namespace

bool ParseXmlFile(LPCSTR pszPath, XmlDocument& document, int nMaxRootChildren)
{
    document.nodes.clear();
    std::vector<BYTE> bytes;
    // The reader's library is loaded only for a file there is: without one,
    // the program starts without it.
    if (!ReadWholeFile(pszPath, bytes) || !ConvertSingleByteDocument(bytes))
        return false;
    const CreateXmlReaderProc pfnCreate = ReaderFactory();
    if (!pfnCreate)
        return false;
    ComRef<IStream> stream(::SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size())));
    ComRef<IXmlReader> reader;
    if (!stream.Get() || FAILED(pfnCreate(IID_IXmlReader, reader.Out(), nullptr))
        || FAILED(reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit))
        || FAILED(reader->SetProperty(XmlReaderProperty_MaxElementDepth, kXmlMaxDepth + 1))
        || FAILED(reader->SetInput(stream.Get())))
        return false;
    // A partly built tree is cleared, so a failed call never hands back some of the nodes.
    if (!TreeBuilder(document, nMaxRootChildren).Run(reader.Get())) {
        document.nodes.clear();
        return false;
    }
    return true;
}
