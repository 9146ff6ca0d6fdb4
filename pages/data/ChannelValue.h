#pragma once
#include "platform/mfc/CString.h"
#include <windows.h>

// What one read of the device brought.
enum class RegisterRead
{
    Answered,    // a normal reply: the value stands
    Exception,   // an exception reply: the value is the marker the reads give then, 0xFFFF
    NoAnswer,
};

// Where the refresh reads a channel's values from. Every value, 0xFFFF
// included, is a legal reading: only the reply tells an exception.
class ValueSource
{
public:
    virtual ~ValueSource() = default;
    virtual RegisterRead ReadWord(int nRegister, int& nWord) = 0;
    // One register of the device's double-word area: four bytes, the most significant first.
    virtual RegisterRead ReadDword(int nRegister, DWORD& dwValue) = 0;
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
    Exception,    // the device refused a read that tells whether the channel answers
    NoAnswer,
};

// Reads value k of a channel and makes its text.
ValueRead ReadChannelValue(ValueSource& source, const ChannelLayout& channel, int k, CString& strText);

// The text of a value of type 4 to 7 from its four bytes, the most
// significant first; false for a type that shows nothing.
bool FormatWideValue(int nType, DWORD dwValue, CString& strText);
