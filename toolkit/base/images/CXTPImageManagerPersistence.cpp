// CXTPImageManager's persistence: icon sets through a property exchange, and
// one set through the clipboard as an archive image.
#include <cstring>
#include <memory>

#include "CArchive.h"
#include "CArchiveException.h"
#include "CMemFile.h"
#include "COleDataObject.h"
#include "COleException.h"
#include "CXTPImageManager.h"
#include "CXTPImageManagerIconSet.h"
#include "CXTPPropExchangeArchive.h"
#include "CXTPPropExchangeEnumerator.h"
#include "CXTPPropExchangeSection.h"
#include "PropExchangeHelpers.h"

namespace
{
// Written ahead of every icon set and compared on load; any other string throws badClass before an
// icon is read.
constexpr wchar_t kCheckSum[] = L"CXTPImageManagerIcons";

using Section = CXTPPropExchangeSection;

// Icon sets are reference counted, so this holder releases rather than deletes.
struct IconSetRelease
{
    void operator()(CXTPImageManagerIconSet* p) const { p->InternalRelease(); }
};
} // namespace

void CXTPImageManager::ExchangeIconSet(UINT nCommand, CXTPPropExchange* pPX)
{
    // Custom ids given out later never collide with stored ones.
    if (nCommand > m_nCustomID)
        m_nCustomID = nCommand;

    CString strCheckSum(kCheckSum);
    PX_String(pPX, L"CheckSum", strCheckSum, kCheckSum);
    if (pPX->IsLoading() && strCheckSum != kCheckSum)
        AfxThrowArchiveException(CArchiveException::badClass);

    std::unique_ptr<CXTPPropExchangeEnumerator> pEnum(pPX->GetEnumerator(L"Icon"));
    if (pPX->IsStoring())
    {
        // A command without images is stored as an empty set.
        static const CXTPImageManagerIconSet::IconMap noIcons;
        const CXTPImageManagerIconSet* pSet = FindIconSet(nCommand);
        const auto& icons = pSet ? pSet->GetIcons() : noIcons;
        DWORD nCount = 0;
        // Scaled icons are not stored, so they are left out of the count written ahead of the
        // sections.
        for (const auto& [width, pIcon] : icons)
            nCount += pIcon->IsScaled() ? 0 : 1;
        // With compact mode off, the count is exchanged as a "Count" value.
        ULONG_PTR pos = pEnum->GetPosition(nCount, FALSE);
        for (const auto& [width, pIcon] : icons)
        {
            // The same filter as the count, so exactly nCount sections are written.
            if (pIcon->IsScaled() || !pos)
                continue;
            Section pSection(pEnum->GetNext(pos));
            int nWidth = static_cast<int>(width);
            PX_Int(pSection.get(), L"Width", nWidth, 0);
            PX_Object(pSection.get(), L"Data", pIcon);
        }
        return;
    }

    // Loaded whole into a set of its own first: a failure leaves the stored set as it was.
    std::unique_ptr<CXTPImageManagerIconSet, IconSetRelease> pLoaded(new CXTPImageManagerIconSet(nCommand, this));
    ULONG_PTR pos = pEnum->GetPosition(0, FALSE);
    while (pos)
    {
        Section pSection(pEnum->GetNext(pos));
        // A record without a Width value loads as 16 wide.
        int nWidth = 16;
        PX_Int(pSection.get(), L"Width", nWidth, 16);
        auto* pIcon = new CXTPImageManagerIcon(nCommand, nWidth, 15, pLoaded.get());
        // A record that does not load gives no image.
        if (nWidth > 0 && PX_Object(pSection.get(), L"Data", pIcon) && !pIcon->GetIcon().IsEmpty())
            pLoaded->StoreIcon(static_cast<UINT>(nWidth), pIcon);
        else
            pIcon->InternalRelease();
    }
    CXTPImageManagerIconSet* pSet = FindIconSet(nCommand);
    if (!pSet)
        pSet = NewIconSet(nCommand);
    // The old images are cleared and replaced wholesale; the command's set is created first when
    // it did not exist.
    pSet->ClearIcons();
    for (const auto& [width, pIcon] : pLoaded->GetIcons())
    {
        // pLoaded still holds the icon and releases it on leaving scope, so the live set takes its
        // own reference first.
        pIcon->InternalAddRef();
        pSet->StoreIcon(width, pIcon);
    }
}

