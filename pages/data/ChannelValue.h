#pragma once
#include "platform/mfc/CString.h"
#include <windows.h>

// The device answer that marks a failed read.
constexpr int kExceptionMarker = 0xFFFF;

// Where the refresh reads a channel's values from. A read returns false when
// the device gave no answer at all; an exception answer is the marker.
class ValueSource
{
public:
    virtual ~ValueSource() = default;
    virtual bool ReadWord(int nRegister, int& nWord) = 0;
    // One register of the device's double-word area: four bytes, the most significant first.
    virtual bool ReadDword(int nRegister, DWORD& dwValue) = 0;
};

struct ChannelLayout
{
    int nType;
    int nBaseRegister;
    int nRegisterWidth;    // 2: a value is two 16-bit words; any other: one double word
};

enum class ValueRead
{
    Shown,        // the text is made
    Blank,        // read, but the type shows nothing
    Exception,    // the device marked the read as failed
    NoAnswer,
};

// Reads value k of a channel and makes its text.
ValueRead ReadChannelValue(ValueSource& source, const ChannelLayout& channel, int k, CString& strText);

// The text of a value of type 4 to 7 from its four bytes, the most
// significant first; false for a type that shows nothing.
bool FormatWideValue(int nType, DWORD dwValue, CString& strText);
