/*
 * Implements COleVariant as a VARIANT that owns its contents. Constructors start from VariantInit
 * and then set the type and value; assignments clear or replace the old contents first; moves hand
 * over contents through Attach without copying. CheckResult turns failed HRESULTs from the
 * automation calls into COleException. The archive operators write a WORD kind, then either a
 * CString (for texts) or the raw value bytes whose count ArchivedValueSize gives, and read them
 * back the same way.
 */
#include "COleVariant.h"

#include <cstring>

#include "CArchive.h"
#include "CArchiveException.h"
#include "COleDateTime.h"
#include "COleException.h"

namespace {

void CheckResult(HRESULT hr)
{
    // Only failure codes throw; success codes such as S_FALSE pass.
    if (FAILED(hr))
        AfxThrowOleException(hr);
}

// The bytes of a variant kind whose value lies in the variant as it is; 0 for
// the kinds without a value, -1 for those an archive does not take.
int ArchivedValueSize(VARTYPE vt)
{
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
        return 0;
    case VT_I1:
    case VT_UI1:
        return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
        return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR:
        return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_DATE:
    case VT_CY:
        return 8;
    default:
        // VT_BSTR also lands here, but the archive operators handle it before asking; objects,
        // arrays, decimals and VT_BYREF kinds are refused.
        return -1;
    }
}

} // namespace

COleVariant::COleVariant()
{
    VariantInit(this);
}

COleVariant::COleVariant(const VARIANT& varSrc)
{
    // VariantCopy clears its destination before copying, so the destination must be a valid,
    // initialised variant.
    VariantInit(this);
    CheckResult(VariantCopy(this, const_cast<VARIANT*>(&varSrc)));
}

COleVariant::COleVariant(const COleVariant& varSrc) : COleVariant(static_cast<const VARIANT&>(varSrc))
{
}

COleVariant::COleVariant(COleVariant&& varSrc) noexcept
{
    VariantInit(this);
    Attach(varSrc);
}

COleVariant::COleVariant(LPCTSTR lpszSrc)
{
    VariantInit(this);
    // A null pointer gives length 0 and so an empty text.
    SetText(lpszSrc, lpszSrc ? static_cast<UINT>(wcslen(lpszSrc)) : 0);
}

COleVariant::COleVariant(const CString& strSrc)
{
    VariantInit(this);
    // The explicit length keeps any embedded zeros of the CString.
    SetText(strSrc.GetString(), static_cast<UINT>(strSrc.GetLength()));
}

