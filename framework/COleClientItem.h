#pragma once
// An OLE object embedded in a COleDocument: made from its class into storage
// of its own, it does its verbs for a view of the document. The item is its
// object's client site, and learns from it when the object's window opens.
#include "CCmdTarget.h"
#include "CRect.h"
#include "CString.h"

#include <ole2.h>

class COleDocument;
class CView;

class COleClientItem : public CCmdTarget {
    DECLARE_DYNAMIC(COleClientItem)
public:
    enum ItemState { emptyState, loadedState, openState, activeState, activeUIState };

    // The item joins the document, which deletes it when it goes.
    explicit COleClientItem(COleDocument* pContainerDoc);
    ~COleClientItem() override;
    COleClientItem(const COleClientItem&) = delete;
    COleClientItem& operator=(const COleClientItem&) = delete;

    COleDocument* GetDocument() const { return m_pDocument; }
    ItemState GetItemState() const { return m_nItemState; }

    // Makes a new object of the class; FALSE when the item holds one already
    // or the class cannot be made.
    BOOL CreateNewItem(REFCLSID clsid);
    // Has the object do verb nVerb, in place in pView where it can; FALSE
    // without an object or when the object refuses.
    BOOL DoVerb(LONG nVerb, CView* pView, LPMSG lpMsg = nullptr);
    // The object's name for its kind; empty without an object.
    CString GetUserType(USERCLASSTYPE nUserClassType) const;
    // Closes the object without saving it; the item is empty then.
    void Release();

    LPOLEOBJECT m_lpObject = nullptr;

protected:
    // Where the object shows in the view, in the view's client coordinates.
    virtual void OnGetItemPosition(CRect& rPosition);

    ItemState m_nItemState = emptyState;

private:
    // The item's side of the embedding, as the object sees it.
    class ClientSite : public IOleClientSite {
    public:
        explicit ClientSite(COleClientItem& item) : m_item(item) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
        // The site lives as long as its item.
        ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        HRESULT STDMETHODCALLTYPE SaveObject() override { return S_OK; }
        HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** ppmk) override;
        HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** ppContainer) override;
        HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
        HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL fShow) override;
        HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

    private:
        COleClientItem& m_item;
    };

    COleDocument* m_pDocument = nullptr;
    ClientSite m_clientSite{*this};
    LPLOCKBYTES m_lpLockBytes = nullptr;
    LPSTORAGE m_lpStorage = nullptr;

    friend class COleDocument;
};
