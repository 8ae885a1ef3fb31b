// The owner's bar state: the dock state and rows of every bar, the status
// bar's visibility and the layout of the bars' contents, saved to and loaded
// from the application's profile (a long layout to a hidden file).
#include "CXTPCommandBars.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <shlobj.h>

#include "CXTPBarDragContext.h"
#include "CXTPBarsExchangeParams.h"
#include "CXTPCommandBarsOptions.h"
#include "CXTPControlPopup.h"
#include "CXTPControls.h"
#include "CXTPDialogBar.h"
#include "CXTPDockBar.h"
#include "CXTPDockState.h"
#include "CXTPMenuBar.h"
#include "CXTPPropExchangeArchive.h"
#include "CXTPPropExchangeEnumerator.h"
#include "CXTPPropExchangeSection.h"
#include "CXTPResourceManager.h"
#include "CXTPSubBarPath.h"
#include "CXTPToolBar.h"
#include "LayoutFile.h"
#include "PropExchangeHelpers.h"
#include "StoredState.h"
#include "WorkArea.h"

namespace {

// Bar ids given to stored popup bars that have none of their own.
constexpr int kFirstPopupBarId = 0x1000000;
// A layout longer than this goes to the layout file.
constexpr UINT kMaxProfileLayout = 16000;
// The id LoadCommandBarsLayout looks up after a load to point m_pMenuBar at the menu bar again.
constexpr int kMenuBarId = 1;
// The question a toolbar asks when its program defaults changed under the
// user's customized contents.
constexpr UINT kIdsToolbarChanged = 9394;

// lpszFormat carries one %s: "%s-Controls" with "Main" gives "Main-Controls".
CString SectionName(LPCTSTR lpszFormat, LPCTSTR lpszProfileName)
{
    CString strSection;
    strSection.Format(lpszFormat, lpszProfileName);
    return strSection;
}

// Each control of the bar: its controls, its original controls when asked
// for, and for a menu bar those of the menus it keeps.
void ForEachControl(CXTPCommandBar* pBar, BOOL bOriginalControls, const std::function<void(CXTPControl*)>& fn)
{
    auto walk = [&fn](CXTPControls* pControls) {
        // A null control collection is skipped. This covers a bar without original controls and an
        // empty menu set.
        for (int i = 0; pControls != nullptr && i < pControls->GetCount(); ++i)
            fn(pControls->GetAt(i));
    };
    walk(pBar->GetControls());
    if (bOriginalControls)
        walk(pBar->GetControls()->GetOriginalControls());
    // Only the values of the menu-set map are walked; its keys are ignored.
    if (auto* pMenuBar = DYNAMIC_DOWNCAST(CXTPMenuBar, pBar)) {
        POSITION pos = pMenuBar->GetMenuSets().GetStartPosition();
        while (pos != nullptr) {
            UINT nId = 0;
            CXTPControls* pControls = nullptr;
            pMenuBar->GetMenuSets().GetNextAssoc(pos, nId, pControls);
            walk(pControls);
        }
    }
}

// Puts a bar into the list with the popup bars its controls open.
void AddBarToList(CXTPCommandBar* pBar, CXTPCommandBarList* pList, int& nNextPopupId, BOOL bOriginalControls)
{
    // Listing a bar only once also ends the recursion when popups lead back to a bar already
    // listed.
    if (pList->Find(pBar) != nullptr)
        return;
    pList->AddTail(pBar);
    // Each listed bar holds a reference, which ReleaseBars drops after the save.
    pBar->InternalAddRef();
    // Ids above 0xFFFFFF include those given out by an earlier save (they start at 0x1000000), so
    // popup bars are renumbered on every save. Counting starts fresh each time: 0x1000000, then
    // 0x1000001, and so on.
    if (!pBar->IsKindOf(RUNTIME_CLASS(CXTPToolBar)) && (pBar->GetBarID() == 0 || pBar->GetBarID() > 0xFFFFFF))
        pBar->SetBarID(nNextPopupId++);
    ForEachControl(pBar, bOriginalControls, [&](CXTPControl* pControl) {
        // The bars of temporary controls are not stored.
        if (!pControl->IsTemporary() && pControl->GetCommandBar() != nullptr)
            AddBarToList(pControl->GetCommandBar(), pList, nNextPopupId, bOriginalControls);
    });
}

// Gives each loaded popup control the listed bar stored under its sub-bar
// id, from the toolbars down; a bar is resolved once. A damaged layout may
// name, for a popup, a bar that holds it, directly or further up (on the path
// from the toolbar): that link is left out, the popup opens nothing, and no
// menu holds itself.
void ResolveSubBars(CXTPCommandBar* pBar, CXTPCommandBarList* pList, std::set<CXTPCommandBar*>& resolved)
{
    // A bar already in the set has been resolved. Returning here also stops the recursion through
    // cycles.
    if (!resolved.insert(pBar).second)
        return;
    // A linear search by bar id; the first listed bar with that id wins.
    auto findListed = [pList](int nBarId) -> CXTPCommandBar* {
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;) {
            CXTPCommandBar* pListed = pList->GetNext(pos);
            if (pListed->GetBarID() == nBarId)
                return pListed;
        }
        return nullptr;
    };
    const CXTPSubBarPath path(CXTPSubBarPath::Resolve, pBar);
    ForEachControl(pBar, TRUE, [&](CXTPControl* pControl) {
        auto* pPopup = DYNAMIC_DOWNCAST(CXTPControlPopup, pControl);
        if (pPopup == nullptr || pPopup->GetCommandBarId() == 0)
            return;
        CXTPCommandBar* pSubBar = findListed(pPopup->GetCommandBarId());
        if (pSubBar == nullptr)
            return;
        // The id is cleared whether or not the link is then made. A link that is left out
        // therefore leaves the popup with neither an id nor a bar.
        pPopup->SetCommandBarId(0);
        if (CXTPSubBarPath(CXTPSubBarPath::Resolve, pSubBar).Closes())
            return;
        pPopup->SetCommandBar(pSubBar);
        // Recursing resolves the sub-bar's own popups. The resolved set makes sure this happens
        // only once per bar.
        ResolveSubBars(pSubBar, pList, resolved);
    });
}

