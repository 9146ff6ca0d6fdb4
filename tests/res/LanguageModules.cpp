/*
 * Finds the two resource modules the tests compare: the running program and a satellite DLL. The
 * satellite's name is the program path without its extension, plus the locale's abbreviated
 * language name for Polish, plus ".dll"; it is loaded once and kept. ReadFirstTranslation reads a
 * file's version resource and returns its first language and code-page pair, or zeros when any
 * step fails.
 */
#include "LanguageModules.h"

std::string ProgramPath()
{
    char szPath[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    return szPath;
}

std::string PolishLibraryPath()
{
    std::string strPath = ProgramPath();
    // Only a dot after the last backslash is cut, so a dotted folder stays whole: C:\a.b\prog.exe
    // becomes C:\a.b\prog, while C:\a.b\prog is left as it is.
    const size_t nDot = strPath.rfind('.');
    if (nDot != std::string::npos && strPath.find('\\', nDot) == std::string::npos)
        strPath.erase(nDot);
    // Four bytes hold a three-letter abbreviation and its terminator.
    char szAbbrev[4] = {};
    GetLocaleInfoA(MAKELCID(MAKELANGID(LANG_POLISH, SUBLANG_DEFAULT), SORT_DEFAULT),
                   LOCALE_SABBREVLANGNAME, szAbbrev, sizeof szAbbrev);
    return strPath + szAbbrev + ".dll";
}

HMODULE BuiltInModule()
{
    return GetModuleHandleA(nullptr);
}

HMODULE PolishModule()
{
    // Loaded once and kept for the whole run, as the program keeps its language.
    static const HMODULE hModule = LoadLibraryA(PolishLibraryPath().c_str());
    return hModule;
}

FileTranslation ReadFirstTranslation(const std::string& strPath)
{
    FileTranslation result;
    DWORD dwHandle = 0;
    const DWORD dwSize = GetFileVersionInfoSizeA(strPath.c_str(), &dwHandle);
    if (dwSize == 0)
        return result;
    std::string block(dwSize, '\0');
    if (!GetFileVersionInfoA(strPath.c_str(), 0, dwSize, &block[0]))
        return result;
    WORD* pTranslation = nullptr;
    UINT nLength = 0;
    if (VerQueryValueA(block.data(), "\\VarFileInfo\\Translation",
                       reinterpret_cast<void**>(&pTranslation), &nLength) &&
        nLength >= 2 * sizeof(WORD)) {
        result.wLanguage = pTranslation[0];
        result.wCodePage = pTranslation[1];
    }
    return result;
}
