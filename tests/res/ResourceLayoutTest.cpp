/*
 * Checks that the built-in resources and the Polish satellite agree in all but their texts: menu
 * command trees, dialog sizes and control order, control classes and styles, the accelerator
 * table, button bitmaps and frame icon sizes. Tests that check menu texts and dialog captions read
 * only the built-in module. Most tests loop over Modules(), and the dialog test relies on its
 * built-in-first order to compare the satellite's controls with those recorded from the built-in
 * one. The last two tests check each module's version translation and that a wildcard listing
 * beside the program finds the satellite under the name the loader uses.
 */
#include "LanguageModules.h"
#include "res/resource.h"
#include <commctrl.h>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The framework's own ids, as the frame and the dialogs know them.
const UINT kAppAbout = 57664;
const UINT kAppExit = 57665;
const UINT kViewStatusBar = 59393;
const WORD kEditCopy = 57634;
const WORD kEditCut = 57635;
const WORD kEditPaste = 57637;
const WORD kEditUndo = 57643;
const WORD kNextPane = 57680;
const WORD kPrevPane = 57681;
// The id that unnamed labels carry; one dialog may hold several, so the expected id lists below
// repeat it.
const int kStatic = -1;

class ResourceLayout : public ::testing::Test {
protected:
    // Runs once before the suite and stops it when the satellite cannot be loaded, printing the
    // path tried. Registering the progress and IP address classes is needed first, or dialogs
    // holding those controls fail to create.
    static void SetUpTestSuite()
    {
        ASSERT_NE(nullptr, PolishModule()) << PolishLibraryPath();
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_PROGRESS_CLASS | ICC_INTERNET_CLASSES};
        ASSERT_TRUE(InitCommonControlsEx(&icc));
    }
    // Built-in first: the dialog test records that module's controls on the first pass and
    // compares the satellite's on the second.
    static std::vector<HMODULE> Modules() { return {BuiltInModule(), PolishModule()}; }
};

// ---------------------------------------------------------------- menus

// "(a b (c d))": command ids in order, a submenu in parentheses.
std::string MenuShape(HMENU hMenu)
{
    // Each menu adds a pair of parentheses and each submenu recurses, so a bar with one popup
    // holding commands 7 and 8 gives "((7 8))".
    std::string strShape = "(";
    for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
        if (i > 0)
            strShape += ' ';
        if (HMENU hSub = GetSubMenu(hMenu, i))
            strShape += MenuShape(hSub);
        else
            strShape += std::to_string(GetMenuItemID(hMenu, i));
    }
    return strShape + ")";
}

TEST_F(ResourceLayout, MenusOfEveryLanguageOfferTheSameCommandsInOrder)
{
    // The shapes carry no text, so both languages must produce the same string; an added, dropped
    // or reordered command in either module fails.
    const struct { UINT nMenu; const char* pszShape; } cases[] = {
        {IDR_MAINFRAME, "((57665) (59393) (32775 (32795 32794)) (57664))"},
        {IDR_DEVICE_MENU, "((32798 32799 32800 32802 32803))"},
        {IDR_USB_DEVICE_MENU, "((32809 32807 32808))"},
        {IDR_ARCHIVE_TREE_MENU, "((32806))"},
    };
    for (HMODULE hModule : Modules())
        for (const auto& c : cases) {
            HMENU hMenu = LoadMenuW(hModule, MAKEINTRESOURCEW(c.nMenu));
            ASSERT_NE(nullptr, hMenu) << "menu " << c.nMenu;
            EXPECT_EQ(c.pszShape, MenuShape(hMenu)) << "menu " << c.nMenu;
            DestroyMenu(hMenu);
        }
}