// The existing bar takes the loaded bar's contents and keeps its own
// original controls.
void CopyKeepingOriginals(CXTPCommandBar* pExisting, CXTPCommandBar* pLoaded)
{
    // The existing originals are held by a reference across Copy and set back after it, so the
    // loaded bar's originals never replace them.
    CXTPControls* pOriginal = pExisting->GetControls()->GetOriginalControls();
    if (pOriginal != nullptr)
        pOriginal->InternalAddRef();
    pExisting->Copy(pLoaded, FALSE);
    pExisting->GetControls()->SetOriginalControls(pOriginal);
}

// A floating bar stored on a monitor since removed, or off every screen,
// comes back whole on the nearest monitor's work area.
void KeepOnWorkArea(CXTPCommandBar* pBar)
{
    // A bar without a window has no rectangle to check.
    if (pBar->GetSafeHwnd() == nullptr)
        return;
    CRect rc;
    pBar->GetWindowRect(&rc);
    const CRect rcWork = GetNearestWorkArea(rc);
    // The left edge is clamped into [work.left, work.right - width], and the top likewise. With a
    // work area from 0 to 1920 and a bar 300 wide at 1800, left becomes min(1800, 1620) = 1620. At
    // -500 it becomes max(-500, 0) = 0. For a bar wider than the area, max is applied last, so the
    // left edge wins.
    const CPoint pt(std::max(std::min(rc.left, rcWork.right - rc.Width()), rcWork.left),
                    std::max(std::min(rc.top, rcWork.bottom - rc.Height()), rcWork.top));
    if (pt != rc.TopLeft())
        pBar->SetWindowPos(nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The exchange's answer; FALSE when an archive or OLE error ended it.
BOOL ExchangeCatchingErrors(const std::function<BOOL()>& exchange)
{
    // Only these two exception types are caught here; any other propagates to the caller. Delete
    // frees the MFC exception object.
    try {
        return exchange();
    } catch (COleException* e) {
        e->Delete();
    } catch (CArchiveException* e) {
        e->Delete();
    }
    return FALSE;
}

void ReleaseBars(CXTPCommandBarList& list)
{
    // Drops the reference each entry holds: the one AddBarToList took, or the one a loaded bar was
    // created with.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        list.GetNext(pos)->InternalRelease();
    list.RemoveAll();
}

} // namespace

void CXTPCommandBars::GetBarInfo(CXTPCommandBar* pBar, CXTPBarStateInfo* pInfo) const
{
    auto* pToolBar = DYNAMIC_DOWNCAST(CXTPToolBar, pBar);
    CXTPBarDragContext* pContext = pToolBar != nullptr ? pToolBar->GetDragContext() : nullptr;
    pInfo->m_nBarID = static_cast<UINT>(pBar->GetBarID());
    pInfo->m_pBar = pBar;
    pInfo->m_bVisible = pBar->IsVisible();
    pInfo->m_nMRUWidth = pBar->GetMRUWidth();
    // With a window, a docked toolbar's position is kept in its dock bar's client coordinates, and
    // any other bar's in screen coordinates. Without a window, the drag context's last float
    // position is used. Without either, pInfo keeps the position it already had.
    if (pBar->GetSafeHwnd() != nullptr) {
        CRect rcWindow;
        pBar->GetWindowRect(&rcWindow);
        if (pToolBar != nullptr && pToolBar->GetDockBar() != nullptr)
            pToolBar->GetDockBar()->ScreenToClient(&rcWindow);
        pInfo->m_pointPos = rcWindow.TopLeft();
    } else if (pContext != nullptr) {
        pInfo->m_pointPos = pContext->GetLastFloatPosition();
    }
    pInfo->m_bFloating = pBar->GetPosition() == xtpBarFloating;
    // Only toolbars have a drag context. For other bars the most-recent values in pInfo stay as
    // they were.
    if (pContext != nullptr) {
        pInfo->m_uMRUDockID = pContext->GetLastDockPosition();
        pInfo->m_rectMRUDockPos = pContext->GetLastDockRect();
        pInfo->m_ptMRUFloatPos = pContext->GetLastFloatPosition();
    }
    pInfo->m_bDialogBar = pBar->IsDialogBar();
    if (auto* pDialogBar = DYNAMIC_DOWNCAST(CXTPDialogBar, pBar)) {
        pInfo->m_szDockingClient = pDialogBar->GetDockingClientSize();
        pInfo->m_szFloatingClient = pDialogBar->GetFloatingClientSize();
    }
}

void CXTPCommandBars::SetBarInfo(CXTPCommandBar* pBar, const CXTPBarStateInfo* pInfo)
{
    pBar->SetMRUWidth(pInfo->m_nMRUWidth);
    auto* pDialogBar = DYNAMIC_DOWNCAST(CXTPDialogBar, pBar);
    if (pInfo->m_bDialogBar && pDialogBar != nullptr)
        pDialogBar->RestoreClientSizes(pInfo->m_szDockingClient, pInfo->m_szFloatingClient);
    auto* pToolBar = DYNAMIC_DOWNCAST(CXTPToolBar, pBar);
    if (CXTPBarDragContext* pContext = pToolBar != nullptr ? pToolBar->GetDragContext() : nullptr) {
        // Only the four sides are places to dock again.
        pContext->SetLastDockPosition(pInfo->m_uMRUDockID >= xtpBarTop && pInfo->m_uMRUDockID <= xtpBarRight
                                          ? pInfo->m_uMRUDockID
                                          : xtpBarTop);
        pContext->SetLastDockRect(pInfo->m_rectMRUDockPos);
        pContext->SetLastFloatPosition(pInfo->m_ptMRUFloatPos);
    }
    const BOOL bDocked = !pInfo->m_bFloating;
    // A floating bar restored before its frame shows waits hidden for it:
    // shown first, it would stay below the frame (see CXTPToolBar::OnFrameIdle).
    const BOOL bWaitForFrame = !bDocked && pToolBar != nullptr && m_pFrame != nullptr && !m_pFrame->IsWindowVisible();
    // Docked bars keep their size. A docked bar that is not a toolbar, or that has no dock bar,
    // keeps its position too, because its coordinates would have nothing to be relative to.
    UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (bDocked)
        nFlags |= SWP_NOSIZE;
    if (bDocked && (pToolBar == nullptr || pToolBar->GetDockBar() == nullptr))
        nFlags |= SWP_NOMOVE;
    // The window is shown only when the stored state says visible and the bar is not waiting for
    // the frame. Otherwise it is hidden.
    nFlags |= pInfo->m_bVisible && !bWaitForFrame ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
    if (pBar->GetSafeHwnd() != nullptr)
        pBar->SetWindowPos(nullptr, pInfo->m_pointPos.x, pInfo->m_pointPos.y, 0, 0, nFlags);
    // Set even when the bar has no window, so the stored visibility still holds for it.
    pBar->m_bVisible = pInfo->m_bVisible;
    if (bWaitForFrame)
        pToolBar->WaitForFrame();
    // The layout is recalculated before the work-area check, so the check measures the bar at the
    // size that layout gives it.
    if (!bDocked) {
        pBar->OnRecalcLayout();
        KeepOnWorkArea(pBar);
    }
}

void CXTPCommandBars::GetDockState(CXTPDockState& state)
{
    // Cleared first, so entries from an earlier call do not mix with these. One entry is added per
    // bar, in the owner's bar order.
    state.Clear();
    for (int i = 0; i < GetCount(); ++i) {
        auto* pInfo = new CXTPBarStateInfo;
        GetBarInfo(m_arrBars[i], pInfo);
        state.Add(pInfo);
    }
}

void CXTPCommandBars::SetDockState(CXTPDockState& state)
{
    for (int i = 0; i < state.GetCount(); ++i) {
        CXTPBarStateInfo* pInfo = state.GetAt(i);
        // The bar is looked up by id. An id with no bar, or one naming a bar that is not a
        // toolbar, is skipped, and m_pBar stays null or non-toolbar.
        pInfo->m_pBar = FindCommandBar(pInfo->m_nBarID);
        auto* pToolBar = DYNAMIC_DOWNCAST(CXTPToolBar, pInfo->m_pBar);
        if (pToolBar == nullptr)
            continue;
        // No user can hide the menu bar, and no stored state either: without
        // it the program would have no menus left to show it again.
        if (pToolBar == m_pMenuBar)
            pInfo->m_bVisible = TRUE;
        // Floated or docked into the frame first, so that SetBarInfo positions the bar in the
        // right coordinates.
        if (pInfo->m_bFloating)
            FloatCommandBar(pToolBar);
        else
            pToolBar->SetFloatingMode(FALSE, m_pFrame);
        SetBarInfo(pToolBar, pInfo);
    }
}

void CXTPCommandBars::SaveDockBarRows(LPCTSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    CString strSection, strEntry;
    // Four sections, "<prefix>-DockBar0" to "-DockBar3", each emptied before writing. A dock with
    // one entry or none writes nothing. Load reads Bars as 0 for it and skips it.
    for (int nDock = 0; nDock < 4; ++nDock) {
        strSection.Format(L"%s-DockBar%d", lpszProfileName, nDock);
        pApp->WriteProfileString(strSection, nullptr, nullptr);
        CXTPDockBar* pDockBar = m_pDocks[nDock];
        if (pDockBar == nullptr || pDockBar->GetBars().GetSize() <= 1)
            continue;
        const CXTPCommandBarArray& arrBars = pDockBar->GetBars();
        int nWritten = 0;
        BOOL bLastBreak = FALSE;
        // Each entry stores a bar id, or 0 for a null entry (a row break). For [A, null, null, B],
        // the writes are Bar#0=A, Bar#1=0, Bar#2=B and Bars=3.
        for (INT_PTR i = 0; i < arrBars.GetSize(); ++i) {
            CXTPCommandBar* pBar = arrBars[i];
            const int nBarId = pBar != nullptr ? pBar->GetBarID() : 0;
            // A run of row breaks is one row break.
            if (nBarId == 0 && bLastBreak)
                continue;
            bLastBreak = nBarId == 0;
            strEntry.Format(L"Bar#%d", nWritten++);
            pApp->WriteProfileInt(strSection, strEntry, nBarId);
        }
        pApp->WriteProfileInt(strSection, L"Bars", nWritten);
    }
    auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_pFrame);
    CControlBar* pStatusBar = pFrame != nullptr ? pFrame->GetControlBar(AFX_IDW_STATUS_BAR) : nullptr;
    if (pStatusBar == nullptr)
        return;
    // A visible status bar deletes the entry, so Load's default of 1 leaves it alone. Only a
    // hidden one is written, as 0.
    if (pStatusBar->IsVisible())
        pApp->WriteProfileString(lpszProfileName, L"StatusBar", nullptr);
    else
        pApp->WriteProfileInt(lpszProfileName, L"StatusBar", 0);
}

