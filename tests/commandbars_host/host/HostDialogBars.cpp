/*
 * Builds the dialog-bar form of the host and answers its requests and state. Add makes the Outline
 * and Blank dialog bars and the Custom toolbar in that order, stopping with false at the first
 * that fails. LoadState and SaveState pass the bars through the command bars' state under
 * kStatePrefix, and ForgetState deletes that state from the registry. Answer handles the
 * caption-popup request by rebuilding a named bar's caption popup; Json walks every bar, reporting
 * dialog bars' sizes and child and every custom control's window, with null for any window that is
 * gone.
 */
#include "HostDialogBars.h"

#include "CXTPCommandBars.h"
#include "CXTPControlCustom.h"
#include "CXTPControls.h"
#include "CXTPDialogBar.h"
#include "CXTPDialogBarTitle.h"
#include "CXTPDockBar.h"
#include "CXTPPopupBar.h"
#include "HostChannel.h"
#include "HostJson.h"

namespace {

using nlohmann::json;

// Bar ids set on the three bars with SetBarID.
constexpr int kOutlineBarId = 650;
constexpr int kBlankBarId = 651;
constexpr int kCustomBarId = 652;
// Caption popup entries take consecutive ids from here: a count of 3 gives 670, 671 and 672,
// captioned View 1 to View 3.
constexpr UINT kFirstCaptionEntry = 670;

json SizeJson(CSize size)
{
    return json::array({size.cx, size.cy});
}

// Null for a missing or destroyed window. childOfBar and the WS_CHILD and WS_POPUP bits let the
// driver see whether the bar has made a window its child.
json WindowJson(HWND hWnd, HWND hParent)
{
    if (hWnd == nullptr || !::IsWindow(hWnd))
        return nullptr;
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    const LONG_PTR style = ::GetWindowLongPtrW(hWnd, GWL_STYLE);
    return {{"rect", hostjson::RectJson(rc)},
            {"visible", ::IsWindowVisible(hWnd) != 0},
            {"childOfBar", ::GetParent(hWnd) == hParent},
            {"child", (style & WS_CHILD) != 0},
            {"popup", (style & WS_POPUP) != 0}};
}

CXTPDialogBar* AddDialogBar(CXTPCommandBars* pCommandBars, CWnd* pSite, const wchar_t* pszTitle, int nPosition,
                            int nBarId)
{
    // The runtime class makes AddToolBar create a CXTPDialogBar, which the cast relies on.
    auto* pBar = static_cast<CXTPDialogBar*>(
        pCommandBars->AddToolBar(pszTitle, nPosition, RUNTIME_CLASS(CXTPDialogBar)));
    if (pBar == nullptr)
        return nullptr;
    pBar->SetOwner(pSite);
    pBar->SetBarID(nBarId);
    return pBar;
}

HWND MakeOutline(HWND hParent)
{
    // LBS_NOINTEGRALHEIGHT lets the list fill whatever height the bar gives it instead of rounding
    // down to whole rows; the 10 by 10 size is only a start.
    HWND hList = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT,
                                   0, 0, 10, 10, hParent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    for (const wchar_t* pszItem : {L"Calendar", L"Meetings", L"Anniversaries", L"Reminders", L"To do"})
        ::SendMessageW(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszItem));
    return hList;
}

CXTPControlCustom* AddCustom(CXTPControls* pControls, int nId, const wchar_t* pszCaption, HWND hWnd, CSize size,
                             int nVerticalOption)
{
    auto* pCustom = static_cast<CXTPControlCustom*>(pControls->Add(xtpControlCustom, nId));
    pCustom->SetCaption(pszCaption);
    pCustom->SetSize(size);
    // Two pixels of border on each side; the vertical option decides what the control becomes when
    // its bar is vertical.
    pCustom->SetBorders(2, 2, 2, 2);
    pCustom->SetVerticalPositionOption(nVerticalOption);
    pCustom->SetControl(hWnd);
    return pCustom;
}

} // namespace

