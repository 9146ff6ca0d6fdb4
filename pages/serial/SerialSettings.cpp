/*
 * Converts the serial page's register block to and from the texts of its form. DecodeSerialBlock
 * turns each register word into a list text or a decimal text for a load. CheckSerialForm walks a
 * fixed table of checks over the cell texts, writes each accepted value as a word into the save
 * block, and collects a message id for each rejected one. Speed and mode cells map to list indices
 * through the same text tables that feed the drop-down options, so the texts shown, offered and
 * accepted match. The read block is still needed at save time, because the other-rate registers
 * are copied from it.
 */
#include "pages/serial/SerialSettings.h"
#include "comm/CCommonWnds.h"
#include "res/resource.h"
#include <cstring>

namespace {

// Index is the speed code 0 to 7; code 8 (SPEED_OTHER_RATE) has no entry here and is rendered by
// SpeedText from the other-rate register.
const char* const kSpeedTexts[SPEED_TEXT_COUNT] = {
    "1200 bit/s", "2400 bit/s", "4800 bit/s", "9600 bit/s",
    "19200 bit/s", "38400 bit/s", "57600 bit/s", "115200 bit/s",
};

// Each register takes two bytes, so the register after one at offset n starts at n +
// kRegisterBytes.
const int kRegisterBytes = 2;

// Index is the mode code 0 to 3, stored in the mode register.
const char* const kModeTexts[MODE_TEXT_COUNT] = {"RTU 8N2", "RTU 8E1", "RTU 8O1", "RTU 8N1"};

// One entry per SerialFormRow, in the enum's order, so a row value indexes this table directly.
const SerialFormRowLayout kLayout[SERIAL_FORM_ROWS] = {
    {ROW_HEADING, IDS_MODBUS_MASTER},
    {ROW_LABEL, IDS_TRANSMISSION_SPEED},
    {ROW_LABEL, IDS_TRANSMISSION_MODE},
    {ROW_SEPARATOR, 0},
    {ROW_HEADING, IDS_MODBUS_SLAVE},
    {ROW_NUMBER, IDS_DEVICE_ADDRESS},
    {ROW_LABEL, IDS_TRANSMISSION_SPEED},
    {ROW_LABEL, IDS_TRANSMISSION_MODE},
    {ROW_SEPARATOR, 0},
    {ROW_HEADING, IDS_MODBUS_TCP_SLAVE},
    {ROW_NUMBER, IDS_TCP_SLAVE_ADDRESS},
    {ROW_NUMBER, IDS_MODBUS_TCP_PORT},
    {ROW_NUMBER, IDS_NUMBER_OF_CONNECTIONS},
    {ROW_NUMBER, IDS_MODBUS_TIMEOUT},
};

// Reads the two bytes at nOffset and nOffset + 1 as one register; the block must hold nOffset + 1.
int Word(const BYTE* pbyBlock, int nOffset)
{
    return CCommonWnds::MakeWord(pbyBlock[nOffset], pbyBlock[nOffset + 1]);
}

// Writes only the two bytes of one register and leaves every other byte of the save block as it
// was.
void PutWord(BYTE* pbyBlock, int nOffset, int nValue)
{
    pbyBlock[nOffset] = CCommonWnds::WordByte(nValue, 0);
    pbyBlock[nOffset + 1] = CCommonWnds::WordByte(nValue, 1);
}

CString NumberText(int nValue)
{
    CString str;
    str.Format("%i", nValue);
    return str;
}

// Returns the index of the exact text match, or -1 when no entry matches, which the caller counts
// as a failed check.
int ListCode(const CString& strText, const char* const* ppszList, int nCount)
{
    for (int nCode = 0; nCode < nCount; ++nCode)
        if (strText == ppszList[nCode])
            return nCode;
    return -1;
}

// The code of a speed text. An other rate that equals a listed rate shows
// that rate's very text (the master port's has one blank before its unit);
// left as the load showed it, it goes back as the other rate it was read as.
int SpeedCode(const CString& strText, const BYTE* pbyReadBlock, int nSpeedOffset, SerialPortSide port)
{
    // This is -1 when the text is not listed, and then the result stays -1 whatever the read block
    // holds.
    const int nCode = ListCode(strText, kSpeedTexts, SPEED_TEXT_COUNT);
    const int nReadCode = Word(pbyReadBlock, nSpeedOffset);
    // The other rate is the register after the speed code.
    const int nReadRate = Word(pbyReadBlock, nSpeedOffset + kRegisterBytes);
    // Example on the master port: the read block holds code 8 with rate 9600, so the load showed
    // "9600 bit/s". That is listed text 3, so nCode is 3, and SpeedText(8, 9600, MASTER_PORT)
    // rebuilds the same text, so 8 is returned. If the read code had been 3, the result is 3.
    if (nCode >= 0 && nReadCode == SPEED_OTHER_RATE && strText == SpeedText(nReadCode, nReadRate, port))
        return SPEED_OTHER_RATE;
    return nCode;
}

// One row of the save checks; nMaxDigits, nMin and nMax matter only for NUMBER rows, and
// nMessageId is reported when the row fails.
struct FormCheck
{
    int nRow;
    int nOffset;
    enum { SPEED, MODE, NUMBER } kind;
    int nMaxDigits;
    int nMin;
    int nMax;
    UINT nMessageId;
};

// The order here is the order of the failure ids returned. The list rows come first and are
// checked before any number row, so a list failure suppresses every number check after it.
const FormCheck kChecks[] = {
    {ROW_MASTER_SPEED, OFFSET_MASTER_SPEED, FormCheck::SPEED, 0, 0, 0, IDS_ONLY_LIST_VALUES},
    {ROW_MASTER_MODE, OFFSET_MASTER_MODE, FormCheck::MODE, 0, 0, 0, IDS_ONLY_LIST_VALUES},
    {ROW_SLAVE_ADDRESS, OFFSET_SLAVE_ADDRESS, FormCheck::NUMBER, 3, 1, 255, IDS_ADDRESS_OUT_OF_RANGE},
    {ROW_SLAVE_SPEED, OFFSET_SLAVE_SPEED, FormCheck::SPEED, 0, 0, 0, IDS_ONLY_LIST_VALUES},
    {ROW_SLAVE_MODE, OFFSET_SLAVE_MODE, FormCheck::MODE, 0, 0, 0, IDS_ONLY_LIST_VALUES},
    {ROW_TCP_SLAVE_ADDRESS, OFFSET_TCP_SLAVE_ADDRESS, FormCheck::NUMBER, 3, 1, 255, IDS_ADDRESS_OUT_OF_RANGE},
    {ROW_TCP_PORT, OFFSET_TCP_PORT, FormCheck::NUMBER, 5, 1, 65535, IDS_NUMBER_TOO_LARGE},
    {ROW_CONNECTIONS, OFFSET_CONNECTIONS, FormCheck::NUMBER, 1, 1, 4, IDS_CONNECTIONS_OUT_OF_RANGE},
    {ROW_TIMEOUT, OFFSET_TIMEOUT, FormCheck::NUMBER, 3, 10, 600, IDS_TIMEOUT_OUT_OF_RANGE},
};

} // namespace