void CXTPCommandBars::LoadDockBarRows(LPCTSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    CString strSection, strEntry;
    std::set<CXTPToolBar*> placed;
    for (int nDock = 0; nDock < 4; ++nDock) {
        CXTPDockBar* pDockBar = m_pDocks[nDock];
        strSection.Format(L"%s-DockBar%d", lpszProfileName, nDock);
        const int nBars = static_cast<int>(pApp->GetProfileInt(strSection, L"Bars", 0));
        if (pDockBar == nullptr || nBars <= 1)
            continue;
        // Every bar once with row breaks between: longer rows hold nothing more.
        const int nEntries = std::min(nBars, 2 * GetCount() + 1);
        for (int j = 0; j < nEntries; ++j) {
            strEntry.Format(L"Bar#%d", j);
            // An entry that names no toolbar, including 0, inserts a null entry: a row break.
            CXTPCommandBar* pFound = FindCommandBar(pApp->GetProfileInt(strSection, strEntry, 0));
            auto* pBar = DYNAMIC_DOWNCAST(CXTPToolBar, pFound);
            // Rows that name a bar again (damaged) leave it where it was
            // named first; the entry breaks the row instead.
            if (pBar != nullptr && !placed.insert(pBar).second)
                pBar = nullptr;
            if (pBar != nullptr) {
                // The bar is reparented only when it has a window under another parent. It leaves
                // its old dock bar (possibly this one) before joining this dock.
                if (pBar->GetSafeHwnd() != nullptr && pBar->GetParent() != pDockBar)
                    pBar->SetParent(pDockBar);
                if (CXTPDockBar* pOldDockBar = pBar->GetDockBar())
                    pOldDockBar->RemoveCommandBar(pBar);
                pBar->SetDockBar(pDockBar);
                pBar->m_barPosition = pDockBar->GetPosition();
            }
            pDockBar->InsertEntry(j, pBar);
        }
    }
    // A bar taken from a row it was in leaves that row empty.
    for (CXTPDockBar* pDockBar : m_pDocks) {
        if (pDockBar != nullptr)
            pDockBar->CompactRows();
    }
    auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_pFrame);
    CControlBar* pStatusBar = pFrame != nullptr ? pFrame->GetControlBar(AFX_IDW_STATUS_BAR) : nullptr;
    // Only hiding is applied. A missing entry reads as 1 and leaves the status bar as it is.
    if (pStatusBar != nullptr && pApp->GetProfileInt(lpszProfileName, L"StatusBar", 1) == 0)
        pFrame->ShowControlBar(pStatusBar, FALSE, FALSE);
}

