#pragma once
#include "platform/mfc/CWnd.h"

// Page 4: the measured values of a device's channels, read over Modbus TCP,
// with their names and units. Nothing in the program selects it.
class CData_Presentation : public CWnd
{
public:
    CData_Presentation();

    BOOL Create(CWnd* pParent);

    // Page protocol.
    void SetSelectedButton(int nButton);
    void SetDevice(DWORD dwIp);
    void SetLoadRequest(int nRequest);
    void Reset();

    // The page's shared state.
    static int GetSelectedButton();
    static int GetLoadRequest();
    static int GetValuesRequest();
    // TRUE while a load or a refresh holds the page's connection.
    static BOOL IsReading();

    static const LPCSTR kUnitsFilePath;

protected:
    void OnTimer(UINT_PTR nIDEvent);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    static void FillTitleGrid();
    static void ReadUnitsFile();
    static void StartReadThread();
    static void StartValuesThread();

    // The load (CData_PresentationLoad.cpp).
    static UINT PresentationReadThreadProc(LPVOID pParam);
    static bool LoadChannels();
    static void ReadChannel(int c);
    static void ReadChannelState(int c);
    static void ReadValueCount(int c);
    static void ReadUnitCodes(int c);
    static void ReadValueType(int c);
    static void ReadBaseRegister(int c);
    static void ReadRegisterWidth(int c);
    static void ReadValueNames(int c);
    static int ReadWord(int nRegister, int nCount = 1);

    // The grid (CData_PresentationGrid.cpp).
    static void FillDataGrid();
    static void FillDataGridRows();
    static void ResizeDataGrid();

    // The refresh (CData_PresentationValues.cpp).
    static UINT PresentationValuesThreadProc(LPVOID pParam);
    static void RefreshValues();
    static void FillNamesAndUnits();
    static void FillValueNumbers(int c, int r);
    static int ShowChannelValues(int u, int c, int r);
};
