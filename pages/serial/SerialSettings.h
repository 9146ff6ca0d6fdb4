#pragma once
#include "platform/mfc/CString.h"
#include "platform/mfc/CStringArray.h"
#include <functional>
#include <vector>
#include <windows.h>

// The serial page's settings as register bytes and as the texts of its form,
// free of windows: what a load shows and what a save writes.

// REG_SERIAL_SETTINGS (14 bytes), then REG_TCP_SLAVE_SETTINGS (8 bytes),
// each register high byte first.
constexpr int SERIAL_SETTINGS_BYTES = 14;
constexpr int TCP_SLAVE_SETTINGS_BYTES = 8;
constexpr int SERIAL_BLOCK_SIZE = SERIAL_SETTINGS_BYTES + TCP_SLAVE_SETTINGS_BYTES;

enum SerialBlockOffset
{
    OFFSET_SLAVE_ADDRESS = 0,
    OFFSET_SLAVE_SPEED = 2,
    OFFSET_SLAVE_OTHER_RATE = 4,
    OFFSET_SLAVE_MODE = 6,
    OFFSET_MASTER_SPEED = 8,
    OFFSET_MASTER_OTHER_RATE = 10,
    OFFSET_MASTER_MODE = 12,
    OFFSET_TCP_SLAVE_ADDRESS = 14,
    OFFSET_TCP_PORT = 16,
    OFFSET_CONNECTIONS = 18,
    OFFSET_TIMEOUT = 20,
};

// Rows of the settings form; the value stands in column 1.
enum SerialFormRow
{
    ROW_MASTER_HEADING,
    ROW_MASTER_SPEED,
    ROW_MASTER_MODE,
    ROW_MASTER_SEPARATOR,
    ROW_SLAVE_HEADING,
    ROW_SLAVE_ADDRESS,
    ROW_SLAVE_SPEED,
    ROW_SLAVE_MODE,
    ROW_SLAVE_SEPARATOR,
    ROW_TCP_SLAVE_HEADING,
    ROW_TCP_SLAVE_ADDRESS,
    ROW_TCP_PORT,
    ROW_CONNECTIONS,
    ROW_TIMEOUT,
    SERIAL_FORM_ROWS
};

enum SerialFormRowKind { ROW_HEADING, ROW_SEPARATOR, ROW_LABEL, ROW_NUMBER };

struct SerialFormRowLayout
{
    SerialFormRowKind kind;
    UINT nLabelId;      // 0: no text
};

// The fourteen rows of the form, in order.
const SerialFormRowLayout& SerialFormLayout(int nRow);

// The two serial ports differ in the blank before the unit of an other rate.
enum SerialPortSide { MASTER_PORT, SLAVE_PORT };

constexpr int SPEED_OTHER_RATE = 8;
constexpr int SPEED_TEXT_COUNT = 8;
constexpr int MODE_TEXT_COUNT = 4;

// The speed text of a code; code 8 shows the other rate, any unknown code nothing.
CString SpeedText(int nCode, int nOtherRate, SerialPortSide port);
CString ModeText(int nCode);
void GetSpeedOptions(CStringArray& astrOptions);
void GetModeOptions(CStringArray& astrOptions);

// One value of the form as a load shows it.
struct SerialFormValue
{
    int nRow;
    CString strText;
    enum Kind { NUMBER, SPEED_LIST, MODE_LIST } kind;
};

// The values of a read block, in the order the page shows them.
std::vector<SerialFormValue> DecodeSerialBlock(const BYTE* pbyBlock);

// The nine checks of a save, in order, over the texts of the form's value
// cells. Fills pbySaveBlock (the two other rates come from pbyReadBlock, and
// a speed cell left as the load showed code 8 keeps code 8) and
// returns the ids of the messages of the failed checks, in order: list
// checks always run, number checks only while nothing has failed yet.
std::vector<UINT> CheckSerialForm(const std::function<CString(int nRow)>& cellText, const BYTE* pbyReadBlock,
                                  BYTE* pbySaveBlock);

// A text of 1 to nMaxDigits decimal digits (leading zeros count) whose value
// lies in [nMin, nMax]; nothing but digits is taken.
bool ParseBoundedNumber(const CString& strText, int nMaxDigits, int nMin, int nMax, int& nValue);