void CXTPCommandBars::GetLayoutFilePath(CString& strPath, LPCTSTR lpszProfileName) const
{
    // An explicit layout file name wins over the built path.
    if (!m_strLayoutFileName.IsEmpty()) {
        strPath = m_strLayoutFileName;
        return;
    }
    CString strFileName(lpszProfileName);
    // The profile name "Main\Bars" becomes the file name "Main_Bars".
    strFileName.Replace(L"\\", L"_");
    strPath.Empty();
    wchar_t szFolder[MAX_PATH] = {};
    CWinApp* pApp = AfxGetApp();
    if (SUCCEEDED(::SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, szFolder))) {
        // The folder under the roaming application data is named after the application. It is
        // created if missing and used only if a directory exists there afterwards.
        CString strFolder = CString(szFolder) + L"\\" + (pApp != nullptr ? pApp->m_pszAppName : L"");
        ::CreateDirectoryW(strFolder, nullptr);
        const DWORD dwAttributes = ::GetFileAttributesW(strFolder);
        if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY))
            strPath = strFolder + L"\\" + strFileName;
    }
    if (strPath.IsEmpty()) {
        // The fallback is the module's full path with "-<name>" appended beside the executable.
        wchar_t szModule[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, szModule, MAX_PATH);
        strPath.Format(L"%s-%s", szModule, strFileName.GetString());
    }
}

