/*
 * Builds the host's Boxes toolbar and reports the state of its edit and combo boxes as JSON for
 * the driver. AddHostBoxes fills the City combo from HostCity, so an index into HostCity is also a
 * row of that list. HostBoxJson reads a control and, when they exist, the edit window and
 * drop-down list behind it, giving null for any part without a window.
 */
#include "HostBoxes.h"

#include "CXTPCommandBars.h"
#include "CXTPDockBar.h"
#include "CXTPControlComboBox.h"
#include "CXTPControlComboBoxList.h"
#include "CXTPControlEdit.h"
#include "CXTPControlPopup.h"
#include "CXTPControls.h"
#include "CXTPPopupBar.h"
#include "CXTPToolBar.h"
#include "HostChannel.h"
#include "HostJson.h"
#include "HostResources.h"
#include "HostToolBar.h"

#include <shlwapi.h>
#include <windowsx.h>

namespace {

using nlohmann::json;

// Null when there is no edit object or its window does not exist, so the driver can tell a box
// with no edit window apart from one with empty text.
json EditWindowJson(CXTPEdit* pEdit)
{
    if (pEdit == nullptr || !pEdit->GetSafeHwnd())
        return nullptr;
    CString strText;
    pEdit->GetWindowText(strText);
    int nStart = 0, nEnd = 0;
    // Start and end of the selection; they are equal when only the caret is placed, e.g. [3, 3]
    // with the caret after the third character.
    pEdit->GetSel(nStart, nEnd);
    RECT rc{};
    pEdit->GetWindowRect(&rc);
    // GetClassNameW cuts a longer class name to fit the 32 characters.
    wchar_t szClass[32] = {};
    ::GetClassNameW(pEdit->m_hWnd, szClass, 32);
    // The rect is in screen coordinates, as GetWindowRect gives it.
    return {{"text", hostchannel::Utf8(strText.GetString())},
            {"selection", json::array({nStart, nEnd})},
            {"focus", ::GetFocus() == pEdit->m_hWnd},
            {"visible", pEdit->IsWindowVisible() != 0},
            {"readOnly", (pEdit->GetStyle() & ES_READONLY) != 0},
            {"class", hostchannel::Utf8(szClass)},
            {"rect", hostjson::RectJson(rc)}};
}

} // namespace

const wchar_t* HostCity(int nIndex)
{
    // Sized by HOST_CITY_COUNT; the order here is the order AddHostBoxes adds them to the list.
    static const wchar_t* const cities[HOST_CITY_COUNT] = {
        L"Amsterdam", L"Athens", L"Berlin", L"Bern", L"Bratislava", L"Brussels", L"Bucharest", L"Budapest",
        L"Copenhagen", L"Dublin", L"Helsinki", L"Kyiv", L"Lisbon", L"Ljubljana", L"London", L"Los Angeles",
        L"Luxembourg", L"Madrid", L"Minsk", L"Monaco", L"Moscow", L"Oslo", L"Paris", L"Prague",
        L"Reykjavik", L"Riga", L"Rome", L"Sofia", L"Stockholm", L"Vienna"};
    // Any index outside the table, e.g. -1 or HOST_CITY_COUNT, gives an empty string rather than
    // reading past the array.
    return nIndex >= 0 && nIndex < HOST_CITY_COUNT ? cities[nIndex] : L"";
}

