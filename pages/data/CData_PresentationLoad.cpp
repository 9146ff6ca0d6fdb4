// The load: which channels the device has, their values' units, names and
// register layout, read over one Modbus TCP connection on a worker.
#include "pages/data/CData_Presentation.h"
#include "pages/data/DataPageState.h"
#include <algorithm>

using namespace data_page;

namespace {

constexpr int REG_CHANNEL_STATE = 4172;
constexpr int REG_BASE_REGISTER = 4175;
constexpr int REG_REGISTER_WIDTH = 4176;
constexpr int REG_VALUE_TYPE = 4177;
constexpr int REG_UNIT_CODES = 4378;
constexpr int REG_VALUE_COUNT = 4607;
constexpr int REG_VALUE_NAMES = 4170;
constexpr int kNameRegisters = 8;
constexpr int kNameLength = 2 * kNameRegisters;

bool IsPresentState(int nState)
{
    return nState == 1 || nState == 3;
}

} // namespace

UINT CData_Presentation::PresentationReadThreadProc(LPVOID)
{
    if (LoadChannels() && MayTouchDataPage()) {
        ShowDataProgress(FALSE);
        FillDataGrid();
        g_pDataGrid->ShowWindow(SW_SHOW);
        g_bDataValuesRequest = 1;
    }
    g_presentationConnection.Close();
    g_bDataReading = false;
    return 0;
}

// False when the load ended early: no device, no connection, or the main
// window gone; the progress is hidden then and no refresh follows.
bool CData_Presentation::LoadChannels()
{
    if (g_dwDataIp == 0)
        return false;
    g_nDataRows = 1;
    g_nUnitIndex = 0;
    g_nNameIndex = 0;
    g_presentationConnection.ConnectModbusTcp(kDataPort, g_dwDataIp);
    if (!MayTouchDataPage())
        return false;
    // Without a connection every read would give the last response again.
    if (g_presentationConnection.m_nErrorState != MODBUS_READY) {
        g_pDataGrid->ShowWindow(SW_HIDE);
        return false;
    }
    ShowDataProgress(TRUE);
    g_pDataGrid->ShowWindow(SW_HIDE);
    for (int c = 0; c < kChannelCount; ++c) {
        if (!MayTouchDataPage())
            return false;
        g_progressData.SetPos(c + 1);
        ReadChannel(c);
        if (g_presentationConnection.m_nErrorState != MODBUS_READY) {
            ShowDataProgress(FALSE);
            return false;
        }
    }
    return true;
}

void CData_Presentation::ReadChannel(int c)
{
    ReadChannelState(c);
    ReadValueCount(c);
    if (g_channelTables.m_abPresent[c] == 1)
        ReadUnitCodes(c);
    ReadValueType(c);
    ReadBaseRegister(c);
    ReadRegisterWidth(c);
    if (g_channelTables.m_abPresent[c] == 1)
        ReadValueNames(c);
}

int CData_Presentation::ReadWord(int nRegister, int nCount)
{
    return g_presentationConnection.GetResponseWord(RegisterRange{nRegister, nCount}, NextDataTransaction(),
                                                    g_dwDataIp);
}

void CData_Presentation::ReadChannelState(int c)
{
    g_channelTables.m_abPresent[c] = IsPresentState(ReadWord(REG_CHANNEL_STATE)) ? 1 : 0;
}

// A present channel gets no more values than the value tables have room left for.
void CData_Presentation::ReadValueCount(int c)
{
    int nCount = ReadWord(REG_VALUE_COUNT);
    if (g_channelTables.m_abPresent[c] == 1)
        nCount = std::min(nCount, kValueCount - g_nUnitIndex);
    g_channelTables.m_anValueCount[c] = nCount;
}

void CData_Presentation::ReadUnitCodes(int c)
{
    for (int k = 0; k < g_channelTables.m_anValueCount[c]; ++k) {
        const int nUnit = ReadWord(REG_UNIT_CODES + k);
        // Unit code 65535 is beyond the table: it has no text.
        g_channelTables.m_astrValueUnits[g_nUnitIndex++] =
            nUnit >= 0 && nUnit < kUnitTextCount ? g_channelTables.m_astrUnitTexts[nUnit] : CString();
    }
}

void CData_Presentation::ReadValueType(int c)
{
    g_channelTables.m_anValueType[c] = ReadWord(REG_VALUE_TYPE);
}

void CData_Presentation::ReadBaseRegister(int c)
{
    g_channelTables.m_anBaseRegister[c] = ReadWord(REG_BASE_REGISTER);
}

void CData_Presentation::ReadRegisterWidth(int c)
{
    g_channelTables.m_anRegisterWidth[c] = ReadWord(REG_REGISTER_WIDTH);
}

void CData_Presentation::ReadValueNames(int c)
{
    for (int k = 0; k < g_channelTables.m_anValueCount[c]; ++k) {
        ReadWord(REG_VALUE_NAMES + kNameRegisters * c, kNameRegisters);
        char szName[kNameLength + 1] = {};
        for (int i = 0; i < kNameLength; ++i)
            szName[i] = static_cast<char>(CCommonWnds::FilterTextChar(g_presentationConnection.m_abyReceive[9 + i]));
        g_channelTables.m_astrValueNames[g_nNameIndex++] = szName;
    }
}
