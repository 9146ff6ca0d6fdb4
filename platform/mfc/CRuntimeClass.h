#pragma once
#include <windows.h>

class CObject;

// What the framework knows of a class at run time: its base, and how to make
// one when it is created by name (documents, frames, views, grid cells).
struct CRuntimeClass
{
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    // Null when the class cannot be created dynamically.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};