TEST_F(ResourceLayout, BuiltInMenuItemsCarryTheirTexts)
{
    // Texts come only from the built-in module; the satellite is checked by shape alone.
    const struct { UINT nMenu, nCommand; const char* pszText; } cases[] = {
        {IDR_MAINFRAME, kAppExit, "Exit"},
        {IDR_MAINFRAME, kViewStatusBar, "Status bar"},
        {IDR_MAINFRAME, ID_OPTIONS_LANGUAGES, "Languages"},
        {IDR_MAINFRAME, ID_COMM_USB, "USB"},
        {IDR_MAINFRAME, ID_COMM_MODBUS_TCP, "Modbus TCP"},
        {IDR_MAINFRAME, kAppAbout, "About"},
        {IDR_DEVICE_MENU, ID_DEVICE_CHANGE_IP, "Change IP"},
        {IDR_DEVICE_MENU, ID_DEVICE_GO_TO_WWW, "Go to www"},
        {IDR_DEVICE_MENU, ID_DEVICE_DEFAULT_CONFIGURATION, "Default configuration"},
        {IDR_USB_DEVICE_MENU, ID_USB_DEVICE_RESTART, "Restart"},
        {IDR_USB_DEVICE_MENU, ID_USB_DEVICE_DELETE_ARCHIVE, "Delete archive"},
        {IDR_ARCHIVE_TREE_MENU, ID_ARCHIVE_DELETE, "Delete"},
    };
    for (const auto& c : cases) {
        HMENU hMenu = LoadMenuA(BuiltInModule(), MAKEINTRESOURCEA(c.nMenu));
        char szText[64] = {};
        // By command, the lookup also searches submenus, so one call finds an item at any depth;
        // an item not found leaves the buffer empty and the compare fails.
        GetMenuStringA(hMenu, c.nCommand, szText, sizeof szText, MF_BYCOMMAND);
        EXPECT_STREQ(c.pszText, szText) << "command " << c.nCommand;
        DestroyMenu(hMenu);
    }
}

// ---------------------------------------------------------------- dialogs

INT_PTR CALLBACK SilentDialogProc(HWND, UINT, WPARAM, LPARAM)
{
    // Returning FALSE for every message leaves all handling to the dialog manager, so the window
    // holds only what its template builds.
    return FALSE;
}

// A child's id and its lowercased class name; equality needs both, so a control that keeps its id
// but changes kind still fails the comparison.
struct DialogControl {
    int nId;
    std::string strClass;
    bool operator==(const DialogControl& other) const
    {
        return nId == other.nId && strClass == other.strClass;
    }
};

// Direct children only: an IP address control has edit windows of its own.
std::vector<DialogControl> ControlsInCreationOrder(HWND hDlg)
{
    std::vector<DialogControl> controls;
    // Walks siblings from the top of the z-order, which for a freshly built dialog is the order
    // the template lists its controls.
    for (HWND hChild = GetWindow(hDlg, GW_CHILD); hChild; hChild = GetWindow(hChild, GW_HWNDNEXT)) {
        char szClass[64] = {};
        GetClassNameA(hChild, szClass, sizeof szClass);
        // Class names are registered in mixed case, such as Edit or SysIPAddress32, so they are
        // lowered to compare with the lowercase expectations.
        CharLowerA(szClass);
        controls.push_back({GetDlgCtrlID(hChild), szClass});
    }
    return controls;
}

HWND OpenDialog(HMODULE hModule, UINT nDialog)
{
    // Modeless creation with no owner; the caller destroys the window. A null result means the
    // template is absent or a control's class is not registered.
    return CreateDialogParamW(hModule, MAKEINTRESOURCEW(nDialog), nullptr, SilentDialogProc, 0);
}

TEST_F(ResourceLayout, DialogsOfEveryLanguageHaveTheirSizeAndControls)
{
    const struct { UINT nDialog; int cx, cy; std::vector<int> controlIds; } cases[] = {
        {IDD_ABOUTBOX, 235, 190, {kStatic, kStatic, kStatic, IDOK}},
        {IDD_PROGRES, 95, 20, {IDC_PROGRESS}},
        {IDD_PROGRES_LONG, 357, 100, {IDC_PROGRESS}},
        {IDD_PASSWORD, 131, 70, {kStatic, IDC_PASSWORD, IDOK, IDCANCEL}},
        {IDD_CHANGE_IP, 198, 226,
         {IDC_IP_ADDRESS_LABEL, IDC_IP_ADDRESS, IDC_SUBNET_MASK_LABEL, IDC_SUBNET_MASK,
          IDC_GATEWAY_LABEL, IDC_GATEWAY, IDC_DHCP_LABEL, IDC_DHCP, IDC_RESTART_LABEL, IDC_RESTART,
          IDC_FTP_DATA_PORT_LABEL, IDC_FTP_DATA_PORT, IDC_FTP_COMMAND_PORT_LABEL, IDC_FTP_COMMAND_PORT,
          IDC_WEB_SERVER_PORT_LABEL, IDC_WEB_SERVER_PORT, IDC_MODBUS_TCP_PORT_LABEL,
          IDC_MODBUS_TCP_PORT, IDOK, IDCANCEL}},
    };
    for (const auto& c : cases) {
        std::vector<DialogControl> builtInControls;
        for (HMODULE hModule : Modules()) {
            HWND hDlg = OpenDialog(hModule, c.nDialog);
            ASSERT_NE(nullptr, hDlg) << "dialog " << c.nDialog;
            // The expected size is in dialog units; MapDialogRect converts it with this dialog's
            // own font, so the check holds whatever font each module's template names, e.g. 95 by
            // 20 units must equal the client area in pixels.
            RECT rcUnits = {0, 0, c.cx, c.cy}, rcClient = {};
            MapDialogRect(hDlg, &rcUnits);
            GetClientRect(hDlg, &rcClient);
            EXPECT_EQ(rcUnits.right, rcClient.right) << "dialog " << c.nDialog;
            EXPECT_EQ(rcUnits.bottom, rcClient.bottom) << "dialog " << c.nDialog;

            const std::vector<DialogControl> controls = ControlsInCreationOrder(hDlg);
            std::vector<int> ids;
            for (const auto& control : controls)
                ids.push_back(control.nId);
            EXPECT_EQ(c.controlIds, ids) << "dialog " << c.nDialog;
            // The first pass keeps the built-in controls; the satellite pass must then match them
            // id for id and class for class.
            if (hModule == BuiltInModule()) {
                builtInControls = controls;
            } else {
                EXPECT_TRUE(builtInControls == controls) << "dialog " << c.nDialog;
            }
            DestroyWindow(hDlg);
        }
    }
}

