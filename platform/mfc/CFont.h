/*
 * Declares a font wrapper over CGdiObject. CreateFont makes a GDI font and attaches it; the
 * conversion operator and GetLogFont read it back.
 */
#pragma once
#include "platform/mfc/CGdiObject.h"

class CFont : public CGdiObject
{
public:
    CFont() = default;

    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, LPCSTR lpszFacename)
    {
        /* If ::CreateFontA fails, Attach receives a null handle and its result is returned. */
        return Attach(::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline,
                                    cStrikeOut, nCharSet, nOutPrecision, nClipPrecision, nQuality,
                                    nPitchAndFamily, lpszFacename));
    }
    /* Asks for exactly one LOGFONTA's worth of data about the attached font. */
    int GetLogFont(LOGFONTA* pLogFont) const { return GetObject(sizeof(LOGFONTA), pLogFont); }
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }

    static CFont* FromHandle(HFONT hFont);
};
