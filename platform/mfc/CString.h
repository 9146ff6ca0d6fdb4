/*
 * Declares a value-type string that holds single-byte text in a std::string, with the conversions,
 * concatenation, comparison and search members the framework calls. A null LPCSTR given to the
 * constructors, assignment, appending or comparison is treated as an empty string. The LPCSTR
 * conversion returns the internal buffer, so that pointer is valid only until the string is next
 * changed or destroyed.
 */
#pragma once
#include <windows.h>
#include <cstdarg>
#include <string>

// The framework's string: single-byte text, as the program and the devices use it.
class CString
{
public:
    CString() = default;
    CString(LPCSTR psz) : m_str(psz ? psz : "") {}
    // Copies exactly nLength bytes, embedded zeros included; a null pointer yields an empty
    // string.
    CString(LPCSTR pch, int nLength) : m_str(pch ? std::string(pch, nLength) : std::string()) {}
    // A repeat count of zero or less gives an empty string.
    CString(char ch, int nRepeat = 1) : m_str(nRepeat > 0 ? nRepeat : 0, ch) {}
    CString(const std::string& str) : m_str(str) {}

    operator LPCSTR() const { return m_str.c_str(); }
    LPCSTR GetString() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    // Bounds are checked by std::string::at, so a bad index throws std::out_of_range.
    char GetAt(int nIndex) const { return m_str.at(nIndex); }
    char operator[](int nIndex) const { return GetAt(nIndex); }

    CString& operator=(LPCSTR psz) { m_str = psz ? psz : ""; return *this; }
    CString& operator+=(const CString& s) { m_str += s.m_str; return *this; }
    CString& operator+=(LPCSTR psz) { if (psz) m_str += psz; return *this; }
    CString& operator+=(char ch) { m_str += ch; return *this; }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_str + b.m_str); }
    friend CString operator+(const CString& a, LPCSTR b) { CString r(a); r += b; return r; }
    friend CString operator+(LPCSTR a, const CString& b) { CString r(a); r += b; return r; }

    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    // Comparing with a null pointer is the same as comparing with an empty text.
    friend bool operator==(const CString& a, LPCSTR b) { return a.m_str == (b ? b : ""); }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, LPCSTR b) { return !(a == b); }

    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    int Find(char ch, int nStart = 0) const;
    int ReverseFind(char ch) const;
    CString& MakeUpper();
    CString& TrimRight();

    void Format(LPCSTR pszFormat, ...);
    void FormatV(LPCSTR pszFormat, va_list args);
    // Loads from the current resource module, as the framework does.
    BOOL LoadString(UINT nId);

    // Direct buffer access for API calls that fill a text in place.
    LPSTR GetBuffer(int nMinLength);
    void ReleaseBuffer(int nNewLength = -1);

private:
    std::string m_str;
};
