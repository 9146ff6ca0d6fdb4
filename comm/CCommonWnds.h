#pragma once
#include "platform/mfc/CString.h"
#include <windows.h>

// Conversions between device bytes and the texts and numbers the user sees,
// and the Modbus CRC-16. Holds no device state.
class CCommonWnds
{
public:
    CCommonWnds();

    static BYTE FilterTextChar(BYTE byChar);
    BYTE HexPairToByte(CString strPair);
    static int DigitValue(int nCharCode);
    static int TextToNumber(CString strText);
    static float BytesToFloat(BYTE b0, BYTE b1, BYTE b2, BYTE b3);
    BYTE CodePointToChar(CString strCodePoint) const;
    static unsigned Crc16Step(unsigned nCrc, BYTE byData);
    static BYTE WordByte(unsigned nValue, int nPosition);
    static int MakeWord(BYTE byHigh, BYTE byLow);
    static void ShowConnectionError(int nResult);

    const CString* m_pCodePointTexts;
    const BYTE* m_pDeviceChars;
    int m_bNotFound;
};

int IncrementCounter(int nValue);
