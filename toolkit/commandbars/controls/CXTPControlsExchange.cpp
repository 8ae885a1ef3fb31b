// The persisted controls of a collection: each control under its class, then
// the original controls the user's changes are measured against.
#include "CXTPControls.h"

#include <memory>

#include "CArchiveException.h"
#include "CXTPBarsExchangeParams.h"
#include "CXTPControl.h"
#include "CXTPPropExchangeEnumerator.h"
#include "CXTPPropExchangeSection.h"
#include "PropExchangeHelpers.h"

void CXTPControls::DoPropExchange(CXTPPropExchange* pPX)
{
    // The enumerator is owned here and is freed both on return and when an exception passes
    // through.
    std::unique_ptr<CXTPPropExchangeEnumerator> pEnum(pPX->GetEnumerator(L"Control"));
    if (pPX->IsStoring()) {
        // Only non-temporary controls are counted, so the announced count matches the sections
        // written: 5 controls with 2 temporary give 3.
        DWORD nCount = 0;
        for (int i = 0; i < GetCount(); ++i)
            nCount += m_arrControls[i]->IsTemporary() ? 0 : 1;
        ULONG_PTR pos = pEnum->GetPosition(nCount, FALSE);
        for (int i = 0; i < GetCount() && pos; ++i) {
            CXTPControl* pControl = m_arrControls[i];
            if (pControl->IsTemporary())
                continue;
            CXTPPropExchangeSection pSection(pEnum->GetNext(pos));
            CObject* pObject = pControl;
            // The runtime class is written with each control, so loading can create the right
            // derived class before its properties are read.
            pSection->ExchangeObjectInstance(&pObject, RUNTIME_CLASS(CXTPControl));
            pControl->DoPropExchange(pSection.get());
        }
        const auto* pParams = static_cast<const CXTPBarsExchangeParams*>(pPX->m_pParameters);
        // Originals are written only when they exist and the exchange parameters ask for them; a
        // null m_pParameters gives FALSE.
        BOOL bOriginal = m_pOriginalControls != nullptr && pParams != nullptr && pParams->bSaveOriginalControls;
        PX_Bool(pPX, L"OriginalControls", bOriginal, FALSE);
        if (bOriginal) {
            CXTPPropExchangeSection pSection(pPX->GetSection(L"OriginalControls"));
            m_pOriginalControls->DoPropExchange(pSection.get());
        }
        // The CustomizedControls flag is always written as FALSE, so readers find the key and skip
        // that section.
        BOOL bCustomized = FALSE;
        PX_Bool(pPX, L"CustomizedControls", bCustomized, FALSE);
        return;
    }

    ULONG_PTR pos = pEnum->GetPosition(0, FALSE);
    PX_CheckCount(pPX, pEnum->GetCount());
    // The current controls are dropped only after the stored count has passed PX_CheckCount.
    RemoveAll();
    while (pos) {
        CXTPPropExchangeSection pSection(pEnum->GetNext(pos));
        CObject* pObject = nullptr;
        // A class that cannot be created throws, leaving the controls loaded so far in the
        // collection.
        if (!pSection->ExchangeObjectInstance(&pObject, RUNTIME_CLASS(CXTPControl)))
            AfxThrowArchiveException(CArchiveException::badClass);
        auto* pControl = static_cast<CXTPControl*>(pObject);
        // In the collection before it loads, so a failure releases it with the others.
        m_arrControls.Add(pControl);
        pControl->DoPropExchange(pSection.get());
    }
    // The indexes are refreshed once, after every control is in place.
    RefreshIndexes();
    // Layouts of schema 2 or lower end after the controls, with neither flag stored.
    if (pPX->m_nSchema <= 2)
        return;
    BOOL bOriginal = FALSE;
    PX_Bool(pPX, L"OriginalControls", bOriginal, FALSE);
    if (bOriginal) {
        ClearOriginalControls();
        auto* pOriginal = new CXTPControls();
        pOriginal->m_pCommandBars = GetCommandBars();
        // The new set is held by this collection before it loads, and its command bars are set
        // first.
        m_pOriginalControls = pOriginal;
        CXTPPropExchangeSection pSection(pPX->GetSection(L"OriginalControls"));
        pOriginal->DoPropExchange(pSection.get());
    }
    BOOL bCustomized = FALSE;
    PX_Bool(pPX, L"CustomizedControls", bCustomized, FALSE);
    if (bCustomized) {
        // Kept by older writers only; read past and dropped.
        auto* pSkipped = new CXTPControls();
        CXTPPropExchangeSection pSection(pPX->GetSection(L"CustomizedControls"));
        // The skipped set is released whether its loading succeeds or throws, and the exception
        // then goes on to the caller.
        try {
            pSkipped->DoPropExchange(pSection.get());
        } catch (...) {
            pSkipped->InternalRelease();
            throw;
        }
        pSkipped->InternalRelease();
    }
}
