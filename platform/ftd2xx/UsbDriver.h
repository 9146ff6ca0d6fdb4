#pragma once
#include <windows.h>

// The converter driver library "FTD2XX.dll" as the program uses it. The
// program imports these by ordinal only, so the library that the converter's
// maker ships can stand in for ours unchanged; the names are our own.

typedef PVOID UsbHandle;
typedef ULONG UsbStatus;

// Status codes of our library; the program only tests for USB_OK.
enum : UsbStatus {
    USB_OK = 0,
    USB_INVALID_HANDLE = 1,
    USB_DEVICE_NOT_FOUND = 2,
    USB_DEVICE_NOT_OPENED = 3,
    USB_IO_ERROR = 4,
    USB_INVALID_PARAMETER = 6,
    USB_INVALID_BAUD_RATE = 7,
};

// One record of the device information list, laid out as the driver gives it.
#pragma pack(push, 1)
struct DeviceInfoRecord
{
    DWORD dwFlags;
    DWORD dwType;
    DWORD dwUsbId;           // vendor ID * 65536 + product ID
    DWORD dwLocation;
    char szSerialNumber[16];
    char szDescription[64];
    DWORD dwHandle;
};
#pragma pack(pop)
static_assert(sizeof(DeviceInfoRecord) == 100, "the driver's records are 100 bytes");

#ifdef KT47_BUILDING_USB_DRIVER
#define USB_DRIVER_API extern "C"
#else
#define USB_DRIVER_API extern "C" __declspec(dllimport)
#endif

USB_DRIVER_API UsbStatus WINAPI UsbOpen(int nPosition, UsbHandle* phDevice);                              // 1
USB_DRIVER_API UsbStatus WINAPI UsbClose(UsbHandle hDevice);                                              // 2
USB_DRIVER_API UsbStatus WINAPI UsbRead(UsbHandle hDevice, LPVOID pBuffer, DWORD dwWanted, LPDWORD pdwRead);        // 3
USB_DRIVER_API UsbStatus WINAPI UsbWrite(UsbHandle hDevice, LPVOID pBuffer, DWORD dwLength, LPDWORD pdwWritten);    // 4
USB_DRIVER_API UsbStatus WINAPI UsbSetBaudRate(UsbHandle hDevice, ULONG ulBaudRate);                       // 7
// Stop-bits and parity codes are those of the Windows DCB (0 one stop bit,
// 2 two; 0 no parity, 1 odd, 2 even, 3 mark, 4 space).
USB_DRIVER_API UsbStatus WINAPI UsbSetDataCharacteristics(UsbHandle hDevice, UCHAR byWordLength,
                                                          UCHAR byStopBits, UCHAR byParity);               // 8
// A read time-out of 0 waits until the wanted count has come.
USB_DRIVER_API UsbStatus WINAPI UsbSetTimeouts(UsbHandle hDevice, ULONG ulReadMs, ULONG ulWriteMs);        // 17
// Discards what the receive and transmit queues hold.
USB_DRIVER_API UsbStatus WINAPI UsbPurge(UsbHandle hDevice);                                              // 66
USB_DRIVER_API UsbStatus WINAPI UsbCreateDeviceInfoList(LPDWORD pdwCount);                                // 70
USB_DRIVER_API UsbStatus WINAPI UsbGetDeviceInfoList(DeviceInfoRecord* pList, LPDWORD pdwCount);          // 71
USB_DRIVER_API UsbStatus WINAPI UsbGetComPortNumber(UsbHandle hDevice, LPLONG plComPort);                 // 80
