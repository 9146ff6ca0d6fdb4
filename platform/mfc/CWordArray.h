/*
 * An array of WORD values built on CArray, each passed and stored by value.
 */
#pragma once
#include "platform/mfc/CArray.h"
#include <windows.h>

class CWordArray : public CArray<WORD, WORD>
{
};