CXTPToolBar* AddHostBoxes(CXTPCommandBars* pCommandBars, CWnd* pOwner)
{
    // Passing HostToolBar's runtime class makes the toolbar an instance of that class.
    auto* pBar = pCommandBars->AddToolBar(L"Boxes", xtpBarTop, RUNTIME_CLASS(HostToolBar));
    if (pBar == nullptr)
        return nullptr;
    pBar->SetOwner(pOwner);
    // The bar may dock on any side or float.
    pBar->SetFlags(xtpFlagAlignAny | xtpFlagFloating);
    CXTPControls* pControls = pBar->GetControls();

    // The casts rely on Add making a control of the kind it is given.
    auto* pCity = static_cast<CXTPControlComboBox*>(pControls->Add(xtpControlComboBox, IDC_HOST_CITY));
    pCity->SetCaption(L"City");
    pCity->SetWidth(150);
    pCity->SetEditHint(L"Choose a city");
    // With auto-complete, typing in City completes from the strings added below.
    pCity->SetAutoComplete(TRUE);
    for (int i = 0; i < HOST_CITY_COUNT; ++i)
        pCity->AddString(HostCity(i));

    auto* pPriority = static_cast<CXTPControlComboBox*>(pControls->Add(xtpControlComboBox, IDC_HOST_PRIORITY));
    pPriority->SetCaption(L"Priority");
    // FALSE makes Priority a drop list, so unlike City it has no free text to type.
    pPriority->SetDropDownListStyle(FALSE);
    pPriority->SetWidth(100);
    pPriority->SetEditHint(L"Any priority");
    for (const wchar_t* item : {L"Low", L"Normal", L"High"})
        pPriority->AddString(item);

    auto* pFind = static_cast<CXTPControlEdit*>(pControls->Add(xtpControlEdit, IDC_HOST_FIND));
    pFind->SetCaption(L"Find");
    pFind->SetWidth(150);
    pFind->SetEditHint(L"Search");

    auto* pMore = static_cast<CXTPControlPopup*>(pControls->Add(xtpControlPopup, 0));
    pMore->SetID(IDC_HOST_MORE);
    pMore->SetCaption(L"&More");
    // Null when the popup's bar is not a CXTPPopupBar; the function then returns null.
    CXTPPopupBar* pPopup = DYNAMIC_DOWNCAST(CXTPPopupBar, pMore->GetCommandBar());
    if (pPopup == nullptr)
        return nullptr;
    auto* pName = static_cast<CXTPControlEdit*>(pPopup->GetControls()->Add(xtpControlEdit, IDC_HOST_NAME));
    pName->SetCaption(L"Name");
    pName->SetWidth(120);
    // The shell's suggestions: the watch over their drop-down is installed while it has the focus.
    pName->SetShellAutoCompleteFlags(SHACF_FILESYSTEM);

    // A row of its own, under the fixture's bars.
    pCommandBars->DockCommandBar(pBar, xtpBarTop);
    // Lays the frame out again so the new row takes its space.
    pCommandBars->RecalcFrameLayout();
    return pBar;
}

json HostBoxJson(CXTPControl* pControl)
{
    if (auto* pEdit = DYNAMIC_DOWNCAST(CXTPControlEdit, pControl)) {
        return {{"text", hostchannel::Utf8(pEdit->GetEditText().GetString())},
                {"focused", pEdit->IsFocused() != 0},
                {"width", pEdit->GetWidth()},
                {"edit", EditWindowJson(pEdit->GetEditCtrl())}};
    }
    auto* pCombo = DYNAMIC_DOWNCAST(CXTPControlComboBox, pControl);
    if (pCombo == nullptr)
        return nullptr;
    json list = nullptr;
    // The list is reported only once its window exists; before that "list" stays null.
    if (CXTPControlComboBoxList* pList = pCombo->GetListBox(); pList != nullptr && pList->GetSafeHwnd()) {
        RECT rc{};
        pList->GetWindowRect(&rc);
        list = {{"shown", pCombo->IsListShown() != 0},
                {"visible", pList->IsWindowVisible() != 0},
                {"rect", hostjson::RectJson(rc)},
                {"count", pList->GetCount()},
                {"itemHeight", static_cast<int>(pList->SendMessage(LB_GETITEMHEIGHT))},
                {"top", static_cast<int>(pList->SendMessage(LB_GETTOPINDEX))}};
    }
    return {{"text", hostchannel::Utf8(pCombo->GetEditText().GetString())},
            {"focused", pCombo->IsFocused() != 0},
            {"curSel", pCombo->GetCurSel()},
            {"width", pCombo->GetWidth()},
            {"list", list},
            {"edit", EditWindowJson(pCombo->GetEditCtrl())}};
}