void CXTPCommandBars::CollectBarsToSave(CXTPCommandBarList* pCommandBarList, CXTPBarsExchangeParams* pParam)
{
    // Popup bar ids are counted from kFirstPopupBarId again on every collection.
    int nNextPopupId = kFirstPopupBarId;
    for (int i = 0; i < GetCount(); ++i) {
        CXTPCommandBar* pBar = m_arrBars[i];
        auto* pToolBar = DYNAMIC_DOWNCAST(CXTPToolBar, pBar);
        // Every bar is stored unless only customized bars are asked for; a toolbar the user made
        // is always stored. A built-in bar is stored only when it is customizable and either its
        // controls changed or, for a menu bar, menu sets remain after pruning.
        BOOL bSave = !pParam->bSerializeOnlyCustomized || (pToolBar != nullptr && !pToolBar->IsBuiltIn());
        if (!bSave && pBar->IsCustomizable()) {
            if (auto* pMenuBar = DYNAMIC_DOWNCAST(CXTPMenuBar, pBar)) {
                pMenuBar->PruneMenuSets();
                bSave = !pMenuBar->GetMenuSets().IsEmpty();
            }
            bSave = bSave || pBar->GetControls()->IsChanged();
        }
        if (bSave)
            AddBarToList(pBar, pCommandBarList, nNextPopupId, pParam->bSaveOriginalControls);
    }
}

