/*
 * Names a CArray of CString elements passed by const reference; it adds no members.
 */
#pragma once
#include "platform/mfc/CArray.h"
#include "platform/mfc/CString.h"

class CStringArray : public CArray<CString, const CString&>
{
};
