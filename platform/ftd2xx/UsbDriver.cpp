// Our stand-in for the converter driver library, over Windows serial ports.
#include "platform/ftd2xx/UsbDriver.h"
#include "platform/ftd2xx/ConverterList.h"
#include "platform/ftd2xx/SerialConverter.h"
#include <mutex>
#include <set>

namespace {

// The program may list on one thread while another talks to an open device.
std::mutex g_mutex;
// The list that UsbGetDeviceInfoList copies from and whose positions UsbOpen accepts; it is
// replaced whole, never edited.
std::vector<Converter> g_converters;
// Lets UsbOpen read the list itself when no caller has built it yet.
bool g_bListBuilt = false;
// The handles given out. Being in this set is what makes a handle valid, and UsbClose removes it
// before the object is deleted.
std::set<SerialConverter*> g_openDevices;

// A handle that this library did not give out, or has closed, is refused
// rather than followed.
SerialConverter* FindDevice(UsbHandle hDevice)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // The pointer is only compared, never dereferenced, before the membership test, so any value
    // may be passed.
    auto* pDevice = static_cast<SerialConverter*>(hDevice);
    return g_openDevices.count(pDevice) ? pDevice : nullptr;
}

// A transfer reports its count, and needs a buffer unless it moves nothing.
bool IsTransferValid(LPCVOID pBuffer, DWORD dwLength, LPDWORD pdwDone)
{
    // A null buffer with length 0 passes, a null buffer with length 5 fails, and a null count
    // always fails.
    return pdwDone && (pBuffer || !dwLength);
}

} // namespace

extern "C" UsbStatus WINAPI UsbCreateDeviceInfoList(LPDWORD pdwCount)
{
    if (!pdwCount)
        return USB_INVALID_PARAMETER;
    // The registry is read outside the lock. The swap then publishes the whole new list at once,
    // and the old list is freed only after the lock is released.
    std::vector<Converter> converters = ReadConverterList();
    std::lock_guard<std::mutex> lock(g_mutex);
    g_converters.swap(converters);
    g_bListBuilt = true;
    *pdwCount = static_cast<DWORD>(g_converters.size());
    return USB_OK;
}

extern "C" UsbStatus WINAPI UsbGetDeviceInfoList(DeviceInfoRecord* pList, LPDWORD pdwCount)
{
    if (!pList || !pdwCount)
        return USB_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(g_mutex);
    // The caller's count says how many records its buffer holds.
    DWORD dwFilled = 0;
    // A buffer of 2 with 3 converters fills 2 and reports 2; a buffer of 5 fills 3 and reports 3.
    // Both return USB_OK.
    for (; dwFilled < *pdwCount && dwFilled < g_converters.size(); ++dwFilled)
        pList[dwFilled] = MakeDeviceInfoRecord(g_converters[dwFilled]);
    *pdwCount = dwFilled;
    return USB_OK;
}

extern "C" UsbStatus WINAPI UsbOpen(int nPosition, UsbHandle* phDevice)
{
    if (!phDevice)
        return USB_INVALID_PARAMETER;
    *phDevice = nullptr;
    int nComPort = 0;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_bListBuilt) {
            // Built only once; later positions refer to this list until UsbCreateDeviceInfoList
            // replaces it.
            g_converters = ReadConverterList();
            g_bListBuilt = true;
        }
        // Negative positions are tested before the cast, which would otherwise turn them into huge
        // sizes.
        if (nPosition < 0 || static_cast<size_t>(nPosition) >= g_converters.size())
            return USB_DEVICE_NOT_FOUND;
        nComPort = g_converters[nPosition].nComPort;
    }
    // The lock is held across the check and the open, so two threads opening the same port cannot
    // both pass the check before either is inserted.
    std::lock_guard<std::mutex> lock(g_mutex);
    // A converter serves one handle at a time, whatever the serial layer below allows.
    for (const SerialConverter* pOpen : g_openDevices)
        if (pOpen->ComPort() == nComPort)
            return USB_DEVICE_NOT_OPENED;
    SerialConverter* pDevice = SerialConverter::Open(nComPort);
    if (!pDevice)
        return USB_DEVICE_NOT_OPENED;
    g_openDevices.insert(pDevice);
    *phDevice = pDevice;
    return USB_OK;
}

extern "C" UsbStatus WINAPI UsbClose(UsbHandle hDevice)
{
    // A handle closed twice, or never given out, erases nothing and is not deleted.
    auto* pDevice = static_cast<SerialConverter*>(hDevice);
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_openDevices.erase(pDevice))
            return USB_INVALID_HANDLE;
    }
    // Deleted outside the lock, which the destructor's port close need not hold.
    delete pDevice;
    return USB_OK;
}

extern "C" UsbStatus WINAPI UsbRead(UsbHandle hDevice, LPVOID pBuffer, DWORD dwWanted, LPDWORD pdwRead)
{
    // The handle is checked before the parameters, so a bad handle is reported first.
    SerialConverter* pDevice = FindDevice(hDevice);
    if (!pDevice)
        return USB_INVALID_HANDLE;
    if (!IsTransferValid(pBuffer, dwWanted, pdwRead))
        return USB_INVALID_PARAMETER;
    // The transfer runs after the lock is released, so a blocking read does not hold up the other
    // calls.
    return pDevice->Read(pBuffer, dwWanted, pdwRead);
}

extern "C" UsbStatus WINAPI UsbWrite(UsbHandle hDevice, LPVOID pBuffer, DWORD dwLength, LPDWORD pdwWritten)
{
    SerialConverter* pDevice = FindDevice(hDevice);
    if (!pDevice)
        return USB_INVALID_HANDLE;
    if (!IsTransferValid(pBuffer, dwLength, pdwWritten))
        return USB_INVALID_PARAMETER;
    return pDevice->Write(pBuffer, dwLength, pdwWritten);
}

extern "C" UsbStatus WINAPI UsbSetBaudRate(UsbHandle hDevice, ULONG ulBaudRate)
{
    SerialConverter* pDevice = FindDevice(hDevice);
    return pDevice ? pDevice->SetBaudRate(ulBaudRate) : USB_INVALID_HANDLE;
}

extern "C" UsbStatus WINAPI UsbSetDataCharacteristics(UsbHandle hDevice, UCHAR byWordLength, UCHAR byStopBits,
                                                      UCHAR byParity)
{
    SerialConverter* pDevice = FindDevice(hDevice);
    return pDevice ? pDevice->SetDataCharacteristics(byWordLength, byStopBits, byParity) : USB_INVALID_HANDLE;
}

extern "C" UsbStatus WINAPI UsbSetTimeouts(UsbHandle hDevice, ULONG ulReadMs, ULONG ulWriteMs)
{
    SerialConverter* pDevice = FindDevice(hDevice);
    return pDevice ? pDevice->SetTimeouts(ulReadMs, ulWriteMs) : USB_INVALID_HANDLE;
}

extern "C" UsbStatus WINAPI UsbPurge(UsbHandle hDevice)
{
    SerialConverter* pDevice = FindDevice(hDevice);
    return pDevice ? pDevice->Purge() : USB_INVALID_HANDLE;
}

extern "C" UsbStatus WINAPI UsbGetComPortNumber(UsbHandle hDevice, LPLONG plComPort)
{
    if (!plComPort)
        return USB_INVALID_PARAMETER;
    SerialConverter* pDevice = FindDevice(hDevice);
    if (!pDevice)
        return USB_INVALID_HANDLE;
    *plComPort = pDevice->ComPort();
    return USB_OK;
}
