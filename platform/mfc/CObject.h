/*
 * Gives classes run-time records. DECLARE_DYNAMIC adds a static CRuntimeClass that points at the
 * base's record, and a GetRuntimeClass override that returns it, so IsKindOf can climb the chain.
 * The DYNCREATE forms add a static CreateObject that news a default-constructed object, and store
 * it in the record so the class can be made from it.
 */
#pragma once
#include "platform/mfc/CRuntimeClass.h"

// The records are static constants; the cast only lets them pass as the non-const pointers the API
// takes.
#define RUNTIME_CLASS(class_name) (const_cast<CRuntimeClass*>(&class_name::class##class_name))

#define DECLARE_DYNAMIC(class_name) \
public: \
    static const CRuntimeClass class##class_name; \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name) \
    static CObject* CreateObject();

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, pfnNew) \
    const CRuntimeClass class_name::class##class_name = {pfnNew, RUNTIME_CLASS(base_class_name)}; \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name) \
    CObject* class_name::CreateObject() { return new class_name; } \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, class_name::CreateObject)

// Root of the framework's classes: run-time type and a virtual destructor.
class CObject
{
public:
    virtual ~CObject() = default;

    virtual CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;

    static const CRuntimeClass classCObject;

protected:
    // Protected, so a CObject exists only as the base of another class.
    CObject() = default;
};
