/*
 * Registers an in-process class object that makes minimal OLE embedded objects, whose verbs the
 * test chooses and whose DoVerb calls are reported to a recorder. The constructor registers a
 * Factory with COM under the given CLSID. Each CreateInstance makes a RecorderObject that shares
 * the factory's verbs and recorder, and EnumVerbs hands out VerbEnum copies of those verbs. All
 * three use RefCounted, which starts at one reference that the creator holds and releases after
 * handing the object out. The destructor revokes the registration, when it succeeded, before
 * dropping the factory.
 */
#include "RecordingOleServer.h"

#include <utility>

// {5B3C2D4E-8F1A-4C6B-9E7D-2A1F0B3C4D5E}
const CLSID RecordingOleServer::kClsid = {0x5b3c2d4e, 0x8f1a, 0x4c6b, {0x9e, 0x7d, 0x2a, 0x1f, 0x0b, 0x3c, 0x4d, 0x5e}};

namespace {

// Copies the text with its terminator into COM task memory, the allocator COM uses for strings
// handed out to callers; null when allocation fails.
LPOLESTR TaskCopy(const std::wstring& text)
{
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    auto* copy = static_cast<LPOLESTR>(::CoTaskMemAlloc(bytes));
    if (copy)
        ::memcpy(copy, text.c_str(), bytes);
    return copy;
}

// A COM object's count; it deletes itself at zero.
class RefCounted {
public:
    // Virtual, so that the delete this in Drop destroys the whole derived object.
    virtual ~RefCounted() = default;
    ULONG Add() { return static_cast<ULONG>(::InterlockedIncrement(&m_refs)); }
    // QueryInterface's answer: the interface asked for (null: not offered), counted.
    HRESULT Hand(void* pInterface, void** ppv)
    {
        *ppv = pInterface;
        // On refusal ppv has already been set to null, as a failed QueryInterface must leave it.
        if (!pInterface)
            return E_NOINTERFACE;
        Add();
        return S_OK;
    }
    ULONG Drop()
    {
        // The result is taken from the interlocked call, not from m_refs, because after delete
        // this the member no longer exists.
        const LONG refs = ::InterlockedDecrement(&m_refs);
        if (refs == 0)
            delete this;
        return static_cast<ULONG>(refs);
    }

private:
    // Starts at one: whoever creates the object owns that reference and must Release it.
    LONG m_refs = 1;
};

// Enumerates its own copy of the verbs from position m_next; each entry it fills gets a fresh name
// string.
class VerbEnum : public IEnumOLEVERB, RefCounted {
public:
    explicit VerbEnum(const std::vector<RecordingOleServer::Verb>& verbs, std::size_t next = 0)
        : m_verbs(verbs), m_next(next)
    {
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        return Hand(riid == IID_IUnknown || riid == IID_IEnumOLEVERB ? static_cast<IEnumOLEVERB*>(this) : nullptr, ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return Add(); }
    ULONG STDMETHODCALLTYPE Release() override { return Drop(); }
    HRESULT STDMETHODCALLTYPE Next(ULONG count, LPOLEVERB verbs, ULONG* fetched) override
    {
        ULONG n = 0;
        // Fills up to count entries; e.g. five verbs, m_next at 3 and count 4 give two entries,
        // fetched 2 and S_FALSE.
        for (; n < count && m_next < m_verbs.size(); ++n, ++m_next) {
            verbs[n] = OLEVERB{m_verbs[m_next].number, TaskCopy(m_verbs[m_next].name), 0,
                               OLEVERBATTRIB_ONCONTAINERMENU};
        }
        if (fetched)
            *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override
    {
        m_next += count;
        // S_FALSE when the skip passes the end; Next then yields nothing because m_next is already
        // beyond the size.
        return m_next <= m_verbs.size() ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override
    {
        m_next = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumOLEVERB** clone) override
    {
        *clone = new VerbEnum(m_verbs, m_next);
        return S_OK;
    }

private:
    std::vector<RecordingOleServer::Verb> m_verbs;
    std::size_t m_next;
};

class RecorderObject : public IOleObject, public IPersistStorage, RefCounted {
public:
    RecorderObject(const CLSID& clsid, const std::vector<RecordingOleServer::Verb>& verbs,
                   std::function<void(LONG)> recorder)
        : m_clsid(clsid), m_verbs(verbs), m_recorder(std::move(recorder))
    {
    }
    ~RecorderObject() override
    {
        if (m_site)
            m_site->Release();
    }

    // IUnknown is answered with the IOleObject base, so every request for it yields the same
    // pointer.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IOleObject)
            return Hand(static_cast<IOleObject*>(this), ppv);
        if (riid == IID_IPersistStorage || riid == IID_IPersist)
            return Hand(static_cast<IPersistStorage*>(this), ppv);
        return Hand(nullptr, ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return Add(); }
    ULONG STDMETHODCALLTYPE Release() override { return Drop(); }

    // IOleObject: a site, verbs and a name; nothing to draw or link.
    HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* site) override
    {
        // AddRef comes before Release so that setting the same site again does not free it in
        // between.
        if (site)
            site->AddRef();
        if (m_site)
            m_site->Release();
        m_site = site;
        return S_OK;
    }
    // Hands out the held site with a reference added for the caller; null, still with S_OK, when
    // none was set.
    HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** site) override
    {
        *site = m_site;
        if (m_site)
            m_site->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Close(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT) override
    {
        // Only offered verbs are recorded; any other number returns OLEOBJ_S_INVALIDVERB without
        // calling the recorder. With DefaultVerbs, verb 2 records 2 and verb 3 records nothing.
        for (const RecordingOleServer::Verb& offered : m_verbs) {
            if (offered.number == verb) {
                m_recorder(verb);
                // Open shows the object in a window of its own, which the site hears of.
                if (verb == 1 && m_site)
                    m_site->OnShowWindow(TRUE);
                return S_OK;
            }
        }
        return OLEOBJ_S_INVALIDVERB;
    }
    // Each call gives a new enumerator at the first verb, holding the one reference the caller
    // receives.
    HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB** verbs) override
    {
        *verbs = new VerbEnum(m_verbs);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Update() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE IsUpToDate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* clsid) override
    {
        *clsid = m_clsid;
        return S_OK;
    }
    // USERCLASSTYPE_FULL gives the long name; every other form gives the short one.
    HRESULT STDMETHODCALLTYPE GetUserType(DWORD form, LPOLESTR* name) override
    {
        *name = TaskCopy(form == USERCLASSTYPE_FULL ? L"Recorder Object" : L"Recorder");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Advise(IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }
    // No OLEMISC flags are set.
    HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD, DWORD* status) override
    {
        *status = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IPersistStorage: the object keeps nothing in its storage.
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override { return GetUserClassID(clsid); }
    // Never dirty, so a container has nothing to save for it.
    HRESULT STDMETHODCALLTYPE IsDirty() override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE InitNew(IStorage*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Load(IStorage*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Save(IStorage*, BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SaveCompleted(IStorage*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE HandsOffStorage() override { return S_OK; }

private:
    CLSID m_clsid;
    std::vector<RecordingOleServer::Verb> m_verbs;
    std::function<void(LONG)> m_recorder;
    IOleClientSite* m_site = nullptr;
};

} // namespace

class RecordingOleServer::Factory : public IClassFactory, RefCounted {
public:
    Factory(const CLSID& clsid, std::vector<Verb> verbs, std::function<void(LONG)> recorder)
        : m_clsid(clsid), m_verbs(std::move(verbs)), m_recorder(std::move(recorder))
    {
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        return Hand(riid == IID_IUnknown || riid == IID_IClassFactory ? static_cast<IClassFactory*>(this) : nullptr, ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return Add(); }
    ULONG STDMETHODCALLTYPE Release() override { return Drop(); }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        // Aggregation is refused.
        if (outer)
            return CLASS_E_NOAGGREGATION;
        auto* object = new RecorderObject(m_clsid, m_verbs, m_recorder);
        // The object starts with one reference and QueryInterface adds the caller's; releasing the
        // creator's reference leaves the caller as sole owner, or deletes the object when the
        // interface is not offered.
        const HRESULT hr = object->QueryInterface(riid, ppv);
        object->Release();
        return hr;
    }
    // Lock counts are not kept.
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    CLSID m_clsid;
    std::vector<Verb> m_verbs;
    std::function<void(LONG)> m_recorder;
};

// OLEIVERB_SHOW is a negative verb number; verb 1 is the one DoVerb treats as Open and reports to
// the site.
std::vector<RecordingOleServer::Verb> RecordingOleServer::DefaultVerbs()
{
    return {{0, L"&Edit"}, {OLEIVERB_SHOW, L"&Show"}, {1, L"&Open"}, {2, L"&Play"}, {16, L"&Beyond"}};
}

RecordingOleServer::RecordingOleServer(std::vector<Verb> verbs, std::function<void(LONG)> recorder, const CLSID& clsid)
    : m_factory(new Factory(clsid, std::move(verbs), std::move(recorder)))
{
    // Registered for in-process activation and many instances; a failed registration leaves
    // m_cookie at 0, which the destructor takes as nothing to revoke.
    if (FAILED(::CoRegisterClassObject(clsid, static_cast<IClassFactory*>(m_factory), CLSCTX_INPROC_SERVER,
                                       REGCLS_MULTIPLEUSE, &m_cookie)))
        m_cookie = 0;
}

RecordingOleServer::~RecordingOleServer()
{
    if (m_cookie)
        ::CoRevokeClassObject(m_cookie);
    // Drops the reference the constructor took when it created the factory with new.
    m_factory->Release();
}
