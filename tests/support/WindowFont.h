#pragma once
#include <windows.h>

// The font a window draws its text with, as it was made; zeros when it has none.
inline LOGFONTA WindowFont(HWND hWnd)
{
    LOGFONTA font = {};
    const HFONT hFont = reinterpret_cast<HFONT>(::SendMessageA(hWnd, WM_GETFONT, 0, 0));
    if (hFont)
        ::GetObjectA(hFont, sizeof font, &font);
    return font;
}

// The title grids' font: bold Tahoma of height 13, central European, pitch and family 16.
inline bool IsTitleFont(const LOGFONTA& font)
{
    return lstrcmpA(font.lfFaceName, "Tahoma") == 0 && font.lfHeight == 13 && font.lfWeight == FW_BOLD
        && font.lfCharSet == EASTEUROPE_CHARSET && font.lfPitchAndFamily == 16;
}
