#pragma once
#include "comm/CModbusTcpFrame.h"
#include "comm/ModbusTcpExchange.h"
#include "platform/mfc/CString.h"
#include "platform/mfc/CWnd.h"

// Page 1: the network settings of one device, loaded, checked and saved over
// Modbus TCP or over USB. Its sources: CConfigure_IP.cpp (state, page
// protocol, timers, commands), CConfigure_IPLayout.cpp (title, form, values),
// CConfigure_IPLoad.cpp, CConfigure_IPSave.cpp (save, restart, default MAC)
// and CConfigure_IPChecks.cpp; the form's pure logic is in IpSettingsForm.
class CConfigure_IP : public CWnd
{
public:
    CConfigure_IP();

    BOOL Create(CWnd* pParent);

    // Page protocol: each only writes the page's shared state.
    void SetDevice(DWORD dwIp, BYTE byUnit, int nPort);
    void SetSerialPort(CString strPort);
    void SetTcpLoadRequest(int nRequest);
    void SetUsbLoadRequest(int nRequest);
    void SetSelectedButton(int nButton);
    void Reset();
    void ShowButtons(BOOL bShow);

    // The page's shared state as the protocol left it.
    static DWORD GetDeviceIp();
    static CString GetSerialPort();
    static int GetTcpLoadRequest();
    static int GetUsbLoadRequest();
    static int GetSelectedButton();

    void Load();
    void OnLoadButton();
    // Shows or hides the form, the title and the buttons; the default-MAC
    // button only with bWithDefaultMac. Touches file-level windows only, so a
    // worker may call it.
    static void ShowPageControls(int bShow, int bWithDefaultMac);
    void ShowTitle();
    void FillLabels();
    void ShowValues();

    // The loaded settings, raw register bytes in register order.
    BYTE m_abyMac[6];
    BYTE m_abyIp[4];
    BYTE m_abyMask[4];
    BYTE m_abyGateway[4];
    BYTE m_abyDhcp[2];
    BYTE m_abyRate[2];
    BYTE m_abyWebPort[2];
    BYTE m_abyFtpCommandPort[2];
    BYTE m_abyFtpDataPort[2];
    char m_achName[8];
    char m_achDescription[20];
    CString m_strTitle;
    int m_bBuilt;
    BYTE m_byUnit;
    int m_nDhcp;
    CModbusTcpFrame m_frame;
    int m_nTransaction;

protected:
    using CWnd::OnCommand;
    void OnCommand(UINT nId);
    void OnTimer(UINT_PTR nIdEvent);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    // Layout.
    void AddHeadingRow(UINT nTextId);
    void AddSeparatorRow();
    void AddLabelRow(UINT nTextId);
    void SetCellText(int nRow, int nCol, LPCSTR pszText);
    void ShowComboValue(int nRow, LPCSTR pszText, const char* const* ppszOptions, int nOptions);
    void LockAddressRows(BOOL bLock);
    void FitGridToCells();
    void CheckDhcpChoice();

    // Load.
    static BOOL OverTcp();
    void OnWaitTick(UINT_PTR nTimer);
    void StartLoad(BOOL bRewriteTitle);
    void FinishTcpLoad();
    TcpReadResult ReadOverTcp(int nTransaction);
    void LoadOverUsb();
    void ReadOverUsb();
    void FailUsbOpen();
    void OnWaitTimedOut();
    void TakeSettings(const BYTE* pbyData);

    // Save, restart, default MAC.
    void Save();
    void FinishTcpSave();
    BOOL WriteBlocksOverTcp();
    TcpStoreResult StoreOverTcp();
    void SaveOverUsb();
    BOOL OpenForSave();
    void StoreOverUsb();
    void Restart();
    void RestartOverTcp();
    void RestartOverUsb();
    void OnDefaultMacButton();
    void SetDefaultMacOverUsb();
    BOOL RefuseWithoutSerialPort();

    // Checks.
    void ValidateFields();
};