TEST_F(ResourceLayout, DialogControlsHaveTheirKindAndStyle)
{
    const struct { UINT nDialog; int nControl; const char* pszClass; DWORD dwStyle; } cases[] = {
        {IDD_PROGRES, IDC_PROGRESS, "msctls_progress32", PBS_SMOOTH},
        {IDD_PROGRES_LONG, IDC_PROGRESS, "msctls_progress32", 0},
        {IDD_PASSWORD, IDC_PASSWORD, "edit", ES_PASSWORD | ES_AUTOHSCROLL},
        {IDD_CHANGE_IP, IDC_IP_ADDRESS, "sysipaddress32", WS_TABSTOP},
        {IDD_CHANGE_IP, IDC_SUBNET_MASK, "sysipaddress32", WS_TABSTOP},
        {IDD_CHANGE_IP, IDC_GATEWAY, "sysipaddress32", WS_TABSTOP},
        {IDD_CHANGE_IP, IDC_DHCP, "button", BS_AUTOCHECKBOX},
        {IDD_CHANGE_IP, IDC_RESTART, "button", BS_AUTOCHECKBOX},
        {IDD_CHANGE_IP, IDC_IP_ADDRESS_LABEL, "static", SS_RIGHT},
        {IDD_CHANGE_IP, IDC_FTP_DATA_PORT, "edit", ES_NUMBER},
        {IDD_CHANGE_IP, IDC_FTP_COMMAND_PORT, "edit", ES_NUMBER},
        {IDD_CHANGE_IP, IDC_WEB_SERVER_PORT, "edit", ES_NUMBER},
        {IDD_CHANGE_IP, IDC_MODBUS_TCP_PORT, "edit", ES_NUMBER},
        {IDD_ABOUTBOX, IDOK, "button", BS_DEFPUSHBUTTON},
    };
    for (HMODULE hModule : Modules())
        for (const auto& c : cases) {
            HWND hDlg = OpenDialog(hModule, c.nDialog);
            // A missing id stops the test here; a dialog that failed to open also surfaces here,
            // as a missing control.
            HWND hControl = GetDlgItem(hDlg, c.nControl);
            ASSERT_NE(nullptr, hControl) << "control " << c.nControl;
            char szClass[64] = {};
            GetClassNameA(hControl, szClass, sizeof szClass);
            CharLowerA(szClass);
            EXPECT_STREQ(c.pszClass, szClass) << "control " << c.nControl;
            const DWORD dwStyle = static_cast<DWORD>(GetWindowLongPtrA(hControl, GWL_STYLE));
            // Only the listed bits must be set and others are free; a zero mask, as for the long
            // progress bar, checks the class alone.
            EXPECT_EQ(c.dwStyle, dwStyle & c.dwStyle) << "control " << c.nControl;
            DestroyWindow(hDlg);
        }
}

