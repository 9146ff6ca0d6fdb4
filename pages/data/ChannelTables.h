#pragma once
#include "platform/mfc/CString.h"

constexpr int kChannelCount = 100;
// Unit code n indexes entry n; 65535, which is also the exception marker, has none.
constexpr int kUnitTextCount = 65535;
constexpr int kValueCount = 2500;

// What a load learnt of a device's channels. Channel tables are indexed by the
// channel number, value tables by a running index over the values of the
// present channels, in channel order.
struct ChannelTables
{
    int m_abPresent[kChannelCount];
    int m_anValueCount[kChannelCount];
    CString m_astrUnitTexts[kUnitTextCount];
    CString m_astrValueUnits[kValueCount];
    int m_anValueType[kChannelCount];
    int m_anBaseRegister[kChannelCount];
    int m_anRegisterWidth[kChannelCount];
    CString m_astrValueNames[kValueCount];
};
