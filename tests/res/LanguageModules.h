#pragma once
#include <windows.h>
#include <string>

// The two resource modules every test compares: the program's own (built-in
// English) and the Polish satellite, found by the same rules as the language
// choice uses: the name for loading, the version translation for listing.
HMODULE BuiltInModule();
HMODULE PolishModule();
std::string PolishLibraryPath();

struct FileTranslation {
    WORD wLanguage = 0;
    WORD wCodePage = 0;
};
// First entry of "\VarFileInfo\Translation"; zeros when the file has none.
FileTranslation ReadFirstTranslation(const std::string& strPath);

std::string ProgramPath();