TEST_F(ResourceLayout, BuiltInDialogsCarryTheirCaptions)
{
    // An empty caption with a zero frame means the progress dialogs are built without a title bar.
    const struct { UINT nDialog; const char* pszCaption; DWORD dwFrame; } cases[] = {
        {IDD_ABOUTBOX, "About KT47Config", WS_CAPTION},
        {IDD_PASSWORD, "Password", WS_CAPTION},
        {IDD_CHANGE_IP, "Change IP", WS_CAPTION},
        {IDD_PROGRES, "", 0},
        {IDD_PROGRES_LONG, "", 0},
    };
    for (const auto& c : cases) {
        HWND hDlg = OpenDialog(BuiltInModule(), c.nDialog);
        char szCaption[64] = {};
        GetWindowTextA(hDlg, szCaption, sizeof szCaption);
        EXPECT_STREQ(c.pszCaption, szCaption);
        const DWORD dwStyle = static_cast<DWORD>(GetWindowLongPtrA(hDlg, GWL_STYLE));
        // WS_CAPTION spans two bits, border and dialog frame, so the masked style must equal the
        // expectation in both.
        EXPECT_EQ(c.dwFrame, dwStyle & WS_CAPTION) << "dialog " << c.nDialog;
        // The About box closes only by its OK button.
        if (c.nDialog == IDD_ABOUTBOX) {
            EXPECT_EQ(0u, dwStyle & WS_SYSMENU);
        }
        DestroyWindow(hDlg);
    }
}

// ---------------------------------------------------------------- accelerators

TEST_F(ResourceLayout, AcceleratorsGiveTheFrameItsEditAndPaneKeys)
{
    using Key = std::tuple<int, int, int>;   // modifiers, key, command
    // A set ignores order and merges equal entries, so the count check below is what catches an
    // entry repeated in the table.
    const std::set<Key> expected = {
        {FCONTROL, 'C', kEditCopy},       {FCONTROL, VK_INSERT, kEditCopy},
        {FCONTROL, 'V', kEditPaste},      {FSHIFT, VK_INSERT, kEditPaste},
        {FCONTROL, 'X', kEditCut},        {FSHIFT, VK_DELETE, kEditCut},
        {FCONTROL, 'Z', kEditUndo},       {FALT, VK_BACK, kEditUndo},
        {0, VK_F6, kNextPane},            {FSHIFT, VK_F6, kPrevPane},
    };
    for (HMODULE hModule : Modules()) {
        HACCEL hAccel = LoadAcceleratorsW(hModule, MAKEINTRESOURCEW(IDR_MAINFRAME));
        ASSERT_NE(nullptr, hAccel);
        ACCEL entries[32] = {};
        // At most 32 entries are copied and the number copied is returned; a larger table would be
        // cut short, and the count check then fails.
        const int nCount = CopyAcceleratorTableW(hAccel, entries, 32);
        std::set<Key> loaded;
        for (int i = 0; i < nCount; ++i) {
            // Every entry must be a virtual key, so 'C' names the key and not a typed character;
            // the flag is then left out of the stored modifiers.
            EXPECT_TRUE(entries[i].fVirt & FVIRTKEY);
            loaded.insert({entries[i].fVirt & (FCONTROL | FSHIFT | FALT), entries[i].key, entries[i].cmd});
        }
        EXPECT_EQ(expected, loaded);
        // Ten entries for ten distinct keys, so none is duplicated.
        EXPECT_EQ(10, nCount);
        DestroyAcceleratorTable(hAccel);
    }
}

// ---------------------------------------------------------------- images

const COLORREF kTransparent = RGB(192, 192, 192);

// Pixels in row order; At(x, y) reads index y*nWidth + x, e.g. (3, 2) in a 16-wide image is index
// 35, and coordinates must lie inside the image.
struct Pixels {
    int nWidth = 0, nHeight = 0;
    std::vector<COLORREF> colours;   // top row first
    COLORREF At(int x, int y) const { return colours[static_cast<size_t>(y * nWidth + x)]; }
};

Pixels ReadBitmap(HMODULE hModule, UINT nBitmap)
{
    Pixels pixels;
    HBITMAP hBitmap = LoadBitmapW(hModule, MAKEINTRESOURCEW(nBitmap));
    // An unloadable bitmap leaves the width at zero, which the caller's ASSERT_GT reports.
    if (!hBitmap)
        return pixels;
    BITMAP bm = {};
    GetObjectW(hBitmap, sizeof bm, &bm);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = bm.bmWidth;
    // A negative height asks GetDIBits for a top-down image, matching the order Pixels expects.
    bmi.bmiHeader.biHeight = -bm.bmHeight;   // top row first
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    // At 32 bits each pixel is one DWORD and rows need no padding, so width times height entries
    // hold the whole image.
    std::vector<DWORD> raw(static_cast<size_t>(bm.bmWidth * bm.bmHeight));
    HDC hDC = GetDC(nullptr);
    GetDIBits(hDC, hBitmap, 0, bm.bmHeight, raw.data(), &bmi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, hDC);
    // The bitmap is freed here; only the copied pixels leave the function.
    DeleteObject(hBitmap);
    pixels.nWidth = bm.bmWidth;
    pixels.nHeight = bm.bmHeight;
    // A 32-bit DIB pixel is 0x00RRGGBB.
    for (DWORD dwPixel : raw)
        pixels.colours.push_back(RGB((dwPixel >> 16) & 0xFF, (dwPixel >> 8) & 0xFF, dwPixel & 0xFF));
    return pixels;
}