BOOL CXTPCommandBars::SaveCommandBarList(CXTPPropExchange* pPX, CXTPCommandBarList* pCommandBarList)
{
    return ExchangeCatchingErrors([&] {
        CXTPPropExchangeSection pSection(pPX->GetSection(L"CommandBars"));
        std::unique_ptr<CXTPPropExchangeEnumerator> pEnum(pSection->GetEnumerator(L"CommandBar"));
        // The enumerator is given the number of bars up front. The loop ends when either the list
        // or the enumerator runs out.
        ULONG_PTR nPos = pEnum->GetPosition(static_cast<DWORD>(pCommandBarList->GetCount()), FALSE);
        for (POSITION pos = pCommandBarList->GetHeadPosition(); pos != nullptr && nPos != 0;) {
            CXTPCommandBar* pBar = pCommandBarList->GetNext(pos);
            CXTPPropExchangeSection pBarSection(pEnum->GetNext(nPos));
            CObject* pObject = pBar;
            // The bar's class is written before its contents, so the load can create an object of
            // the same class.
            pBarSection->ExchangeObjectInstance(&pObject, RUNTIME_CLASS(CXTPCommandBar));
            pBar->DoPropExchange(pBarSection.get());
        }
        return TRUE;
    });
}

BOOL CXTPCommandBars::LoadCommandBarList(CXTPPropExchange* pPX, CXTPCommandBarList* pCommandBarList)
{
    return ExchangeCatchingErrors([&] {
        CXTPPropExchangeSection pSection(pPX->GetSection(L"CommandBars"));
        std::unique_ptr<CXTPPropExchangeEnumerator> pEnum(pSection->GetEnumerator(L"CommandBar"));
        ULONG_PTR nPos = pEnum->GetPosition(0, FALSE);
        PX_CheckCount(pPX, pEnum->GetCount());
        while (nPos != 0) {
            CXTPPropExchangeSection pBarSection(pEnum->GetNext(nPos));
            // Loading starts from a null object, so the exchange creates the bar. If that fails,
            // the load ends with FALSE, and the bars listed so far are left for the caller to
            // release.
            CObject* pObject = nullptr;
            if (!pBarSection->ExchangeObjectInstance(&pObject, RUNTIME_CLASS(CXTPCommandBar)))
                return FALSE;
            auto* pBar = static_cast<CXTPCommandBar*>(pObject);
            // Listed first: a bar that fails to load is released with the others.
            pCommandBarList->AddTail(pBar);
            pBar->DoPropExchange(pBarSection.get());
            // Indexes are refreshed after each bar's controls are read.
            pBar->GetControls()->RefreshIndexes();
        }
        return TRUE;
    });
}

