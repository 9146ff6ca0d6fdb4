/*
 * Implements the CString members that need more than one line: clamped substrings, character
 * search, in-place case and trim edits, printf-style formatting, loading from the string table,
 * and raw buffer access. Each works directly on the single std::string member.
 */
#include "platform/mfc/CString.h"
#include "platform/mfc/AfxResource.h"
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

CString CString::Left(int nCount) const
{
    // Counts are clamped to 0..length, so Left(-1) is empty and Left(99) of a 3-character string
    // is the whole string.
    nCount = std::max(0, std::min(nCount, GetLength()));
    return CString(m_str.substr(0, nCount));
}

CString CString::Right(int nCount) const
{
    nCount = std::max(0, std::min(nCount, GetLength()));
    // With nCount clamped, the start is the length minus nCount; Right(2) of "abcde" starts at 3
    // and gives "de".
    return CString(m_str.substr(m_str.size() - nCount));
}

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const
{
    // Both bounds are clamped instead of failing: Mid(4, 10) of "abcdef" gives nFirst 4 and nCount
    // min(10, 2) = 2, so "ef".
    nFirst = std::max(0, std::min(nFirst, GetLength()));
    nCount = std::max(0, std::min(nCount, GetLength() - nFirst));
    return CString(m_str.substr(nFirst, nCount));
}

int CString::Find(char ch, int nStart) const
{
    // A start equal to the length is allowed and simply finds nothing.
    if (nStart < 0 || nStart > GetLength())
        return -1;
    const auto pos = m_str.find(ch, nStart);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const
{
    const auto pos = m_str.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

CString& CString::MakeUpper()
{
    // The byte goes through unsigned char because toupper is undefined for negative values other
    // than EOF.
    for (char& c : m_str)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return *this;
}

CString& CString::TrimRight()
{
    const auto last = m_str.find_last_not_of(" \t\r\n");
    // If the text is all spaces, tabs and line ends, npos makes the erase start at 0 and leaves
    // the string empty.
    m_str.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

void CString::Format(LPCSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::FormatV(LPCSTR pszFormat, va_list args)
{
    va_list copy;
    // The first vsnprintf pass only measures the length. It consumes a copy, so the original list
    // is still intact for the second pass.
    va_copy(copy, args);
    const int nLength = std::vsnprintf(nullptr, 0, pszFormat, copy);
    va_end(copy);
    if (nLength < 0) {
        m_str.clear();
        return;
    }
    // One extra byte holds the terminator vsnprintf writes; the resize below trims it off.
    std::string buffer(static_cast<size_t>(nLength) + 1, '\0');
    std::vsnprintf(&buffer[0], buffer.size(), pszFormat, args);
    buffer.resize(nLength);
    m_str.swap(buffer);
}

BOOL CString::LoadString(UINT nId)
{
    // A string table entry holds at most 4097 characters.
    char buffer[4100];
    const int nLength = ::LoadStringA(AfxGetResourceHandle(), nId, buffer, sizeof buffer);
    // A missing id and an empty entry both return FALSE and leave the text unchanged.
    if (nLength <= 0)
        return FALSE;
    m_str.assign(buffer, nLength);
    return TRUE;
}

LPSTR CString::GetBuffer(int nMinLength)
{
    // The buffer only grows, and bytes beyond the old length are zero-filled by resize.
    if (nMinLength > GetLength())
        m_str.resize(nMinLength);
    return &m_str[0];
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (nNewLength < 0)
        nNewLength = static_cast<int>(std::strlen(m_str.c_str()));
    // The text never grows here; with -1 it is cut at the first zero byte the caller left.
    m_str.resize(std::min<size_t>(nNewLength, m_str.size()));
}
