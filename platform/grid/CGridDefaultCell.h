#pragma once
#include "platform/grid/CGridCell.h"

// Holds what a cell draws with when it sets nothing of its own.
class CGridDefaultCell : public CGridCell
{
public:
    CGridDefaultCell();
};
