/*
 * Wraps a data object offered by the clipboard or by a drag and drop, holding one reference to it
 * in m_data, plus an optional format enumerator in m_enum. AttachClipboard and Attach release
 * whatever was held before taking the new object. The queries build a FORMATETC for the content
 * aspect with every index (-1) and no target device. Walking the formats needs BeginEnumFormats
 * first, then GetNextFormat until it answers FALSE.
 */
#include "COleDataObject.h"

#include <cstring>

BOOL COleDataObject::AttachClipboard()
{
    // Any previous object and its enumerator are let go first, since OleGetClipboard writes
    // straight over m_data.
    Release();
    // A success code that still hands back a null pointer also counts as failure.
    return SUCCEEDED(::OleGetClipboard(&m_data)) && m_data;
}

void COleDataObject::Attach(IDataObject* data)
{
    Release();
    m_data = data;
    // Attach takes a reference of its own, so the caller keeps and releases theirs separately.
    if (m_data)
        m_data->AddRef();
}

void COleDataObject::Release()
{
    if (m_enum)
        m_enum->Release();
    // Both pointers are set to null, so Release can run again safely, as Attach and then the
    // destructor do.
    m_enum = nullptr;
    if (m_data)
        m_data->Release();
    m_data = nullptr;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT format, DWORD tymed) const
{
    if (!m_data)
        return FALSE;
    FORMATETC fe{format, nullptr, DVASPECT_CONTENT, -1, tymed};
    // Only S_OK counts; S_FALSE and error codes both mean the format is not available.
    return m_data->QueryGetData(&fe) == S_OK;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT format) const
{
    if (!m_data)
        return nullptr;
    FORMATETC fe{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(m_data->GetData(&fe, &medium)))
        return nullptr;
    HGLOBAL copy = nullptr;
    // A source may answer in another medium; that medium is still released below and the caller
    // gets null.
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
        // The medium may belong to the source; hand the caller its own block.
        const SIZE_T size = ::GlobalSize(medium.hGlobal);
        // At least one byte is allocated, so an empty source block still yields a handle; memcpy
        // then copies zero bytes.
        copy = ::GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
        const void* from = ::GlobalLock(medium.hGlobal);
        void* to = copy ? ::GlobalLock(copy) : nullptr;
        if (from && to)
            std::memcpy(to, from, size);
        if (to)
            ::GlobalUnlock(copy);
        if (from)
            ::GlobalUnlock(medium.hGlobal);
        // If either lock failed, the half-made copy is freed, so the caller gets either a full
        // copy or null.
        if (copy && (!from || !to)) {
            ::GlobalFree(copy);
            copy = nullptr;
        }
    }
    ::ReleaseStgMedium(&medium);
    return copy;
}

BOOL COleDataObject::GetData(CLIPFORMAT format, STGMEDIUM* pMedium, DWORD tymed) const
{
    *pMedium = STGMEDIUM{};
    // pMedium was zeroed first (TYMED_NULL), so every failure leaves the caller an empty medium.
    if (!m_data)
        return FALSE;
    FORMATETC fe{format, nullptr, DVASPECT_CONTENT, -1, tymed};
    return SUCCEEDED(m_data->GetData(&fe, pMedium));
}

BOOL COleDataObject::BeginEnumFormats()
{
    // A new walk drops the previous enumerator, so calling this again restarts from the first
    // format.
    if (m_enum)
        m_enum->Release();
    m_enum = nullptr;
    return m_data && SUCCEEDED(m_data->EnumFormatEtc(DATADIR_GET, &m_enum)) && m_enum;
}

BOOL COleDataObject::GetNextFormat(FORMATETC* pFormatEtc)
{
    if (!m_enum)
        return FALSE;
    // One format per call; S_FALSE at the end, or any error, ends the walk while m_enum stays
    // until the next Begin or Release.
    if (m_enum->Next(1, pFormatEtc, nullptr) != S_OK)
        return FALSE;
    // The target device, when one is given, belongs to the caller's copy only.
    if (pFormatEtc->ptd) {
        ::CoTaskMemFree(pFormatEtc->ptd);
        pFormatEtc->ptd = nullptr;
    }
    return TRUE;
}
