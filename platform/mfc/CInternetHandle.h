#pragma once
#include <windows.h>
#include <wininet.h>

// One WinInet handle, closed with its holder.
class CInternetHandle
{
public:
    CInternetHandle() = default;
    explicit CInternetHandle(HINTERNET hInternet) : m_hInternet(hInternet) {}
    ~CInternetHandle() { Close(); }
    CInternetHandle(const CInternetHandle&) = delete;
    CInternetHandle& operator=(const CInternetHandle&) = delete;

    void Reset(HINTERNET hInternet)
    {
        Close();
        m_hInternet = hInternet;
    }
    // Gives the handle up to the caller, who closes it.
    HINTERNET Release()
    {
        const HINTERNET hInternet = m_hInternet;
        m_hInternet = nullptr;
        return hInternet;
    }
    void Close()
    {
        if (m_hInternet != nullptr)
            ::InternetCloseHandle(m_hInternet);
        m_hInternet = nullptr;
    }
    operator HINTERNET() const { return m_hInternet; }

private:
    HINTERNET m_hInternet = nullptr;
};
