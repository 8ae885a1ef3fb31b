/*
 * Typed helpers that turn each value into one ExchangeProp, ExchangeBlob or ExchangeRuntimeClass
 * call with a type code and a pointer to the default, or null when there is none. PX_Object lets
 * an object serialize itself through an archive taken from the exchange. PX_CheckCount checks
 * counts read from an archive.
 */
#include "PropExchangeHelpers.h"

#include "CArchive.h"
#include "CArchiveException.h"
#include "COleException.h"
#include "CXTPPropExchangeArchive.h"
#include "CRect.h"
#include "CSize.h"

BOOL PX_Int(CXTPPropExchange* pPX, LPCTSTR pszPropName, int& nValue, int nDefault)
{
    return pPX->ExchangeProp(pszPropName, xtpPropI4, &nValue, &nDefault);
}

BOOL PX_Int(CXTPPropExchange* pPX, LPCTSTR pszPropName, int& nValue)
{
    return pPX->ExchangeProp(pszPropName, xtpPropI4, &nValue, nullptr);
}

BOOL PX_DWord(CXTPPropExchange* pPX, LPCTSTR pszPropName, DWORD& dwValue, DWORD dwDefault)
{
    static_assert(sizeof(DWORD) == sizeof(int), "a flags word is stored as a 32-bit integer");
    // The DWORD's four bytes are exchanged as a signed 32-bit integer, so a value with the top bit
    // set reads back with the same bits.
    return pPX->ExchangeProp(pszPropName, xtpPropI4, &dwValue, &dwDefault);
}

BOOL PX_Bool(CXTPPropExchange* pPX, LPCTSTR pszPropName, BOOL& bValue, BOOL bDefault)
{
    return pPX->ExchangeProp(pszPropName, xtpPropBool, &bValue, &bDefault);
}

BOOL PX_String(CXTPPropExchange* pPX, LPCTSTR pszPropName, CString& strValue, LPCTSTR pszDefault)
{
    // The default is handed on as the string pointer itself, not as a CString.
    return pPX->ExchangeProp(pszPropName, xtpPropString, &strValue, pszDefault);
}

BOOL PX_String(CXTPPropExchange* pPX, LPCTSTR pszPropName, CString& strValue)
{
    return pPX->ExchangeProp(pszPropName, xtpPropString, &strValue, nullptr);
}

BOOL PX_Size(CXTPPropExchange* pPX, LPCTSTR pszPropName, CSize& szValue, CSize szDefault)
{
    return pPX->ExchangeProp(pszPropName, xtpPropSize, &szValue, &szDefault);
}

BOOL PX_Rect(CXTPPropExchange* pPX, LPCTSTR pszPropName, CRect& rcValue, CRect rcDefault)
{
    return pPX->ExchangeProp(pszPropName, xtpPropRect, &rcValue, &rcDefault);
}

BOOL PX_Blob(CXTPPropExchange* pPX, LPCTSTR pszPropName, BYTE*& pData, DWORD& nBytes)
{
    return pPX->ExchangeBlob(pszPropName, &pData, &nBytes);
}

BOOL PX_RuntimeClass(CXTPPropExchange* pPX, LPCTSTR pszPropName, CRuntimeClass*& pClass, CRuntimeClass* pDefaultClass)
{
    return pPX->ExchangeRuntimeClass(pszPropName, &pClass, pDefaultClass);
}

BOOL PX_Object(CXTPPropExchange* pPX, LPCTSTR pszPropName, CObject* pObject)
{
    CArchive* pArchive = pPX->GetArchive(pszPropName);
    if (!pArchive)
        return FALSE;
    BOOL bResult = TRUE;
    // Archive and OLE exceptions are caught and deleted, and the archive is released in both cases
    // before the result returns.
    try
    {
        pObject->Serialize(*pArchive);
    }
    catch (COleException* e)
    {
        e->Delete();
        bResult = FALSE;
    }
    catch (CArchiveException* e)
    {
        e->Delete();
        bResult = FALSE;
    }
    pPX->ReleaseArchive(pszPropName, pArchive);
    return bResult;
}

void PX_CheckCount(CXTPPropExchange* pPX, ULONGLONG nCount)
{
    // Only a loading archive exchange knows how many bytes remain; stores and other exchanges
    // accept every count.
    if (!pPX->IsLoading() || !pPX->IsKindOf(RUNTIME_CLASS(CXTPPropExchangeArchive)))
        return;
    CArchive* pArchive = pPX->GetArchive(nullptr);
    // A count of 500 with 200 bytes left throws at once, before the caller allocates or loops over
    // 500 items.
    if (pArchive != nullptr && nCount > pArchive->GetBytesLeft())
        AfxThrowArchiveException(CArchiveException::endOfFile);
}