TEST_F(ResourceLayout, ButtonBitmapsPointTheirWayOverTheTransparentKey)
{
    // An arrow has more of itself on the side of its head.
    enum Lean { Left, Right, Either };
    const struct { UINT nBitmap; Lean lean; } cases[] = {
        {IDB_ARROW_LEFT, Left}, {IDB_ARROW_RIGHT, Right}, {IDB_FOLDER_OPEN, Either},
    };
    for (HMODULE hModule : Modules())
        for (const auto& c : cases) {
            const Pixels pixels = ReadBitmap(hModule, c.nBitmap);
            ASSERT_GT(pixels.nWidth, 0) << "bitmap " << c.nBitmap;
            const int w = pixels.nWidth, h = pixels.nHeight;
            // Opposite corners must both hold the key colour.
            EXPECT_EQ(kTransparent, pixels.At(0, 0)) << "bitmap " << c.nBitmap;
            EXPECT_EQ(kTransparent, pixels.At(w - 1, h - 1)) << "bitmap " << c.nBitmap;
            // Columns left of w/2 count as left, so with an odd width the middle column counts
            // right: for w = 15, x 0 to 6 is left and 7 to 14 is right.
            int nLeft = 0, nRight = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (pixels.At(x, y) != kTransparent)
                        ++(x < w / 2 ? nLeft : nRight);
            // More than a quarter of the pixels must be drawn, e.g. over 64 of a 16 by 16 image,
            // so a near-empty picture fails even with its lean right.
            EXPECT_GT(nLeft + nRight, w * h / 4) << "bitmap " << c.nBitmap;
            if (c.lean == Left) {
                EXPECT_GT(nLeft, nRight) << "bitmap " << c.nBitmap;
            }
            if (c.lean == Right) {
                EXPECT_GT(nRight, nLeft) << "bitmap " << c.nBitmap;
            }
        }
}

TEST_F(ResourceLayout, FrameIconComesInBothSizes)
{
    for (HMODULE hModule : Modules())
        for (int nSize : {16, 32}) {
            HICON hIcon = static_cast<HICON>(
                LoadImageW(hModule, MAKEINTRESOURCEW(IDI_MAINFRAME), IMAGE_ICON, nSize, nSize, 0));
            ASSERT_NE(nullptr, hIcon) << nSize;
            ICONINFO info = {};
            ASSERT_TRUE(GetIconInfo(hIcon, &info));
            BITMAP bm = {};
            // GetIconInfo hands back its own colour and mask bitmaps, which the caller must
            // delete, hence the two DeleteObject calls.
            GetObjectW(info.hbmColor, sizeof bm, &bm);
            EXPECT_EQ(nSize, bm.bmWidth);
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
            DestroyIcon(hIcon);
        }
}

// ---------------------------------------------------------------- languages

TEST_F(ResourceLayout, VersionTranslationsNameTheLanguageOfEachModule)
{
    // Reads the first translation entry of each file's version resource; a file without one yields
    // zeros and fails these checks.
    const FileTranslation own = ReadFirstTranslation(ProgramPath());
    EXPECT_EQ(0x0409, own.wLanguage);
    const FileTranslation polish = ReadFirstTranslation(PolishLibraryPath());
    EXPECT_EQ(0x0415, polish.wLanguage);
    EXPECT_EQ(1250, polish.wCodePage);
}

TEST_F(ResourceLayout, SatelliteIsFoundBesideTheProgramByTheListingPattern)
{
    std::string strPattern = ProgramPath();
    strPattern.erase(strPattern.rfind('.'));
    strPattern += "???.dll";
    WIN32_FIND_DATAA found = {};
    HANDLE hFind = FindFirstFileA(strPattern.c_str(), &found);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFind);
    std::set<std::string> names;
    do
        names.insert(found.cFileName);
    while (FindNextFileA(hFind, &found));
    FindClose(hFind);
    // The expected name is the file part of the load path, so the listing and the loader must
    // point at one file.
    const std::string strExpected = PolishLibraryPath().substr(PolishLibraryPath().rfind('\\') + 1);
    EXPECT_EQ(1u, names.count(strExpected)) << strExpected;
}

} // namespace
