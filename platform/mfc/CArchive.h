#pragma once
#include <windows.h>

// The program's document stores nothing; the archive carries no data.
class CArchive
{
public:
    enum Mode { store = 0, load = 1 };
    explicit CArchive(Mode) {}
};