void CXTPCommandBars::RestoreLoadedBars(CXTPCommandBarList* pCommandBarList, BOOL bSilent)
{
    std::set<CXTPCommandBar*> resolved;
    for (POSITION pos = pCommandBarList->GetHeadPosition(); pos != nullptr;) {
        CXTPCommandBar* pListed = pCommandBarList->GetNext(pos);
        // Only toolbars are restored directly. Popup bars take part only through the links
        // ResolveSubBars makes.
        auto* pLoaded = DYNAMIC_DOWNCAST(CXTPToolBar, pListed);
        if (pLoaded == nullptr)
            continue;
        ResolveSubBars(pLoaded, pCommandBarList, resolved);
        CXTPCommandBar* pExisting = FindCommandBar(static_cast<UINT>(pLoaded->GetBarID()));
        if (pExisting == nullptr) {
            // A toolbar the user made: it exists only in the layout.
            AppendBar(pLoaded);
            // AppendBar's bar must outlive ReleaseBars, which drops the list's reference. This
            // extra reference is what keeps it.
            pLoaded->InternalAddRef();
            pLoaded->SetCommandBars(this);
            pLoaded->SetFloatingMode(FALSE, m_pFrame);
            pLoaded->SetFlags(pLoaded->GetFlags());
            OnBarAdded(pLoaded);
            continue;
        }
        // A stored bar of another class (damage) never takes the program's
        // bar's place: the menu bar stays a menu bar.
        if (pLoaded->GetRuntimeClass() != pExisting->GetRuntimeClass())
            continue;
        CXTPControls* pLoadedOriginal = pLoaded->GetControls()->GetOriginalControls();
        CXTPControls* pExistingOriginal = pExisting->GetControls()->GetOriginalControls();
        // The loaded contents replace the existing bar's contents when either side has no original
        // controls, or when both have the same originals.
        if (pLoadedOriginal == nullptr || pExistingOriginal == nullptr || pLoadedOriginal->IsEqual(pExistingOriginal)) {
            CopyKeepingOriginals(pExisting, pLoaded);
            continue;
        }
        // The program's own contents of this toolbar changed since the save.
        if (bSilent || !pLoaded->GetControls()->IsChanged())
            continue;
        CString strPrompt, strMessage;
        GetResourceManager()->FetchString(strPrompt, kIdsToolbarChanged);
        strMessage.Format(strPrompt, pExisting->GetTitle().GetString());
        // Answering No keeps the user's stored contents. Yes leaves the program's changed toolbar
        // as it is.
        if (AfxMessageBox(strMessage, MB_YESNO | MB_ICONQUESTION) == IDNO)
            CopyKeepingOriginals(pExisting, pLoaded);
    }
}

void CXTPCommandBars::LoadCommandBarsLayout(CFile* pFile, CXTPBarsExchangeParams* pParam)
{
    CXTPCommandBarList list;
    try {
        // The archive reads the file through a 4096-byte buffer.
        CArchive ar(pFile, CArchive::load, 4096);
        CXTPPropExchangeArchive px(ar);
        px.m_pParameters = pParam;
        if (LoadCommandBarList(&px, &list)) {
            RestoreLoadedBars(&list, pParam->bSilent);
            // Looked up again after the restore, because the bars were just replaced.
            // DYNAMIC_DOWNCAST gives null when bar id 1 is not a menu bar.
            CXTPCommandBar* pMenuBar = FindCommandBar(kMenuBarId);
            m_pMenuBar = DYNAMIC_DOWNCAST(CXTPMenuBar, pMenuBar);
        }
        ar.Close();
    } catch (CException* e) {
        // Whatever went wrong, the bars stay as the program built them.
        e->Delete();
    }
    // Released whether the load succeeded or failed. Bars it added to the owner keep their own
    // reference.
    ReleaseBars(list);
}

void CXTPCommandBars::WriteLayout(LPCTSTR lpszProfileName, const BYTE* pData, UINT nBytes)
{
    CWinApp* pApp = AfxGetApp();
    const CString strSection = SectionName(L"%s-Controls", lpszProfileName);
    CString strPath;
    GetLayoutFilePath(strPath, lpszProfileName);
    // Only a layout longer than kMaxProfileLayout goes to a file, and only when that file is
    // written. 16000 bytes stay in the profile; 20000 bytes whose file fails to write go there
    // too.
    if (nBytes > kMaxProfileLayout && !strPath.IsEmpty() && LayoutFile::Write(strPath, pData, nBytes)) {
        pApp->WriteProfileString(strSection, L"Controls", strPath);
        pApp->WriteProfileInt(strSection, L"LoadFromFile", 1);
        return;
    }
    // Short, or the file could not be written: the profile holds the bytes,
    // and no file of an earlier save is left to be taken for them.
    pApp->WriteProfileBinary(strSection, L"Controls", const_cast<BYTE*>(pData), nBytes);
    pApp->WriteProfileInt(strSection, L"LoadFromFile", 0);
    if (!strPath.IsEmpty())
        LayoutFile::Remove(strPath);
}

