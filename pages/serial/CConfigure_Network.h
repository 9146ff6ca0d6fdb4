#pragma once
#include "comm/CModbusTcpFrame.h"
#include "comm/ModbusTcpExchange.h"
#include "pages/serial/SerialSettings.h"
#include "platform/mfc/CString.h"
#include "platform/mfc/CWnd.h"

// Page 2: the settings of the serial ports and of the Modbus TCP slave, read,
// checked and saved over Modbus TCP or USB. The page keeps its state at file
// level, so any object of the class reaches the page the user sees.
//
// Its code is split by concern: the state and window (CConfigure_Network.cpp),
// the form (CConfigure_NetworkForm.cpp), the load (CConfigure_NetworkLoad.cpp),
// the save and the restart (CConfigure_NetworkSave.cpp).
class CConfigure_Network : public CWnd
{
public:
    CConfigure_Network();

    BOOL Create(CWnd* pParent);

    // Page protocol: each only writes the page's shared state, except Reset,
    // which also empties the form.
    void SetDevice(DWORD dwIp, BYTE byUnit, int nPort);
    void SetSerialPort(CString strPort);
    void SetTcpLoadRequest(int nRequest);
    void SetUsbLoadRequest(int nRequest);
    void SetSelectedButton(int nButton);
    void Reset();
    void ShowButtons(BOOL bShow);

    // The page's shared state as the protocol left it.
    static DWORD GetDeviceIp();
    static int GetModbusTcpPort();
    static CString GetSerialPort();
    static int GetTcpLoadRequest();
    static int GetUsbLoadRequest();
    static int GetSelectedButton();

    // Shows or hides the grids and the buttons together.
    static void ShowPageControls(BOOL bShow);

    // Register data as received and as checked for a save: the serial
    // settings, then the Modbus TCP slave settings, high byte first.
    BYTE m_abyReadBlock[SERIAL_BLOCK_SIZE];
    BYTE m_abySaveBlock[SERIAL_BLOCK_SIZE];
    BYTE m_byUnit;
    int m_nTransaction;
    CModbusTcpFrame m_frame;

protected:
    // The form.
    void ShowTitle();
    void FillLabels();
    void AddHeadingRow(int nRow, UINT nTextId);
    void AddSeparatorRow(int nRow);
    void AddLabelRow(int nRow, UINT nTextId, BOOL bNumeric);
    void SetCellText(int nRow, int nCol, LPCSTR pszText);
    void FitGridToCells();
    void ShowValues();
    CString GetValueText(int nRow) const;

    // The load.
    void Load();
    void OnLoadButton();
    void StartLoad(BOOL bFromRequest);
    void OnLoadWait();
    void OnWaitTick(UINT_PTR nTimer, void (CConfigure_Network::*pfnOverTcp)(),
                    void (CConfigure_Network::*pfnOverUsb)());
    void FinishTcpLoad();
    TcpReadResult ReadOverTcp(int nTransaction);
    void LoadOverUsb();
    BOOL ReadSerialSettingsOverUsb();
    BOOL ReadTcpSlaveSettingsOverUsb();

    // The save and the restart.
    void Save();
    void OnSaveWait();
    void FinishTcpSave();
    void SaveOverUsb();
    BOOL ValidateFields();
    BOOL WriteSerialSettingsOverTcp();
    BOOL WriteTcpSlaveSettingsOverTcp();
    BOOL WriteBlockOverTcp(int nFirst, int nCount, const BYTE* pbyData);
    TcpStoreResult StoreOverTcp();
    void WriteSerialSettingsOverUsb();
    void WriteTcpSlaveSettingsOverUsb();
    void StoreOverUsb();
    BOOL OpenUsbStep();
    void Restart();
    void RestartOverTcp();
    void RestartOverUsb();
    void EndOperation(UINT nMessageId);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR nIdEvent);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
