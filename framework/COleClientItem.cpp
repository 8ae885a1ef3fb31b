/*
 * Embeds one OLE object per item. CreateNewItem builds an in-memory lock-bytes object, a compound
 * file on it, and the object itself with the item's ClientSite; Release takes all three down in
 * reverse order. The item's state goes from empty to loaded on creation, between loaded and open
 * as the object reports its window shown or hidden, and back to empty on release. The item joins
 * its document through AddItem and leaves it through RemoveItem.
 */
#include "COleClientItem.h"

#include "COleDocument.h"
#include "CView.h"

IMPLEMENT_DYNAMIC(COleClientItem, CCmdTarget)

COleClientItem::COleClientItem(COleDocument* pContainerDoc)
{
    // With no document the item belongs to none.
    if (pContainerDoc)
        pContainerDoc->AddItem(this);
}

COleClientItem::~COleClientItem()
{
    // The object is closed before the item leaves its document.
    Release();
    if (m_pDocument)
        m_pDocument->RemoveItem(this);
}

BOOL COleClientItem::CreateNewItem(REFCLSID clsid)
{
    // Only one object per item; call Release first to replace it.
    if (m_lpObject)
        return FALSE;
    // The object's storage lives in memory for as long as the item.
    HRESULT hr = ::CreateILockBytesOnHGlobal(nullptr, TRUE, &m_lpLockBytes);
    // Each step runs only when the previous one succeeded.
    if (SUCCEEDED(hr))
        hr = ::StgCreateDocfileOnILockBytes(m_lpLockBytes, STGM_SHARE_EXCLUSIVE | STGM_CREATE | STGM_READWRITE, 0,
                                            &m_lpStorage);
    if (SUCCEEDED(hr))
        hr = ::OleCreate(clsid, IID_IOleObject, OLERENDER_NONE, nullptr, &m_clientSite, m_lpStorage,
                         reinterpret_cast<void**>(&m_lpObject));
    if (FAILED(hr)) {
        // The object pointer is cleared so that Release frees only the storage pieces that were
        // made.
        m_lpObject = nullptr;
        Release();
        return FALSE;
    }
    m_nItemState = loadedState;
    return TRUE;
}

BOOL COleClientItem::DoVerb(LONG nVerb, CView* pView, LPMSG lpMsg)
{
    if (!m_lpObject)
        return FALSE;
    CRect rcPosition;
    // The position comes from OnGetItemPosition, an empty rectangle unless a subclass overrides
    // it.
    OnGetItemPosition(rcPosition);
    const HWND hWnd = pView ? pView->GetSafeHwnd() : nullptr;
    return SUCCEEDED(m_lpObject->DoVerb(nVerb, lpMsg, &m_clientSite, -1, hWnd, &rcPosition));
}

CString COleClientItem::GetUserType(USERCLASSTYPE nUserClassType) const
{
    CString strType;
    LPOLESTR pszType = nullptr;
    // Freeing a null pszType with CoTaskMemFree does nothing, so the free runs on every path.
    if (m_lpObject && SUCCEEDED(m_lpObject->GetUserType(static_cast<DWORD>(nUserClassType), &pszType)) && pszType)
        strType = pszType;
    ::CoTaskMemFree(pszType);
    return strType;
}

void COleClientItem::Release()
{
    if (m_lpObject) {
        m_lpObject->Close(OLECLOSE_NOSAVE);
        // The object must not call back into an item that goes.
        m_lpObject->SetClientSite(nullptr);
        // The object is released before its storage and the storage before the lock bytes it was
        // built on.
        m_lpObject->Release();
        m_lpObject = nullptr;
    }
    if (m_lpStorage) {
        m_lpStorage->Release();
        m_lpStorage = nullptr;
    }
    if (m_lpLockBytes) {
        m_lpLockBytes->Release();
        m_lpLockBytes = nullptr;
    }
    m_nItemState = emptyState;
}

void COleClientItem::OnGetItemPosition(CRect& rPosition)
{
    rPosition.SetRectEmpty();
}

HRESULT COleClientItem::ClientSite::QueryInterface(REFIID riid, void** ppv)
{
    // Only IUnknown and IOleClientSite are offered; the site's reference counts are fixed, so no
    // AddRef is needed.
    if (riid == IID_IUnknown || riid == IID_IOleClientSite) {
        *ppv = static_cast<IOleClientSite*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

// The item has no moniker to give.
HRESULT COleClientItem::ClientSite::GetMoniker(DWORD, DWORD, IMoniker** ppmk)
{
    *ppmk = nullptr;
    return E_NOTIMPL;
}

HRESULT COleClientItem::ClientSite::GetContainer(IOleContainer** ppContainer)
{
    *ppContainer = nullptr;
    return E_NOINTERFACE;
}

HRESULT COleClientItem::ClientSite::OnShowWindow(BOOL fShow)
{
    // The state changes only while an object is held: shown means open, hidden means loaded.
    if (m_item.m_lpObject)
        m_item.m_nItemState = fShow ? openState : loadedState;
    return S_OK;
}
