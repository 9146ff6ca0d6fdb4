/*
 * Reads the configured converters from the registry and turns one of them into the packed
 * DeviceInfoRecord. A RegistryKey wrapper owns each opened key and closes it when it goes out of
 * scope. Its reads give an empty string or 0 when a value is absent or of another type, so an
 * entry with only some values still yields a converter. ReadConverterList opens the numbered
 * subkeys 0, 1, 2 in turn and stops at the first that fails to open.
 */
#include "platform/ftd2xx/ConverterList.h"
#include <cstdio>
#include <cstring>

namespace {

class RegistryKey
{
public:
    RegistryKey(HKEY hParent, const char* pszSubKey)
    {
        // On failure the handle is reset to nullptr, so Get() reports it and the destructor skips
        // the close.
        if (RegOpenKeyExA(hParent, pszSubKey, 0, KEY_READ, &m_hKey) != ERROR_SUCCESS)
            m_hKey = nullptr;
    }
    ~RegistryKey() { if (m_hKey) RegCloseKey(m_hKey); }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    HKEY Get() const { return m_hKey; }

    std::string ReadString(const char* pszName) const
    {
        char szValue[256] = {};
        // One byte is kept back so the buffer always ends in a zero, even when the stored string
        // has none; a value longer than 255 bytes fails the query and reads as empty.
        DWORD dwType = 0, dwSize = sizeof szValue - 1;
        if (RegQueryValueExA(m_hKey, pszName, nullptr, &dwType, reinterpret_cast<BYTE*>(szValue), &dwSize) != ERROR_SUCCESS
            || (dwType != REG_SZ && dwType != REG_EXPAND_SZ))
            return std::string();
        // strnlen stops at the first zero within the returned size, dropping the terminator that
        // string data usually carries: "ABC" stored as 4 bytes gives length 3.
        return std::string(szValue, strnlen(szValue, dwSize));
    }

    DWORD ReadNumber(const char* pszName) const
    {
        // Only REG_DWORD counts; any other type reads as 0, and a ComPort of 0 is later refused by
        // SerialConverter::Open.
        DWORD dwValue = 0, dwType = 0, dwSize = sizeof dwValue;
        if (RegQueryValueExA(m_hKey, pszName, nullptr, &dwType, reinterpret_cast<BYTE*>(&dwValue), &dwSize) != ERROR_SUCCESS
            || dwType != REG_DWORD)
            return 0;
        return dwValue;
    }

private:
    HKEY m_hKey = nullptr;
};

// Copies a text into a fixed field, cut short so the terminating zero always fits.
template <size_t N>
void CopyField(char (&achField)[N], const std::string& str)
{
    // With N of 16, a 20-character text copies 15 characters and puts the zero at index 15; a
    // 5-character text copies 5 and puts the zero at index 5.
    const size_t nLength = str.size() < N ? str.size() : N - 1;
    memcpy(achField, str.data(), nLength);
    achField[nLength] = '\0';
}

} // namespace

std::vector<Converter> ReadConverterList()
{
    std::vector<Converter> converters;
    RegistryKey list(HKEY_CURRENT_USER, CONVERTER_LIST_KEY);
    if (!list.Get())
        return converters;
    // There is no upper bound; a gap ends the list, so keys 0, 1 and 3 give only the first two
    // converters.
    for (int nPosition = 0;; ++nPosition) {
        char szName[16];
        snprintf(szName, sizeof szName, "%d", nPosition);
        RegistryKey entry(list.Get(), szName);
        if (!entry.Get())
            break;
        Converter converter;
        converter.strDescription = entry.ReadString("Description");
        converter.strSerialNumber = entry.ReadString("SerialNumber");
        converter.dwUsbId = entry.ReadNumber("UsbId");
        converter.dwLocation = entry.ReadNumber("Location");
        converter.nComPort = static_cast<int>(entry.ReadNumber("ComPort"));
        converters.push_back(converter);
    }
    return converters;
}

DeviceInfoRecord MakeDeviceInfoRecord(const Converter& converter)
{
    // Zero-initialised, so dwFlags, dwType and dwHandle stay 0 and the text fields are zero-filled
    // past their text.
    DeviceInfoRecord record = {};
    record.dwUsbId = converter.dwUsbId;
    record.dwLocation = converter.dwLocation;
    CopyField(record.szSerialNumber, converter.strSerialNumber);
    CopyField(record.szDescription, converter.strDescription);
    return record;
}
