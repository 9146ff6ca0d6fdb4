// The refresh: every 5 s after a load, the current values of the present
// channels, read over a connection of their own on a worker.
#include "pages/data/CData_Presentation.h"
#include "pages/data/ChannelValue.h"
#include "pages/data/DataPageState.h"
#include "platform/mfc/AfxUserPrompt.h"
#include "res/resource.h"
#include <vector>

using namespace data_page;

namespace {

enum ChannelResult
{
    kChannelFailed = 0,
    kChannelShown = 1,
    kChannelStopped = 2,
};

// The page's connection as the value reader sees it. A read that got no
// answer is told apart, so that no value is shown from an earlier response;
// an exception is told by the reply's function code, since every value the
// reads give, 0xFFFF too, may be a measured one.
class ConnectionSource : public ValueSource
{
public:
    RegisterRead ReadWord(int nRegister, int& nWord) override
    {
        nWord = g_presentationConnection.GetResponseWord(RegisterRange{nRegister, 1}, NextDataTransaction(),
                                                         g_dwDataIp);
        return Judge();
    }

    RegisterRead ReadDword(int nRegister, DWORD& dwValue) override
    {
        dwValue = static_cast<DWORD>(g_presentationConnection.GetResponseDword(RegisterRange{nRegister, 1},
                                                                               NextDataTransaction(), g_dwDataIp));
        return Judge();
    }

private:
    static RegisterRead Judge()
    {
        if (g_presentationConnection.m_nErrorState != MODBUS_READY)
            return RegisterRead::NoAnswer;
        return (g_presentationConnection.m_abyReceive[7] & kExceptionFlag) ? RegisterRead::Exception
                                                                           : RegisterRead::Answered;
    }

    static const BYTE kExceptionFlag = 0x80;
};

void ShowBaseRegisterError()
{
    AfxUserPrompt prompt;
    prompt.nTextId = IDS_BASE_REGISTER_ERROR;
    prompt.strText.LoadString(IDS_BASE_REGISTER_ERROR);
    prompt.nType = MB_OK;
    AfxShowMessageBox(prompt);
}

} // namespace

UINT CData_Presentation::PresentationValuesThreadProc(LPVOID)
{
    RefreshValues();
    g_presentationConnection.Close();
    g_bDataReading = false;
    return 0;
}

void CData_Presentation::RefreshValues()
{
    g_presentationConnection.ConnectModbusTcp(kDataPort, g_dwDataIp);
    // Without a connection the values shown stay as they are until a later refresh reaches the device.
    if (g_presentationConnection.m_nErrorState != MODBUS_READY || !MayTouchDataPage())
        return;
    FillNamesAndUnits();
    int r = 1;
    for (int c = 0; c < kChannelCount; ++c) {
        if (g_channelTables.m_abPresent[c] != 1)
            continue;
        if (!MayTouchDataPage())
            return;
        FillValueNumbers(c, r);
        const int nResult = ShowChannelValues(r - 1, c, r);
        if (nResult == kChannelStopped)
            return;
        if (nResult == kChannelFailed) {
            g_bDataValuesRequest = 0;
            ShowBaseRegisterError();
            if (MayTouchDataPage())
                ResizeDataGrid();
            return;
        }
        r += g_channelTables.m_anValueCount[c];
    }
    // Sized once for all channels: sizing measures every row, and after each
    // channel it cost more than the reads of a device with many values.
    g_pDataGrid->AutoSizeColumns();
    ResizeDataGrid();
}

// The names and units of every row, then the columns sized once to them.
void CData_Presentation::FillNamesAndUnits()
{
    g_pDataGrid->OnWindowThread([] {
        for (int r = 1; r < g_nDataRows; ++r) {
            g_pDataGrid->SetItemText(r, 2, g_channelTables.m_astrValueNames[r - 1]);
            g_pDataGrid->SetItemText(r, 4, g_channelTables.m_astrValueUnits[r - 1]);
        }
        g_pDataGrid->AutoSizeColumns();
        ResizeDataGrid();
    });
}

void CData_Presentation::FillValueNumbers(int c, int r)
{
    g_pDataGrid->OnWindowThread([c, r] {
        for (int p = 1; p <= g_channelTables.m_anValueCount[c]; ++p) {
            CString strNumber;
            strNumber.Format("%i", p);
            g_pDataGrid->SetItemText(r + p - 1, 1, strNumber);
        }
    });
}

// A channel's values go to the grid in one call after its reads, those read
// before a failed one included: a call to the grid's thread per cell would
// cost more than the reads.
int CData_Presentation::ShowChannelValues(int u, int c, int r)
{
    ConnectionSource source;
    const ChannelLayout channel{g_channelTables.m_anValueType[c], g_channelTables.m_anBaseRegister[c],
                                g_channelTables.m_anRegisterWidth[c]};
    std::vector<ValueRead> reads;
    std::vector<CString> texts;
    int nResult = kChannelShown;
    for (int k = 0; k < g_channelTables.m_anValueCount[c] && nResult == kChannelShown; ++k) {
        CString strText;
        const ValueRead read = ReadChannelValue(source, channel, k, strText);
        if (read == ValueRead::Exception) {
            nResult = kChannelFailed;
        } else if (read == ValueRead::NoAnswer) {
            nResult = kChannelStopped;
        } else {
            reads.push_back(read);
            texts.push_back(strText + " " + g_channelTables.m_astrValueUnits[u + k]);
        }
    }
    if (!MayTouchDataPage())
        return kChannelStopped;
    g_pDataGrid->OnWindowThread([&] {
        for (size_t k = 0; k < reads.size(); ++k) {
            if (reads[k] == ValueRead::Shown)
                g_pDataGrid->SetItemText(r + static_cast<int>(k), 3, texts[k]);
            g_pDataGrid->SetItemFormat(r, static_cast<int>(k) + 1, DT_CENTER);
        }
    });
    return nResult;
}