// nRow must lie in [0, SERIAL_FORM_ROWS); it is not checked.
const SerialFormRowLayout& SerialFormLayout(int nRow)
{
    return kLayout[nRow];
}

CString SpeedText(int nCode, int nOtherRate, SerialPortSide port)
{
    if (nCode >= 0 && nCode < SPEED_TEXT_COUNT)
        return kSpeedTexts[nCode];
    // Codes other than 0 to 8 give an empty text, so a register outside the list loads as an empty
    // cell.
    if (nCode != SPEED_OTHER_RATE)
        return CString();
    CString str;
    // The slave format yields two blanks before the unit and the master format one, e.g. 14400
    // gives "14400  bit/s" or "14400 bit/s".
    str.Format("%i %s", nOtherRate, port == SLAVE_PORT ? " bit/s" : "bit/s");
    return str;
}

CString ModeText(int nCode)
{
    return nCode >= 0 && nCode < MODE_TEXT_COUNT ? CString(kModeTexts[nCode]) : CString();
}

// Replaces the array's contents, so calling it again does not duplicate the options.
void GetSpeedOptions(CStringArray& astrOptions)
{
    astrOptions.RemoveAll();
    for (const char* pszText : kSpeedTexts)
        astrOptions.Add(pszText);
}

void GetModeOptions(CStringArray& astrOptions)
{
    astrOptions.RemoveAll();
    for (const char* pszText : kModeTexts)
        astrOptions.Add(pszText);
}