void CXTPImageManager::DoPropExchange(CXTPPropExchange* pPX)
{
    std::unique_ptr<CXTPPropExchangeEnumerator> pEnum(pPX->GetEnumerator(L"IconSet"));
    if (pPX->IsStoring())
    {
        // Sections are written in map order with each id inside its section.
        ULONG_PTR pos = pEnum->GetPosition(static_cast<DWORD>(m_iconSets.size()), FALSE);
        for (const auto& [id, pSet] : m_iconSets)
        {
            Section pSection(pEnum->GetNext(pos));
            int nID = static_cast<int>(id);
            PX_Int(pSection.get(), L"Id", nID, 0);
            ExchangeIconSet(id, pSection.get());
        }
        return;
    }
    ULONG_PTR pos = pEnum->GetPosition(0, FALSE);
    while (pos)
    {
        Section pSection(pEnum->GetNext(pos));
        int nID = 0;
        PX_Int(pSection.get(), L"Id", nID, 0);
        // A bad checksum or short read in one set is caught here, and the exchange decides whether
        // the loop can go on.
        try
        {
            ExchangeIconSet(static_cast<UINT>(nID), pSection.get());
        }
        catch (CArchiveException* e)
        {
            e->Delete();
            // A stream that failed is lost past this point; named sections are not.
            if (!pPX->CanOmitValues())
                break;
        }
    }
}

void CXTPImageManager::ArchiveIconSet(UINT nCommand, CArchive& ar)
{
    CXTPPropExchangeArchive px(ar);
    ExchangeIconSet(nCommand, &px);
}

void CXTPImageManager::Serialize(CArchive& ar)
{
    CXTPPropExchangeArchive px(ar);
    DoPropExchange(&px);
}

BOOL CXTPImageManager::CopyIconToMemory(UINT nCommand)
{
    if (!FindIconSet(nCommand))
        return FALSE;
    // The archive is flushed and destroyed in its own scope, so every byte reaches the memory file
    // before its length is taken.
    CMemFile file(1024);
    {
        CArchive ar(&file, CArchive::store, 4096);
        ArchiveIconSet(nCommand, ar);
        ar.Flush();
    }
    const auto nBytes = static_cast<SIZE_T>(file.GetLength());
    HGLOBAL hGlobal = GlobalAlloc(GMEM_MOVEABLE, nBytes);
    if (!hGlobal)
        return FALSE;
    // Detach hands over the file's buffer, which is freed once copied into the global block.
    BYTE* pData = file.Detach();
    std::memcpy(GlobalLock(hGlobal), pData, nBytes);
    GlobalUnlock(hGlobal);
    std::free(pData);
    // On success the clipboard owns the block; only on failure is it freed here.
    if (!SetClipboardData(XTPImageClipboardFormats::IconSet(), hGlobal))
    {
        GlobalFree(hGlobal);
        return FALSE;
    }
    return TRUE;
}

UINT CXTPImageManager::PasteIconFromClipboard(COleDataObject* pData)
{
    HGLOBAL hGlobal = pData->GetGlobalData(XTPImageClipboardFormats::IconSet());
    if (!hGlobal)
        return 0;
    UINT nCommand = 0;
    const auto nBytes = static_cast<UINT>(GlobalSize(hGlobal));
    if (const BYTE* pBytes = static_cast<const BYTE*>(GlobalLock(hGlobal)))
    {
        CMemFile file(const_cast<BYTE*>(pBytes), nBytes);
        try
        {
            // The archive lives inside the try, so it is gone before the memory it reads is
            // unlocked.
            CArchive ar(&file, CArchive::load, 4096);
            // A fresh custom id is taken before loading, so a paste never replaces an existing
            // command's set; on failure the id stays used and 0 returns.
            const UINT nNew = ++m_nCustomID;
            ArchiveIconSet(nNew, ar);
            nCommand = nNew;
        }
        catch (CArchiveException* e)
        {
            e->Delete();
        }
        catch (COleException* e)
        {
            e->Delete();
        }
        GlobalUnlock(hGlobal);
    }
    GlobalFree(hGlobal);
    return nCommand;
}