bool HostDialogBars::Add(CXTPCommandBars* pCommandBars, CWnd* pSite)
{
    CXTPDialogBar* pOutline = AddDialogBar(pCommandBars, pSite, L"Outline", xtpBarTop, kOutlineBarId);
    if (pOutline == nullptr)
        return false;
    // Outline's client area is 220 by 90 while docked.
    pOutline->SetDockingClientSize(CSize(220, 90));
    pOutline->SetChild(MakeOutline(pOutline->GetSafeHwnd()));

    CXTPDialogBar* pBlank = AddDialogBar(pCommandBars, pSite, L"Blank", xtpBarFloating, kBlankBarId);
    if (pBlank == nullptr)
        return false;
    // Blank has no child; its size comes from the bar's own horizontal layout, committed, and it
    // is placed at 470, 420 without taking activation or changing z-order.
    const CSize size = pBlank->CalcDockingLayout(0, LM_COMMIT | LM_HORZ);
    pBlank->SetWindowPos(nullptr, 470, 420, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);

    CXTPToolBar* pCustom = pCommandBars->AddToolBar(L"Custom", xtpBarTop);
    if (pCustom == nullptr)
        return false;
    pCustom->SetOwner(pSite);
    pCustom->SetBarID(kCustomBarId);
    CXTPControls* pControls = pCustom->GetControls();
    pControls->Add(xtpControlButton, IDC_HOST_APPLY)->SetCaption(L"Apply");
    // A child of the site with IDC_HOST_LEVEL as its id; the same id is the control's command id
    // and its control id.
    HWND hLevel = ::CreateWindowExW(0, L"SCROLLBAR", L"", WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 0, 100, 16,
                                    pSite->GetSafeHwnd(), reinterpret_cast<HMENU>(IDC_HOST_LEVEL),
                                    ::GetModuleHandleW(nullptr), nullptr);
    AddCustom(pControls, IDC_HOST_LEVEL, L"Level", hLevel, CSize(100, 18), xtpVerticalButton)
        ->SetControlId(IDC_HOST_LEVEL);
    // Made as a popup window: the bar makes it its child.
    HWND hFind = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"Monday", WS_POPUP | ES_AUTOHSCROLL, 0, 0, 90, 20,
                                   pSite->GetSafeHwnd(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
    // In a vertical bar Find is hidden, while Level stands in as a button.
    AddCustom(pControls, IDC_HOST_CUSTOM_FIND, L"Find", hFind, CSize(90, 20), xtpVerticalHide);
    // As built, the bar is no user's change: the bar state keeps no layout of it.
    pControls->CreateOriginalControls();
    return true;
}

void HostDialogBars::LoadState(CXTPCommandBars* pCommandBars) const
{
    // TRUE in both calls passes the flag to the command bars' LoadBarState and SaveBarState;
    // kStatePrefix names the entry.
    pCommandBars->LoadBarState(kStatePrefix, TRUE);
}

void HostDialogBars::SaveState(CXTPCommandBars* pCommandBars) const
{
    pCommandBars->SaveBarState(kStatePrefix, TRUE);
}

void HostDialogBars::ForgetState()
{
    HKEY hKey = nullptr;
    // The key SetRegistryKey gives the app; the profile name below it holds the saved bars.
    const std::wstring key = std::wstring(L"Software\\") + kRegistryKey;
    // A missing key means nothing was saved, so there is nothing to delete.
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
        return;
    ::RegDeleteTreeW(hKey, AfxGetApp()->m_pszProfileName);
    ::RegCloseKey(hKey);
}

nlohmann::json HostDialogBars::Answer(const std::string& verb, std::istringstream& words,
                                      CXTPCommandBars* pCommandBars)
{
    // The name is read up to the first space, so only a one-word title can match; a missing count
    // leaves 0, which empties the popup.
    if (verb == "caption-popup") {
        std::string name;
        int nCount = 0;
        words >> name >> nCount;
        for (int i = 0; i < pCommandBars->GetCount(); ++i) {
            // The first dialog bar with a matching title is changed; other bars are skipped.
            auto* pBar = DYNAMIC_DOWNCAST(CXTPDialogBar, pCommandBars->GetAt(i));
            if (pBar == nullptr || hostjson::BarTitle(pBar) != name)
                continue;
            CXTPControls* pEntries = pBar->GetCaptionPopupBar()->GetControls();
            // Emptied first so a repeated request replaces the entries instead of adding to them.
            pEntries->RemoveAll();
            for (int n = 0; n < nCount; ++n)
                pEntries->Add(xtpControlButton, static_cast<int>(kFirstCaptionEntry) + n)
                    ->SetCaption((L"View " + std::to_wstring(n + 1)).c_str());
            // Lays the bar out again and repaints it so the caption reflects the new entries.
            pBar->OnRecalcLayout();
            pBar->Invalidate(FALSE);
            return {{"done", verb}};
        }
        return {{"error", "no dialog bar " + name}};
    }
    return {{"error", "unknown request: " + verb}};
}

nlohmann::json HostDialogBars::Json(CXTPCommandBars* pCommandBars) const
{
    json dialogBars = json::array();
    json customs = json::array();
    for (int i = 0; i < pCommandBars->GetCount(); ++i) {
        CXTPCommandBar* pBar = pCommandBars->GetAt(i);
        if (auto* pDialogBar = DYNAMIC_DOWNCAST(CXTPDialogBar, pBar)) {
            // The title control is looked up by XTP_ID_DIALOGBAR_TITLE; titlePopup is true only
            // when it exists and has a command bar.
            auto* pTitle = DYNAMIC_DOWNCAST(CXTPDialogBarTitle,
                                            pDialogBar->GetControls()->FindControl(XTP_ID_DIALOGBAR_TITLE));
            dialogBars.push_back({{"name", hostjson::BarTitle(pBar)},
                                  {"dialogBar", pBar->IsDialogBar() != 0},
                                  {"dockingClient", SizeJson(pDialogBar->GetDockingClientSize())},
                                  {"floatingClient", SizeJson(pDialogBar->GetFloatingClientSize())},
                                  {"clientTop", pDialogBar->GetClientTop()},
                                  {"titlePopup", pTitle != nullptr && pTitle->GetCommandBar() != nullptr},
                                  {"child", WindowJson(pDialogBar->GetChild(), pBar->GetSafeHwnd())}});
        }
        // Custom controls are collected from every bar, the Custom toolbar included, not only from
        // dialog bars.
        for (int n = 0; n < pBar->GetControls()->GetCount(); ++n) {
            if (auto* pCustom = DYNAMIC_DOWNCAST(CXTPControlCustom, pBar->GetAt(n))) {
                customs.push_back({{"bar", hostjson::BarTitle(pBar)},
                                   {"caption", hostchannel::Utf8(pCustom->GetCaption().GetString())},
                                   {"shownInLayout", pCustom->IsShownInLayout() != 0},
                                   {"window", WindowJson(pCustom->GetControl(), pBar->GetSafeHwnd())}});
            }
        }
    }
    return {{"dialogBars", dialogBars}, {"customControls", customs}};
}
