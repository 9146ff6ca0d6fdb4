/*
 * Reads one value of a device channel and turns it into grid text, chosen by the channel's type
 * and register width. Types 0 to 3 read 16-bit words through ReadWordValue. Types 4 to 7 read
 * either two words or one double word and pass the four bytes to FormatWideValue. Any other type
 * is read the same way but comes back Blank. Only the read that shows whether the channel answers
 * can end in Exception; the other reads stop only on NoAnswer.
 */
#include "pages/data/ChannelValue.h"
#include "comm/CCommonWnds.h"

namespace {

float FloatOf(DWORD dwValue, bool bReversed)
{
    // The bytes are split most significant first, so a reversed value passes them to BytesToFloat
    // in the opposite order.
    BYTE aby[4] = {static_cast<BYTE>(dwValue >> 24), static_cast<BYTE>(dwValue >> 16),
                   static_cast<BYTE>(dwValue >> 8), static_cast<BYTE>(dwValue)};
    if (bReversed)
        return CCommonWnds::BytesToFloat(aby[3], aby[2], aby[1], aby[0]);
    return CCommonWnds::BytesToFloat(aby[0], aby[1], aby[2], aby[3]);
}

// Types 0 to 3 share the read of the base register + 1, which tells whether
// the channel answers. The value's own read is not judged: an exception there
// shows the marker.
ValueRead ReadWordValue(ValueSource& source, const ChannelLayout& channel, int k, CString& strText)
{
    int nWord = 0;
    const RegisterRead read = source.ReadWord(channel.nBaseRegister + 1, nWord);
    if (read != RegisterRead::Answered)
        return read == RegisterRead::Exception ? ValueRead::Exception : ValueRead::NoAnswer;
    // Types 0 and 1 take their character from the low byte of the base + 1 word, not from register
    // base + k, so every value of such a channel gets the same text.
    if (channel.nType <= 1) {
        strText.Format("%c", CCommonWnds::FilterTextChar(static_cast<BYTE>(nWord)));
        return ValueRead::Shown;
    }
    // An exception reply here is not checked, so its marker word is formatted as the value.
    if (source.ReadWord(channel.nBaseRegister + k, nWord) == RegisterRead::NoAnswer)
        return ValueRead::NoAnswer;
    strText.Format("%i", nWord);
    return ValueRead::Shown;
}

} // namespace

bool FormatWideValue(int nType, DWORD dwValue, CString& strText)
{
    switch (nType) {
    case 4:
    case 5:
        // Types 4 and 5 are shown as a signed int, so 0xFFFFFFFE becomes -2.
        strText.Format("%i", static_cast<int>(dwValue));
        return true;
    case 6:
    case 7:
        // Type 7 is the byte-reversed float. Both float types print two decimals.
        strText.Format("%.02f", static_cast<double>(FloatOf(dwValue, nType == 7)));
        return true;
    default:
        return false;
    }
}

ValueRead ReadChannelValue(ValueSource& source, const ChannelLayout& channel, int k, CString& strText)
{
    // A negative type also skips this branch. It is read as a wide value and then comes back
    // Blank.
    if (channel.nType >= 0 && channel.nType <= 3)
        return ReadWordValue(source, channel, k, strText);
    DWORD dwValue = 0;
    RegisterRead read;
    // The high word tells whether the channel answers; the low word's read is not judged.
    if (channel.nRegisterWidth == 2) {
        int nHigh = 0, nLow = 0;
        // Each value takes two registers: with base 100 and k 3, the high word is register 106 and
        // the low word is 107.
        read = source.ReadWord(channel.nBaseRegister + 2 * k, nHigh);
        // The low word is read only when the high word was answered. Otherwise the check below
        // returns the high word's result.
        if (read == RegisterRead::Answered
            && source.ReadWord(channel.nBaseRegister + 2 * k + 1, nLow) == RegisterRead::NoAnswer)
            return ValueRead::NoAnswer;
        // The low word is masked to 16 bits so it cannot spill into the high half.
        dwValue = (static_cast<DWORD>(nHigh) << 16) | static_cast<DWORD>(nLow & 0xFFFF);
    } else {
        // In the double-word area each value takes one register, so value k sits at base + k.
        read = source.ReadDword(channel.nBaseRegister + k, dwValue);
    }
    if (read != RegisterRead::Answered)
        return read == RegisterRead::Exception ? ValueRead::Exception : ValueRead::NoAnswer;
    return FormatWideValue(channel.nType, dwValue, strText) ? ValueRead::Shown : ValueRead::Blank;
}
