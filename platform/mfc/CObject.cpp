/*
 * The root's record has no creator and no base, so every IsKindOf walk ends here.
 */
#include "platform/mfc/CObject.h"

const CRuntimeClass CObject::classCObject = {nullptr, nullptr};

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return RUNTIME_CLASS(CObject);
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}
