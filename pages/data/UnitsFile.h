#pragma once
#include "comm/CCommonWnds.h"
#include "platform/mfc/CString.h"

// Reads a units file: the root element's child elements in document order are
// unit codes 0, 1, 2, ...; each gives the characters of its val1 and val2
// code points. At most nCapacity entries are stored. Returns the number of
// entries stored, or -1 when the file was not read, the table then unchanged.
int ReadUnitsFile(LPCSTR pszPath, const CCommonWnds& common, CString* pastrUnitTexts, int nCapacity);
