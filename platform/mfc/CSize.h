/*
 * A SIZE built from two extents or copied from a SIZE; it has no default constructor.
 */
#pragma once
#include <windows.h>

class CSize : public SIZE
{
public:
    CSize(int nX, int nY) { cx = nX; cy = nY; }
    CSize(SIZE size) { cx = size.cx; cy = size.cy; }
};