// The dock state and rows are always saved. The contents layout is saved only when customizing is
// available.
void CXTPCommandBars::SaveBarState(LPCTSTR lpszProfileName, BOOL bOnlyCustomized)
{
    CXTPDockState state;
    GetDockState(state);
    state.SaveState(lpszProfileName);
    SaveDockBarRows(lpszProfileName);

    if (m_bCustomizeAvail) {
        CXTPBarsExchangeParams params;
        params.bSerializeOnlyCustomized = bOnlyCustomized;
        params.bSilent = FALSE;
        params.bSaveOriginalControls = TRUE;
        params.pCommandBars = this;
        CXTPCommandBarList list;
        CollectBarsToSave(&list, &params);

        // The memory file grows in 1024-byte steps as the archive writes into it.
        CMemFile file(1024);
        CArchive ar(&file, CArchive::store, 4096);
        CXTPPropExchangeArchive px(ar);
        px.m_pParameters = &params;
        BOOL bSaved = SaveCommandBarList(&px, &list);
        if (bSaved) {
            try {
                // Flushing moves the archive's buffered bytes into the memory file before its
                // buffer is detached. A failed flush counts as a failed save.
                ar.Flush();
            } catch (CException* e) {
                e->Delete();
                bSaved = FALSE;
            }
        }
        if (bSaved) {
            const auto nBytes = static_cast<UINT>(file.GetLength());
            // CMemFile allocates with malloc by default, so the detached buffer is released with
            // free.
            BYTE* pData = file.Detach();
            WriteLayout(lpszProfileName, pData, nBytes);
            std::free(pData);
        } else {
            // When the save fails, the whole "-Controls" section is deleted. The next load then
            // finds no layout and leaves the bars as the program built them.
            AfxGetApp()->WriteProfileString(SectionName(L"%s-Controls", lpszProfileName), nullptr, nullptr);
        }
        // The file's buffer is already detached, so the archive is abandoned rather than closed.
        ar.Abort();
        ReleaseBars(list);
    }

    auto* pMenuBar = DYNAMIC_DOWNCAST(CXTPMenuBar, m_pMenuBar);
    // After the menu sets are pruned, the frame's menu is rebuilt. This happens only when the
    // frame has a window.
    if (pMenuBar != nullptr && pMenuBar->IsMenuSetsPruned()) {
        auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_pFrame);
        if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
            pFrame->OnUpdateFrameMenu(nullptr);
    }
    m_pOptions->bDirty = FALSE;
}

void CXTPCommandBars::LoadBarState(LPCTSTR lpszProfileName, BOOL bSilent)
{
    StoredState::Load([&] { LoadStoredBarState(lpszProfileName, bSilent); });
    // The frame layout is recalculated after all the state is applied, and the owner is marked
    // clean.
    RecalcFrameLayout(TRUE);
    m_pOptions->bDirty = FALSE;
}

void CXTPCommandBars::LoadStoredBarState(LPCTSTR lpszProfileName, BOOL bSilent)
{
    CWinApp* pApp = AfxGetApp();
    // The layout is loaded first, so toolbars the user made exist before the dock rows and the
    // dock state look bars up by id.
    if (m_bCustomizeAvail) {
        CXTPBarsExchangeParams params;
        params.bSerializeOnlyCustomized = TRUE;
        params.bSilent = bSilent;
        params.bSaveOriginalControls = TRUE;
        params.pCommandBars = this;
        const CString strSection = SectionName(L"%s-Controls", lpszProfileName);
        if (pApp->GetProfileInt(strSection, L"LoadFromFile", 0) != 0) {
            const CString strPath = pApp->GetProfileString(strSection, L"Controls", L"");
            CFile file;
            // A missing path or a file that cannot be opened leaves the layout unloaded. While it
            // is read, others cannot write to it.
            if (!strPath.IsEmpty() && file.Open(strPath, CFile::modeRead | CFile::shareDenyWrite))
                LoadCommandBarsLayout(&file, &params);
        } else {
            BYTE* pData = nullptr;
            UINT nBytes = 0;
            if (pApp->GetProfileBinary(strSection, L"Controls", &pData, &nBytes)) {
                {
                    CMemFile file(pData, nBytes);
                    LoadCommandBarsLayout(&file, &params);
                }
                delete[] pData;
            }
        }
    }

    CXTPDockState state;
    state.LoadState(lpszProfileName);
    // The rows place the toolbars into their dock bars first. SetDockState then floats or docks
    // each toolbar and positions it.
    LoadDockBarRows(lpszProfileName);
    SetDockState(state);
}
