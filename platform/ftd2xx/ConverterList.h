#pragma once
#include "platform/ftd2xx/UsbDriver.h"
#include <string>
#include <vector>

// Where the attached converters are configured: one subkey per converter,
// named by its list position ("0", "1", ...), read in order up to the first
// missing number. Values: Description and SerialNumber (strings), UsbId,
// Location and ComPort (DWORDs).
#define CONVERTER_LIST_KEY "Software\\KT47Config\\FTD2XX"

struct Converter
{
    std::string strDescription;
    std::string strSerialNumber;
    DWORD dwUsbId = 0;
    DWORD dwLocation = 0;
    int nComPort = 0;
};

// The converters configured under HKEY_CURRENT_USER\CONVERTER_LIST_KEY.
std::vector<Converter> ReadConverterList();

DeviceInfoRecord MakeDeviceInfoRecord(const Converter& converter);
