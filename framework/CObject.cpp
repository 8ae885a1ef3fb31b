/*
 * Keeps the registry of run-time class records and answers lookups against it: a class by name, an
 * object made from a name, and derivation checks that follow base links. Records are added by
 * AFX_CLASSINIT objects during static initialisation, so a name lookup sees only classes whose
 * initialisers have run.
 */
#include "CObject.h"

#include <cstring>
#include <vector>

#include "CString.h"

namespace {

// Function-local so that registration from any translation unit's static
// initialisation finds it constructed.
std::vector<const CRuntimeClass*>& Registry()
{
    static std::vector<const CRuntimeClass*> classes;
    return classes;
}

} // namespace

// CObject's record has no creator and no base, so CreateObject on it yields null and every
// IsDerivedFrom walk stops here.
const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr};
static const AFX_CLASSINIT _afx_init_CObject(&CObject::classCObject);

AFX_CLASSINIT::AFX_CLASSINIT(const CRuntimeClass* pNewClass)
{
    Registry().push_back(pNewClass);
}

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // A class counts as derived from itself; example: X with base CObject matches either X or
    // CObject.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == pBaseClass)
            return TRUE;
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (!lpszClassName)
        return nullptr;
    // A linear, case-sensitive search in which the first registered record with the name wins.
    for (const CRuntimeClass* c : Registry())
        if (strcmp(c->m_lpszClassName, lpszClassName) == 0)
            return const_cast<CRuntimeClass*>(c);
    return nullptr;
}

CRuntimeClass* CRuntimeClass::FromName(LPCWSTR lpszClassName)
{
    // The wide name is converted to a narrow string and searched like a narrow one.
    return lpszClassName ? FromName(CStringA(lpszClassName).GetString()) : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    CRuntimeClass* c = FromName(lpszClassName);
    return c ? c->CreateObject() : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCWSTR lpszClassName)
{
    CRuntimeClass* c = FromName(lpszClassName);
    return c ? c->CreateObject() : nullptr;
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return RUNTIME_CLASS(CObject);
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    // The virtual GetRuntimeClass makes the answer follow the object's dynamic type.
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

CObject* AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject)
{
    return pObject != nullptr && pObject->IsKindOf(pClass) ? pObject : nullptr;
}

BOOL CObject::IsSerializable() const
{
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}

void CObject::Serialize(CArchive&)
{
}