// pbyBlock must hold SERIAL_BLOCK_SIZE bytes; each entry reads its code register and, for speeds,
// the other-rate register after it.
std::vector<SerialFormValue> DecodeSerialBlock(const BYTE* pbyBlock)
{
    return {
        {ROW_MASTER_SPEED,
         SpeedText(Word(pbyBlock, OFFSET_MASTER_SPEED), Word(pbyBlock, OFFSET_MASTER_OTHER_RATE), MASTER_PORT),
         SerialFormValue::SPEED_LIST},
        {ROW_MASTER_MODE, ModeText(Word(pbyBlock, OFFSET_MASTER_MODE)), SerialFormValue::MODE_LIST},
        {ROW_SLAVE_ADDRESS, NumberText(Word(pbyBlock, OFFSET_SLAVE_ADDRESS)), SerialFormValue::NUMBER},
        {ROW_SLAVE_SPEED,
         SpeedText(Word(pbyBlock, OFFSET_SLAVE_SPEED), Word(pbyBlock, OFFSET_SLAVE_OTHER_RATE), SLAVE_PORT),
         SerialFormValue::SPEED_LIST},
        {ROW_SLAVE_MODE, ModeText(Word(pbyBlock, OFFSET_SLAVE_MODE)), SerialFormValue::MODE_LIST},
        {ROW_TCP_SLAVE_ADDRESS, NumberText(Word(pbyBlock, OFFSET_TCP_SLAVE_ADDRESS)), SerialFormValue::NUMBER},
        {ROW_TCP_PORT, NumberText(Word(pbyBlock, OFFSET_TCP_PORT)), SerialFormValue::NUMBER},
        {ROW_CONNECTIONS, NumberText(Word(pbyBlock, OFFSET_CONNECTIONS)), SerialFormValue::NUMBER},
        {ROW_TIMEOUT, NumberText(Word(pbyBlock, OFFSET_TIMEOUT)), SerialFormValue::NUMBER},
    };
}

bool ParseBoundedNumber(const CString& strText, int nMaxDigits, int nMin, int nMax, int& nValue)
{
    const int nLength = strText.GetLength();
    // An empty text or one longer than nMaxDigits fails before any digit is read; in kChecks
    // nMaxDigits is at most 5, so the value stays below 100000.
    if (nLength < 1 || nLength > nMaxDigits)
        return false;
    nValue = 0;
    for (int i = 0; i < nLength; ++i) {
        const int nDigit = CCommonWnds::DigitValue(static_cast<unsigned char>(strText[i]));
        // Any value above 9 means a non-digit and rejects the whole text; "007" with 3 digits
        // gives 7 and then goes through the range check.
        if (nDigit > 9)
            return false;
        nValue = 10 * nValue + nDigit;
    }
    return nValue >= nMin && nValue <= nMax;
}

std::vector<UINT> CheckSerialForm(const std::function<CString(int nRow)>& cellText, const BYTE* pbyReadBlock,
                                  BYTE* pbySaveBlock)
{
    std::vector<UINT> failures;
    for (const FormCheck& check : kChecks) {
        // Example: if the master speed fails, the slave speed and mode are still checked, but
        // every NUMBER row is skipped and reports nothing.
        if (check.kind == FormCheck::NUMBER && !failures.empty())
            continue;
        const CString strText = cellText(check.nRow);
        int nValue = -1;
        if (check.kind == FormCheck::SPEED)
            nValue = SpeedCode(strText, pbyReadBlock, check.nOffset,
                               check.nRow == ROW_MASTER_SPEED ? MASTER_PORT : SLAVE_PORT);
        else if (check.kind == FormCheck::MODE)
            nValue = ListCode(strText, kModeTexts, MODE_TEXT_COUNT);
        else if (!ParseBoundedNumber(strText, check.nMaxDigits, check.nMin, check.nMax, nValue))
            nValue = -1;
        // A failed row leaves its bytes in pbySaveBlock untouched, so the block is only complete
        // when the returned list is empty.
        if (nValue < 0) {
            failures.push_back(check.nMessageId);
            continue;
        }
        PutWord(pbySaveBlock, check.nOffset, nValue);
    }
    // The other rates are not edited here: they go back as they were read.
    std::memcpy(pbySaveBlock + OFFSET_SLAVE_OTHER_RATE, pbyReadBlock + OFFSET_SLAVE_OTHER_RATE, 2);
    // These copies run even when checks failed, and they overwrite nothing the checks wrote, since
    // no check writes an other-rate offset.
    std::memcpy(pbySaveBlock + OFFSET_MASTER_OTHER_RATE, pbyReadBlock + OFFSET_MASTER_OTHER_RATE, 2);
    return failures;
}