COleVariant::COleVariant(long lSrc, VARTYPE vtSrc)
{
    VariantInit(this);
    if (vtSrc == VT_BOOL) {
        vt = VT_BOOL;
        // Any nonzero value, such as 5, becomes VARIANT_TRUE.
        boolVal = lSrc ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (vtSrc == VT_ERROR) {
        vt = VT_ERROR;
        scode = lSrc;
    } else {
        vt = VT_I4;
        lVal = lSrc;
    }
}

COleVariant::COleVariant(int nSrc, VARTYPE vtSrc) : COleVariant(static_cast<long>(nSrc), vtSrc)
{
}

COleVariant::COleVariant(short nSrc, VARTYPE vtSrc)
{
    VariantInit(this);
    if (vtSrc == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = nSrc ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        vt = VT_I2;
        iVal = nSrc;
    }
}

COleVariant::COleVariant(BYTE nSrc)
{
    VariantInit(this);
    vt = VT_UI1;
    bVal = nSrc;
}

COleVariant::COleVariant(double dblSrc)
{
    VariantInit(this);
    vt = VT_R8;
    dblVal = dblSrc;
}

COleVariant::COleVariant(float fltSrc)
{
    VariantInit(this);
    vt = VT_R4;
    fltVal = fltSrc;
}

COleVariant::COleVariant(const COleDateTime& dateSrc)
{
    VariantInit(this);
    vt = VT_DATE;
    date = dateSrc.m_dt;
}

COleVariant::~COleVariant()
{
    VariantClear(this);
}

void COleVariant::SetText(const wchar_t* text, UINT length)
{
    // Only constructors call this, right after VariantInit, so there are no old contents to free.
    // On allocation failure it throws before vt is set, leaving VT_EMPTY.
    BSTR copy = SysAllocStringLen(text ? text : L"", length);
    if (!copy)
        AfxThrowOleException(E_OUTOFMEMORY);
    vt = VT_BSTR;
    bstrVal = copy;
}

COleVariant& COleVariant::operator=(const VARIANT& varSrc)
{
    // Self-assignment is skipped; otherwise VariantCopy frees the old contents and deep-copies,
    // throwing on failure.
    if (&varSrc != this)
        CheckResult(VariantCopy(this, const_cast<VARIANT*>(&varSrc)));
    return *this;
}

COleVariant& COleVariant::operator=(const COleVariant& varSrc)
{
    return *this = static_cast<const VARIANT&>(varSrc);
}

COleVariant& COleVariant::operator=(COleVariant&& varSrc) noexcept
{
    if (&varSrc != this)
        Attach(varSrc);
    return *this;
}

COleVariant& COleVariant::operator=(LPCTSTR lpszSrc)
{
    // The text is built in a temporary and moved in, so a failed allocation throws before this
    // variant changes.
    COleVariant text(lpszSrc);
    return *this = std::move(text);
}

COleVariant& COleVariant::operator=(const CString& strSrc)
{
    COleVariant text(strSrc);
    return *this = std::move(text);
}

COleVariant& COleVariant::operator=(long lSrc)
{
    // VT_BOOL and VT_ERROR keep their type: a VT_BOOL variant assigned 0 becomes VARIANT_FALSE and
    // stays VT_BOOL.
    if (vt == VT_BOOL) {
        boolVal = lSrc ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (vt == VT_ERROR) {
        scode = lSrc;
    } else {
        // Clear frees any old contents, such as a BSTR, before the union is overwritten.
        Clear();
        vt = VT_I4;
        lVal = lSrc;
    }
    return *this;
}

COleVariant& COleVariant::operator=(short nSrc)
{
    if (vt == VT_BOOL) {
        boolVal = nSrc ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        Clear();
        vt = VT_I2;
        iVal = nSrc;
    }
    return *this;
}

COleVariant& COleVariant::operator=(BYTE nSrc)
{
    Clear();
    vt = VT_UI1;
    bVal = nSrc;
    return *this;
}

COleVariant& COleVariant::operator=(double dblSrc)
{
    Clear();
    vt = VT_R8;
    dblVal = dblSrc;
    return *this;
}

COleVariant& COleVariant::operator=(float fltSrc)
{
    Clear();
    vt = VT_R4;
    fltVal = fltSrc;
    return *this;
}

COleVariant& COleVariant::operator=(const COleDateTime& dateSrc)
{
    Clear();
    vt = VT_DATE;
    date = dateSrc.m_dt;
    return *this;
}

bool COleVariant::operator==(const VARIANT& other) const
{
    if (vt != other.vt)
        return false;
    // References are compared by pointer: two VT_BYREF | VT_I4 variants pointing at different
    // longs with the same value are unequal.
    if (vt & VT_BYREF)
        return byref == other.byref;
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
        return true;
    case VT_BSTR: {
        // Comparing byte lengths and then memcmp makes the match exact and case-sensitive, and
        // embedded zeros count; a null BSTR has byte length 0.
        const UINT bytes = SysStringByteLen(bstrVal);
        return bytes == SysStringByteLen(other.bstrVal) && std::memcmp(bstrVal, other.bstrVal, bytes) == 0;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN:
        return punkVal == other.punkVal;
    case VT_BOOL: return boolVal == other.boolVal;
    case VT_ERROR: return scode == other.scode;
    case VT_I1: return cVal == other.cVal;
    case VT_UI1: return bVal == other.bVal;
    case VT_I2: return iVal == other.iVal;
    case VT_UI2: return uiVal == other.uiVal;
    case VT_I4:
    case VT_INT: return lVal == other.lVal;
    case VT_UI4:
    case VT_UINT: return ulVal == other.ulVal;
    case VT_I8: return llVal == other.llVal;
    case VT_UI8: return ullVal == other.ullVal;
    // Plain floating comparison, so a NaN value never equals anything, itself included.
    case VT_R4: return fltVal == other.fltVal;
    case VT_R8: return dblVal == other.dblVal;
    case VT_DATE: return date == other.date;
    case VT_CY: return cyVal.int64 == other.cyVal.int64;
    default:
        // The remaining kinds go to VarCmp with the user's locale; any answer other than
        // VARCMP_EQ, a failure code included, gives false.
        return VarCmp(const_cast<COleVariant*>(this), const_cast<VARIANT*>(&other), LOCALE_USER_DEFAULT, 0) ==
               VARCMP_EQ;
    }
}

void COleVariant::Clear()
{
    VariantClear(this);
}

void COleVariant::ChangeType(VARTYPE vartype, LPVARIANT pSrc)
{
    if (!pSrc)
        pSrc = this;
    // Converting this variant to the type it already has does nothing.
    if (pSrc == this && vt == vartype)
        return;
    VARIANT converted;
    VariantInit(&converted);
    // The result goes into a separate variant first, so if the conversion throws this variant is
    // unchanged; pSrc may be this same variant.
    CheckResult(VariantChangeType(&converted, pSrc, 0, vartype));
    VariantClear(this);
    // A shallow copy: this variant now owns what converted held, and converted is not cleared.
    static_cast<VARIANT&>(*this) = converted;
}

void COleVariant::Attach(VARIANT& varSrc)
{
    if (&varSrc == this)
        return;
    // The old contents are freed, then the new ones are taken by a bitwise copy; marking the
    // source VT_EMPTY stops it freeing them again.
    VariantClear(this);
    static_cast<VARIANT&>(*this) = varSrc;
    varSrc.vt = VT_EMPTY;
}

VARIANT COleVariant::Detach()
{
    // The caller gets the contents by bitwise copy, and VT_EMPTY keeps this variant from freeing
    // them.
    VARIANT contents = *this;
    vt = VT_EMPTY;
    return contents;
}

CArchive& operator<<(CArchive& ar, const COleVariant& varSrc)
{
    if (varSrc.vt == VT_BSTR) {
        ar << static_cast<WORD>(VT_BSTR);
        const UINT nLength = varSrc.bstrVal != nullptr ? SysStringLen(varSrc.bstrVal) : 0;
        // A null or empty BSTR is written as an empty CString.
        return ar << CString(nLength > 0 ? varSrc.bstrVal : L"", static_cast<int>(nLength));
    }
    const int nSize = ArchivedValueSize(varSrc.vt);
    // An unstorable kind throws before anything is written, so the archive gets no partial entry.
    if (nSize < 0)
        AfxThrowArchiveException(CArchiveException::genericException);
    ar << static_cast<WORD>(varSrc.vt);
    // The values of these kinds start the variant's value union.
    ar.Write(&varSrc.llVal, static_cast<UINT>(nSize));
    return ar;
}

CArchive& operator>>(CArchive& ar, COleVariant& varSrc)
{
    WORD vt = VT_EMPTY;
    ar >> vt;
    if (vt == VT_BSTR) {
        CString strText;
        ar >> strText;
        // Assigning the CString makes the variant VT_BSTR.
        varSrc = strText;
        return ar;
    }
    const int nSize = ArchivedValueSize(vt);
    if (nSize < 0)
        AfxThrowArchiveException(CArchiveException::genericException);
    VARIANT value;
    VariantInit(&value);
    // The value is read into a local, so a short read throws endOfFile and varSrc keeps its old
    // contents.
    if (nSize > 0 && ar.Read(&value.llVal, static_cast<UINT>(nSize)) != static_cast<UINT>(nSize))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    value.vt = vt;
    varSrc.Clear();
    varSrc.Attach(value);
    return ar;
}
