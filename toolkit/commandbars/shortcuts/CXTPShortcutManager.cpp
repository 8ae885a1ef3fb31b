#include "CXTPShortcutManager.h"

#include "CXTPCommandBars.h"
#include "CXTPShortcutKeyNameTable.h"
#include "StoredState.h"

#include <algorithm>

namespace
{
constexpr wchar_t kAcceleratorsEntry[] = L"Accelerators";
// The stored value is the entries as they lie in memory.
static_assert(sizeof(ACCEL) == 6);
}

CXTPShortcutManager::CXTPShortcutManager(CXTPCommandBars* pCommandBars)
    : m_pCommandBars(pCommandBars), m_pKeyNameTable(std::make_unique<CXTPShortcutKeyNameTable>())
{
}

CXTPShortcutManager::~CXTPShortcutManager()
{
    DestroyTable(m_hAccelTable);
    DestroyTable(m_hDefaultAccelTable);
}

void CXTPShortcutManager::DestroyTable(HACCEL& hAccel)
{
    if (hAccel != nullptr)
        ::DestroyAcceleratorTable(hAccel);
    hAccel = nullptr;
}

std::vector<ACCEL> CXTPShortcutManager::Entries(HACCEL hAccel)
{
    std::vector<ACCEL> entries;
    const int nCount = hAccel != nullptr ? ::CopyAcceleratorTableW(hAccel, nullptr, 0) : 0;
    if (nCount > 0) {
        entries.resize(static_cast<size_t>(nCount));
        entries.resize(static_cast<size_t>(::CopyAcceleratorTableW(hAccel, entries.data(), nCount)));
    }
    return entries;
}

HACCEL CXTPShortcutManager::CopyAcceleratorTable(HACCEL hAccel)
{
    std::vector<ACCEL> entries = Entries(hAccel);
    return entries.empty() ? nullptr : ::CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size()));
}

BOOL CXTPShortcutManager::SetAccelerators(const ACCEL* pAccels, int nCount)
{
    // No entries at all is an empty table (the last key was removed).
    if (nCount == 0) {
        DestroyTable(m_hAccelTable);
        return TRUE;
    }
    HACCEL hAccel = pAccels != nullptr && nCount > 0
                        ? ::CreateAcceleratorTableW(const_cast<ACCEL*>(pAccels), nCount)
                        : nullptr;
    if (hAccel == nullptr)
        return FALSE;
    DestroyTable(m_hAccelTable);
    m_hAccelTable = hAccel;
    return TRUE;
}

void CXTPShortcutManager::ResetAccelerators()
{
    DestroyTable(m_hAccelTable);
    m_hAccelTable = CopyAcceleratorTable(m_hDefaultAccelTable);
}

void CXTPShortcutManager::SetDefaultAccelerators(HACCEL hAccel)
{
    DestroyTable(m_hDefaultAccelTable);
    m_hDefaultAccelTable = CopyAcceleratorTable(hAccel);
    ResetAccelerators();
}

BOOL CXTPShortcutManager::TranslateAccelerator(HWND hWnd, LPMSG lpMsg)
{
    return m_nPreviewCount <= 0 && m_hAccelTable != nullptr && ::TranslateAcceleratorW(hWnd, m_hAccelTable, lpMsg) != 0;
}

HACCEL CXTPShortcutManager::FrameAccelerators() const
{
    CWnd* pSite = m_pCommandBars != nullptr ? m_pCommandBars->GetSite() : nullptr;
    const CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pSite);
    return pFrame != nullptr ? pFrame->m_hAccelTable : nullptr;
}

BOOL CXTPShortcutManager::FindDefaultAccelerator(UINT nCmd, CString& strText)
{
    // Without tables of its own the frame keeps translating with its own
    // table, so that table names the keys.
    HACCEL hTable = m_hAccelTable;
    if (hTable == nullptr && m_hDefaultAccelTable == nullptr)
        hTable = FrameAccelerators();
    CString strBest;
    int nBestPriority = 0;
    BOOL bFound = FALSE;
    for (const ACCEL& accel : Entries(hTable)) {
        if (accel.cmd != nCmd)
            continue;
        CString strKey;
        int nPriority = 0;
        FormatAccelerator(strKey, accel, &nPriority);
        if (strKey == strText)
            return TRUE;
        if (!bFound || nPriority > nBestPriority) {
            strBest = strKey;
            nBestPriority = nPriority;
        }
        bFound = TRUE;
    }
    strText = strBest;
    return bFound;
}

void CXTPShortcutManager::SaveShortcuts(LPCTSTR lpszSection)
{
    if (AfxGetApp() == nullptr)
        return;
    // Without a default table the default is no keys at all: keys the user
    // assigned are kept all the same. A table back at the default is written
    // only over a value stored before, so that the old keys do not return.
    const std::vector<ACCEL> entries = Entries(m_hAccelTable);
    const std::vector<ACCEL> defaults = Entries(m_hDefaultAccelTable);
    const bool bDefault = std::equal(entries.begin(), entries.end(), defaults.begin(), defaults.end(),
                                     [](const ACCEL& a, const ACCEL& b) {
                                         return a.fVirt == b.fVirt && a.key == b.key && a.cmd == b.cmd;
                                     });
    if (bDefault && !HasStoredShortcuts(lpszSection))
        return;
    // Each entry in ACCEL layout, its padding byte zero.
    std::vector<BYTE> bytes;
    for (const ACCEL& accel : entries)
        bytes.insert(bytes.end(), {accel.fVirt, 0, LOBYTE(accel.key), HIBYTE(accel.key), LOBYTE(accel.cmd),
                                   HIBYTE(accel.cmd)});
    AfxGetApp()->WriteProfileBinary(lpszSection, kAcceleratorsEntry, bytes.data(), static_cast<UINT>(bytes.size()));
}

bool CXTPShortcutManager::HasStoredShortcuts(LPCTSTR lpszSection)
{
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    const bool bStored = AfxGetApp()->GetProfileBinary(lpszSection, kAcceleratorsEntry, &pData, &nBytes) != FALSE;
    delete[] pData;
    return bStored;
}

void CXTPShortcutManager::LoadShortcuts(LPCTSTR lpszSection)
{
    if (AfxGetApp() == nullptr)
        return;
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    if (!AfxGetApp()->GetProfileBinary(lpszSection, kAcceleratorsEntry, &pData, &nBytes))
        return;
    // A value that is not whole entries was not written here, and an empty one
    // is the default: keep the table.
    std::vector<ACCEL> entries;
    if (nBytes != 0 && nBytes % sizeof(ACCEL) == 0) {
        entries.resize(nBytes / sizeof(ACCEL));
        memcpy(entries.data(), pData, nBytes);
    }
    delete[] pData;
    if (!entries.empty())
        StoredState::Load([&] { SetAccelerators(entries.data(), static_cast<int>(entries.size())); });
}
