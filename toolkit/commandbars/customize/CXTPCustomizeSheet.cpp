/*
 * Runs the toolbar customize dialog as a property sheet with a Toolbars page and a Commands page,
 * and acts on the control that the command bars hold as their customize selection. DoModal puts
 * the command bars into customize mode and registers the sheet in the static hook record, so
 * GetRunningSheet and the thread filters can find it. It then runs the sheet's own modal loop and
 * undoes each step on return. Commands from the context menu built at construction reach the
 * handlers here through OnControlNotify and OnCmdMsg, and each handler changes the selected
 * control and then lays out its bar with LayoutSelection. Stock button images live in a separate
 * image manager, and applying or pasting one stores a copy in the command bars' image manager
 * under a custom id.
 */
#include "CXTPCustomizeSheet.h"

#include "CCmdTargetHold.h"
#include "CWinApp.h"
#include "CXTPCommandBars.h"
#include "CXTPControl.h"
#include "CXTPControlPopup.h"
#include "CXTPControls.h"
#include "CXTPCustomizeCommandsPage.h"
#include "CXTPCustomizeDropSource.h"
#include "CXTPCustomizeMenuControls.h"
#include "CXTPCustomizeToolbarsPage.h"
#include "CXTPImageManager.h"
#include "CXTPImageManagerIconSet.h"
#include "CXTPPaintManager.h"
#include "CXTPPopupToolBar.h"
#include "CXTPResourceManager.h"
#include "CXTPShortcutManager.h"

#include <cmath>
#include <commctrl.h>

// Entries that have only an update handler in this map (XTP_ID_CUSTOMIZE_NAME and
// XTP_ID_CUSTOMIZE_CHANGEBUTTONIMAGE) get their action in OnControlNotify instead.
IMPLEMENT_DYNAMIC(CXTPCustomizeSheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CXTPCustomizeSheet, CPropertySheet)
    ON_MESSAGE(WM_CMDBARS_CONTROLNOTIFY, OnControlNotify)
    ON_MESSAGE(WM_CMDBARS_POPUPOPENING, OnPopupOpening)
    ON_COMMAND(XTP_ID_CUSTOMIZE_RESET, OnReset)
    ON_UPDATE_COMMAND_UI(XTP_ID_CUSTOMIZE_RESET, OnUpdateReset)
    ON_COMMAND(XTP_ID_CUSTOMIZE_DELETE, OnDelete)
    ON_UPDATE_COMMAND_UI(XTP_ID_CUSTOMIZE_NAME, OnUpdateName)
    ON_COMMAND(XTP_ID_CUSTOMIZE_COPYBUTTONIMAGE, OnCopyImage)
    ON_UPDATE_COMMAND_UI(XTP_ID_CUSTOMIZE_COPYBUTTONIMAGE, OnUpdateCopyImage)
    ON_COMMAND(XTP_ID_CUSTOMIZE_PASTEBUTTONIMAGE, OnPasteImage)
    ON_UPDATE_COMMAND_UI(XTP_ID_CUSTOMIZE_PASTEBUTTONIMAGE, OnUpdatePasteImage)
    ON_COMMAND(XTP_ID_CUSTOMIZE_RESETBUTTONIMAGE, OnResetImage)
    ON_UPDATE_COMMAND_UI(XTP_ID_CUSTOMIZE_RESETBUTTONIMAGE, OnUpdateResetImage)
    ON_COMMAND(XTP_ID_CUSTOMIZE_EDITBUTTONIMAGE, OnEditImage)
    ON_UPDATE_COMMAND_UI(XTP_ID_CUSTOMIZE_EDITBUTTONIMAGE, OnUpdateImageCommand)
    ON_UPDATE_COMMAND_UI(XTP_ID_CUSTOMIZE_CHANGEBUTTONIMAGE, OnUpdateImageCommand)
    ON_COMMAND_RANGE(XTP_ID_CUSTOMIZE_DEFAULTSTYLE, XTP_ID_CUSTOMIZE_TEXTONLY, OnStyle)
    ON_UPDATE_COMMAND_UI_RANGE(XTP_ID_CUSTOMIZE_DEFAULTSTYLE, XTP_ID_CUSTOMIZE_TEXTONLY, OnUpdateStyle)
    ON_COMMAND(XTP_ID_CUSTOMIZE_BEGINAGROUP, OnBeginGroup)
    ON_UPDATE_COMMAND_UI(XTP_ID_CUSTOMIZE_BEGINAGROUP, OnUpdateBeginGroup)
END_MESSAGE_MAP()

CXTPCustomizeSheet::HookRecord* CXTPCustomizeSheet::s_pHookRecord = nullptr;

namespace {

// Buttons and popup kinds: the controls that show an image and a style.
BOOL IsImageKind(const CXTPControl* pControl)
{
    // True only for a non-null control whose type lies from xtpControlButton up to 4; both the
    // style commands and the image commands use this test.
    return pControl != nullptr && pControl->GetType() >= xtpControlButton && pControl->GetType() <= 4;
}

// Zero when there is no control, so the callers' "> 0" tests also fail on null.
int ImageIdOf(const CXTPControl* pControl)
{
    return pControl != nullptr ? pControl->GetEffectiveIconId() : 0;
}

// Maps a style command to the button style it sets: Text Only gives xtpButtonCaption, Image and
// Text gives xtpButtonIconAndCaption, and Default Style, like any other ID, gives
// xtpButtonAutomatic.
int StyleForCommand(UINT nID)
{
    switch (nID) {
    case XTP_ID_CUSTOMIZE_TEXTONLY:
        return xtpButtonCaption;
    case XTP_ID_CUSTOMIZE_IMAGEANDTEXT:
        return xtpButtonIconAndCaption;
    default:
        return xtpButtonAutomatic;
    }
}

} // namespace

// pCommandBars must not be null, because the initializer reads its site at once. Members are
// initialized in declaration order, and BuildContextMenu at the end needs the site, the command
// bars and the stock image manager already set.
CXTPCustomizeSheet::CXTPCustomizeSheet(CXTPCommandBars* pCommandBars, UINT iSelectPage)
    : CPropertySheet(nullptr, nullptr, iSelectPage),
      m_pToolbarsPage(new CXTPCustomizeToolbarsPage(this)),
      m_pCommandsPage(new CXTPCustomizeCommandsPage(this)),
      m_pSite(pCommandBars->GetSite()),
      m_pCommandBars(pCommandBars),
      m_pImageManager(new CXTPImageManager)
{
    GetResourceManager()->FetchString(m_strCaption, XTP_IDS_CUSTOMIZE);
    // The site window becomes the sheet's parent; DoModal uses the same window for the filters and
    // for reactivation.
    m_pParentWnd = m_pSite;
    // The order of these two calls fixes the page indices: iSelectPage 0 opens Toolbars and 1
    // opens Commands.
    AddPage(m_pToolbarsPage);
    AddPage(m_pCommandsPage);

    CBitmap bmpImages;
    if (GetResourceManager()->FetchBitmap(bmpImages, XTP_IDB_CUSTOMIZE_IMAGES)) {
        BITMAP bm{};
        bmpImages.GetBitmap(&bm);
        // One image per 16 columns, with leftover columns dropped: a 330-pixel-wide strip gives 20
        // images with ids 1 to 20. Ids start at 1, which matches the 1..count loop in
        // OnPopupOpening.
        const int nCount = bm.bmWidth / 16;
        std::vector<UINT> ids(static_cast<size_t>(nCount));
        for (int i = 0; i < nCount; ++i)
            ids[static_cast<size_t>(i)] = static_cast<UINT>(i + 1);
        m_pImageManager->SetIcons(static_cast<HBITMAP>(bmpImages.GetSafeHandle()), ids.data(), nCount, 16, 16,
                                  xtpImageNormal, FALSE);
    }
    // There is no Apply button, and every handler here applies its change to the control at once.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    BuildContextMenu();
}

// The window is destroyed before the pages, which the sheet owns and deletes. The context menu and
// the stock image manager are released rather than deleted, each dropping the reference held here;
// BuildContextMenu gave the menu its own extra reference to the image manager.
CXTPCustomizeSheet::~CXTPCustomizeSheet()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
    delete m_pToolbarsPage;
    delete m_pCommandsPage;
    if (m_pContextMenu != nullptr)
        m_pContextMenu->InternalRelease();
    m_pImageManager->InternalRelease();
}

// Turns the first submenu of the customize menu resource into a toolkit popup bar. If the resource
// or its submenu is missing, m_pContextMenu stays null and ContextMenu does nothing. Each menu
// entry becomes a control with the entry's ID and text. The menu's notifications go to the sheet,
// while its owner is the site.
void CXTPCustomizeSheet::BuildContextMenu()
{
    CMenu menu;
    if (!GetResourceManager()->FetchMenu(menu, XTP_IDR_CUSTOMIZEMENU))
        return;
    CMenu* pMenu = menu.GetSubMenu(0);
    if (pMenu == nullptr)
        return;
    // The menu belongs to no command bars: it is no part of what is customized.
    m_pContextMenu = CXTPPopupBar::CreatePopupBar(nullptr);
    m_pContextMenu->SetOwner(m_pSite);
    m_pContextMenu->SetNotifyOwner(this);
    CXTPPaintManager* pPaintManager = m_pCommandBars->GetPaintManager();
    // A reference is added for the popup bar before each manager is handed to it, here and for the
    // stock image manager below.
    pPaintManager->InternalAddRef();
    m_pContextMenu->SetPaintManager(pPaintManager);
    m_pImageManager->InternalAddRef();
    m_pContextMenu->SetImageManager(m_pImageManager);
    // The stock images follow the frame's layout direction.
    m_pImageManager->SetRightToLeft(m_pCommandBars->IsLayoutRTL());

    // Set by a separator and used up by the next real entry. A run of separators gives one group
    // break and a trailing separator gives none: with items A, separator, separator, B, only B
    // begins a group.
    BOOL bBeginGroup = FALSE;
    CXTPControls* pControls = m_pContextMenu->GetControls();
    for (UINT i = 0; i < pMenu->GetMenuItemCount(); ++i) {
        MENUITEMINFOW info{};
        // The buffer is one longer than cch and zero-filled, so the text stays terminated, and it
        // stays empty if the call fails.
        wchar_t szText[257] = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
        info.dwTypeData = szText;
        info.cch = 256;
        ::GetMenuItemInfoW(pMenu->GetSafeHmenu(), i, TRUE, &info);
        // An entry with ID 0 is treated like a separator.
        if ((info.fType & MFT_SEPARATOR) || info.wID == 0) {
            bBeginGroup = TRUE;
            continue;
        }
        CXTPControl* pControl = nullptr;
        // Change Button Image opens a palette that starts empty. The palette's bar ID is
        // XTP_ID_CUSTOMIZE_CHANGEBUTTONIMAGE, which is how OnPopupOpening recognizes it and fills
        // it the first time it opens.
        if (info.wID == XTP_ID_CUSTOMIZE_CHANGEBUTTONIMAGE) {
            auto* pPopup = new CXTPControlPopup;
            CXTPPopupToolBar* pPalette = CXTPPopupToolBar::CreatePopupToolBar(nullptr);
            pPalette->SetBarID(XTP_ID_CUSTOMIZE_CHANGEBUTTONIMAGE);
            pPopup->SetCommandBar(pPalette);
            pPalette->InternalRelease();
            pControl = pPopup;
        } else if (info.wID == XTP_ID_CUSTOMIZE_NAME) {
            // Kept in m_pNameEdit so OnUpdateName can put the selection's caption into the box.
            m_pNameEdit = new CXTPCustomizeNameEdit;
            pControl = m_pNameEdit;
        } else {
            pControl = new CXTPCustomizeMenuButton;
        }
        // The menu entry's ID is the ID that later arrives in OnControlNotify and OnCmdMsg.
        pControls->AddControl(pControl, static_cast<int>(info.wID));
        pControl->SetCaption(szText);
        if (bBeginGroup) {
            pControl->SetBeginGroup(TRUE);
            bBeginGroup = FALSE;
        }
    }
}

// Adds the page, then swaps in the resource manager's dialog template when it has one for the
// page's template ID; otherwise the page keeps its own.
void CXTPCustomizeSheet::AddPage(CPropertyPage* pPage)
{
    CPropertySheet::AddPage(pPage);
    if (LPCDLGTEMPLATE lpTemplate = GetResourceManager()->FetchDialogTemplate(pPage->GetTemplateID()))
        pPage->SetTemplateIndirect(lpTemplate);
}

// Non-null only during a DoModal call, while s_pHookRecord points at that sheet's record.
CXTPCustomizeSheet* CXTPCustomizeSheet::GetRunningSheet()
{
    return s_pHookRecord != nullptr ? s_pHookRecord->pSheet : nullptr;
}

// Only one sheet runs per process: a second call while s_pHookRecord is set returns IDCANCEL
// without showing anything. Returns -1 when the sheet window cannot be created.
INT_PTR CXTPCustomizeSheet::DoModal()
{
    if (s_pHookRecord != nullptr)
        return IDCANCEL;
    // hold lives until DoModal returns, across the modal loop and the cleanup after it.
    CCmdTargetHold hold(m_pCommandBars);
    m_pCommandBars->SetCustomizeModeFromSheet(TRUE);
    m_pCommandBars->GetDropSource()->SetSheet(this);

    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    // The application's modeless windows are disabled for the run and enabled again after it, on
    // every path past this point.
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr)
        pApp->EnableModeless(FALSE);

    HWND hWndParent = m_pSite != nullptr ? m_pSite->GetSafeHwnd() : nullptr;
    // The static pointer is set before the hooks go in, because the filters read it on every call.
    // The record is a member, so it stays valid for the whole loop.
    m_hookRecord = HookRecord{this, nullptr, nullptr};
    s_pHookRecord = &m_hookRecord;
    // Without a site window no filters are installed, so IsMouseMessageAllowed can use m_pSite
    // without a null test.
    if (hWndParent != nullptr) {
        const DWORD dwThread = ::GetCurrentThreadId();
        m_hookRecord.hMouseHook = ::SetWindowsHookExW(WH_MOUSE, &MouseFilter, nullptr, dwThread);
        m_hookRecord.hKeyboardHook = ::SetWindowsHookExW(WH_KEYBOARD, &KeyboardFilter, nullptr, dwThread);
    }
    // Any window holding mouse capture, such as a drag or an open menu, is told to cancel before
    // the sheet takes over.
    if (HWND hWndCapture = ::GetCapture())
        ::SendMessageW(hWndCapture, WM_CANCELMODE, 0, 0);

    // Stays -1 if CreateSheetWindow fails and no loop runs.
    m_nModalResult = -1;
    if (CreateSheetWindow(hWndParent)) {
        // MLF_SHOWONIDLE shows the window when the loop first goes idle; DS_NOIDLEMSG on the sheet
        // also stops WM_ENTERIDLE from going to the parent.
        DWORD dwFlags = MLF_SHOWONIDLE;
        if (GetStyle() & DS_NOIDLEMSG)
            dwFlags |= MLF_NOIDLEMSG;
        RunModalLoop(dwFlags);
    }

    if (m_hWnd != nullptr)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    if (m_hookRecord.hMouseHook != nullptr)
        ::UnhookWindowsHookEx(m_hookRecord.hMouseHook);
    if (m_hookRecord.hKeyboardHook != nullptr)
        ::UnhookWindowsHookEx(m_hookRecord.hKeyboardHook);
    if (m_hWnd != nullptr) {
        // Activation goes back to the site only if the sheet had it, so a window the user switched
        // to keeps it.
        const BOOL bActive = ::GetActiveWindow() == m_hWnd;
        DestroyWindow();
        if (bActive && hWndParent != nullptr)
            ::SetActiveWindow(hWndParent);
    }
    if (pApp != nullptr)
        pApp->EnableModeless(TRUE);

    m_pCommandBars->SetCustomizeModeFromSheet(FALSE);
    m_pCommandBars->GetDropSource()->SetSheet(nullptr);
    m_pCommandBars->CloseAllMenus();
    // The record and the static pointer are cleared last, after both hooks are removed, so
    // GetRunningSheet reports this sheet during the whole teardown.
    m_hookRecord = HookRecord{};
    s_pHookRecord = nullptr;
    return m_nModalResult;
}

// OK is hidden and Cancel gets the Close string, which leaves one button that ends the run through
// IDCANCEL. Returning TRUE lets the dialog set the default focus.
BOOL CXTPCustomizeSheet::OnInitDialog()
{
    CPropertySheet::OnInitDialog();
    if (CWnd* pOK = GetDlgItem(IDOK))
        pOK->ShowWindow(SW_HIDE);
    CString strClose;
    if (CWnd* pCancel = GetDlgItem(IDCANCEL); pCancel != nullptr && GetResourceManager()->FetchString(strClose, XTP_IDS_CUSTOMIZE_CLOSE))
        pCancel->SetWindowText(strClose);
    // Over the middle of the frame, clear of the bars the user drags onto.
    if (m_pSite != nullptr && m_pSite->GetSafeHwnd() != nullptr)
        CenterWindow(m_pSite);
    return TRUE;
}

// Does nothing when the menu resource could not be loaded. In right-to-left layout the menu is
// right-aligned to the point.
void CXTPCustomizeSheet::ContextMenu(CPoint ptScreen)
{
    if (m_pContextMenu == nullptr)
        return;
    // Tracked over whatever menus are open: a right click on an entry of a
    // menu leaves that menu open.
    const UINT nFlags = m_pCommandBars->IsLayoutRTL() ? TPM_RECURSE | TPM_RIGHTALIGN : TPM_RECURSE;
    CXTPCommandBars::TrackPopupMenu(m_pContextMenu, nFlags, ptScreen.x, ptScreen.y, this, nullptr, m_pSite);
}

// Routes commands three ways. IDs from XTP_ID_CUSTOMIZE_RESET to XTP_ID_CUSTOMIZE_BEGINAGROUP
// (9315 to 9326) go to this sheet's message map, both as commands and as update requests. OK,
// Cancel and Help commands also stay with the sheet, so it can close. Everything else goes to the
// site, including update requests for OK and Cancel; with no site, FALSE is returned and the
// message counts as unhandled.
BOOL CXTPCustomizeSheet::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nID >= XTP_ID_CUSTOMIZE_RESET && nID <= XTP_ID_CUSTOMIZE_BEGINAGROUP)
        return CPropertySheet::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    if (nCode == CN_COMMAND && (nID == IDOK || nID == IDCANCEL || nID == IDHELP))
        return CPropertySheet::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    // The application's own update handlers keep running while the sheet is open.
    return m_pSite != nullptr && m_pSite->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Alt+letter switches pages. The first '&' in a tab's text marks its letter, and a key that
// matches it activates that page: with a tab "&Toolbars", Alt+T selects page 0 and the key is
// consumed. A '&' at the very end of the text is skipped. Other messages, and Alt keys with no
// matching tab, get the sheet's normal handling.
BOOL CXTPCustomizeSheet::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_SYSKEYDOWN) {
        HWND hTab = reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL));
        // With no tab control the count is zero and the loop is skipped.
        const int nTabs = hTab != nullptr ? static_cast<int>(::SendMessageW(hTab, TCM_GETITEMCOUNT, 0, 0)) : 0;
        for (int i = 0; i < nTabs; ++i) {
            wchar_t szText[257] = {};
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = szText;
            item.cchTextMax = 256;
            ::SendMessageW(hTab, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            const wchar_t* pAmp = wcschr(szText, L'&');
            if (pAmp != nullptr && pAmp[1] != 0
                && CXTPShortcutManager::IsKeyForCharacter(pAmp[1], static_cast<UINT>(pMsg->wParam))) {
                SetActivePage(i);
                return TRUE;
            }
        }
    }
    return CPropertySheet::PreTranslateMessage(pMsg);
}

// The command bars own the selection and the sheet keeps no copy, so every handler sees the
// current one.
CXTPControl* CXTPCustomizeSheet::GetSelection() const
{
    return m_pCommandBars->GetCustomizeSelection();
}

// Does nothing when there is no selection or the selection sits on no bar.
void CXTPCustomizeSheet::LayoutSelection() const
{
    CXTPControl* pControl = GetSelection();
    if (CXTPCommandBar* pBar = pControl != nullptr ? pControl->GetParent() : nullptr) {
        pBar->OnRecalcLayout();
        // A docked bar whose size stays is not moved by the layout, so nothing
        // would repaint a control that only got a new image.
        pBar->RedrawNow();
    }
}

// Fills the Change Button Image palette the first time it opens and leaves it as it is after that;
// any other popup is left alone. Each button shows one stock image, with ids 1..count as set up by
// the constructor. Each button also carries the palette's ID, so a click arrives in
// OnControlNotify as XTP_ID_CUSTOMIZE_CHANGEBUTTONIMAGE.
LRESULT CXTPCustomizeSheet::OnPopupOpening(WPARAM, LPARAM lParam)
{
    auto* pBar = reinterpret_cast<CXTPCommandBar*>(lParam);
    if (pBar == nullptr || pBar->GetBarID() != XTP_ID_CUSTOMIZE_CHANGEBUTTONIMAGE || pBar->GetControls()->GetCount() > 0)
        return 0;
    // The palette: every stock image once, in a square of columns 23 pixels wide.
    const int nCount = static_cast<int>(m_pImageManager->GetIconSets().size());
    for (int i = 1; i <= nCount; ++i) {
        CXTPControl* pButton = pBar->GetControls()->AddControl(new CXTPCustomizeMenuButton, XTP_ID_CUSTOMIZE_CHANGEBUTTONIMAGE);
        pButton->SetIconId(i);
        pButton->SetFlags(pButton->GetFlags() | 8);
    }
    // The width is floor(sqrt(count)) columns of 23 pixels plus 6. For 20 images, sqrt gives 4.47,
    // floored to 4, so 4 * 23 + 6 = 98 pixels.
    pBar->SetMRUWidth(static_cast<int>(std::sqrt(static_cast<double>(nCount))) * 23 + 6);
    return 0;
}

// Handles CBN_XTP_EXECUTE from the context menu's controls and claims it by returning 1; other
// notification codes return 0.
LRESULT CXTPCustomizeSheet::OnControlNotify(WPARAM, LPARAM lParam)
{
    const auto* pNotify = reinterpret_cast<const ControlNotify*>(lParam);
    if (pNotify == nullptr || pNotify->hdr.code != CBN_XTP_EXECUTE)
        return 0;
    const int nID = static_cast<int>(pNotify->hdr.idFrom);
    // Executing the name box sets the typed text as the selection's custom caption. Returns 1 even
    // when nothing is selected.
    if (nID == XTP_ID_CUSTOMIZE_NAME) {
        CXTPControl* pSelected = GetSelection();
        auto* pEdit = DYNAMIC_DOWNCAST(CXTPControlEdit, pNotify->pControl);
        if (pSelected != nullptr && pEdit != nullptr) {
            pSelected->SetCustomCaption(pEdit->GetEditText());
            LayoutSelection();
        }
        return 1;
    }
    if (nID == XTP_ID_CUSTOMIZE_CHANGEBUTTONIMAGE) {
        ApplyStockImage(pNotify->pControl);
        return 1;
    }
    // The other customize commands are not claimed here.
    if (nID >= XTP_ID_CUSTOMIZE_RESET && nID <= XTP_ID_CUSTOMIZE_BEGINAGROUP)
        return 0;
    // Anything else is an application command. Tracking of the context menu is turned off, then
    // the site gets the notification first and, only if it returns 0, a WM_COMMAND with the ID.
    if (m_pContextMenu != nullptr)
        m_pContextMenu->SetTrackingMode(xtpTrackingOff);
    if (m_pSite != nullptr && m_pSite->SendMessage(WM_CMDBARS_CONTROLNOTIFY, static_cast<WPARAM>(nID), lParam) == 0)
        m_pSite->SendMessage(WM_COMMAND, static_cast<WPARAM>(nID), 0);
    return 1;
}

// Copies one stock image from the sheet's own manager into the command bars' image manager and
// makes that copy the selection's custom image. The control's image then lives in the frame's
// manager, not in the manager this sheet releases.
void CXTPCustomizeSheet::ApplyStockImage(CXTPControl* pStockButton)
{
    CXTPControl* pSelected = GetSelection();
    if (pSelected == nullptr || pStockButton == nullptr)
        return;
    const UINT nStockId = static_cast<UINT>(ImageIdOf(pStockButton));
    CXTPImageManagerIconSet* pSet = m_pImageManager->FindIconSet(nStockId);
    // Only a set holding exactly one icon is used, and that icon is the one copied.
    if (pSet == nullptr || pSet->GetIcons().size() != 1)
        return;
    CXTPImageManagerIcon* pIcon = pSet->GetIcons().begin()->second;
    const UINT nNewId = m_pCommandBars->GetImageManager()->StoreCustomImage(pIcon->GetIcon());
    // An id of 0 means nothing was stored, and the control keeps its image.
    if (nNewId == 0)
        return;
    pSelected->SetCustomIconId(static_cast<int>(nNewId));
    LayoutSelection();
}

// Clears the custom image, caption and style in one step, so the control shows what it would
// without customization.
void CXTPCustomizeSheet::OnReset()
{
    CXTPControl* pControl = GetSelection();
    if (pControl == nullptr)
        return;
    pControl->SetCustomIconId(0);
    pControl->SetCustomCaption(L"");
    pControl->SetCustomStyle(0);
    LayoutSelection();
}

// Enabled only while the selection carries at least one of the three customizations that OnReset
// clears.
void CXTPCustomizeSheet::OnUpdateReset(CCmdUI* pCmdUI)
{
    CXTPControl* pControl = GetSelection();
    pCmdUI->Enable(pControl != nullptr
                   && (pControl->GetCustomIconId() > 0 || !pControl->GetCustomCaption().IsEmpty()
                       || pControl->GetCustomStyle() != 0));
}

// The control is held during removal, so it stays alive until the handler returns. The selection
// is cleared before removal, so the command bars never point at a removed control. A control
// without a bar is only deselected.
void CXTPCustomizeSheet::OnDelete()
{
    CXTPControl* pControl = GetSelection();
    if (pControl == nullptr)
        return;
    CCmdTargetHold hold(pControl);
    CXTPCommandBar* pBar = pControl->GetParent();
    m_pCommandBars->SetCustomizeSelection(nullptr);
    if (pBar == nullptr)
        return;
    CCmdTargetHold holdBar(pBar);
    pBar->GetControls()->Remove(pControl);
    pBar->OnRecalcLayout();
}

// Runs on every update pass. Shows the custom caption when one is set, otherwise the plain
// caption, and an empty box when nothing is selected. Always enabled.
void CXTPCustomizeSheet::OnUpdateName(CCmdUI* pCmdUI)
{
    CXTPControl* pControl = GetSelection();
    CString strCaption;
    if (pControl != nullptr)
        strCaption = !pControl->GetCustomCaption().IsEmpty() ? pControl->GetCustomCaption() : pControl->GetCaption();
    // The box keeps what the user is typing.
    if (m_pNameEdit != nullptr && !m_pNameEdit->IsFocused())
        m_pNameEdit->SetEditText(strCaption);
    pCmdUI->Enable(TRUE);
}

// Needs a control of an image kind whose image id is above 0.
void CXTPCustomizeSheet::OnUpdateCopyImage(CCmdUI* pCmdUI)
{
    CXTPControl* pControl = GetSelection();
    pCmdUI->Enable(IsImageKind(pControl) && ImageIdOf(pControl) > 0);
}

// Enabled only when the clipboard offers a CF_BITMAP.
void CXTPCustomizeSheet::OnUpdatePasteImage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsImageKind(GetSelection()) && ::IsClipboardFormatAvailable(CF_BITMAP));
}

// Drops only the custom image; the caption and style stay.
void CXTPCustomizeSheet::OnResetImage()
{
    CXTPControl* pControl = GetSelection();
    if (pControl == nullptr)
        return;
    pControl->SetCustomIconId(0);
    LayoutSelection();
}

void CXTPCustomizeSheet::OnUpdateResetImage(CCmdUI* pCmdUI)
{
    CXTPControl* pControl = GetSelection();
    pCmdUI->Enable(pControl != nullptr && pControl->GetCustomIconId() > 0);
}

// Shared by Edit Button Image and Change Button Image, which both need a control of an image kind
// that has an image.
void CXTPCustomizeSheet::OnUpdateImageCommand(CCmdUI* pCmdUI)
{
    CXTPControl* pControl = GetSelection();
    pCmdUI->Enable(IsImageKind(pControl) && ImageIdOf(pControl) > 0);
}

// Default Style sets xtpButtonAutomatic, the same value StyleForCommand gives for any ID it does
// not know.
void CXTPCustomizeSheet::OnStyle(UINT nID)
{
    CXTPControl* pControl = GetSelection();
    if (pControl == nullptr)
        return;
    pControl->SetCustomStyle(StyleForCommand(nID));
    LayoutSelection();
}

// Each of the three style entries is checked when the selection's custom style equals the style
// that entry sets.
void CXTPCustomizeSheet::OnUpdateStyle(CCmdUI* pCmdUI)
{
    CXTPControl* pControl = GetSelection();
    pCmdUI->Enable(IsImageKind(pControl));
    pCmdUI->SetCheck(pControl != nullptr && pControl->GetCustomStyle() == StyleForCommand(pCmdUI->m_nID));
}

// Toggles the group separator before the selection.
void CXTPCustomizeSheet::OnBeginGroup()
{
    CXTPControl* pControl = GetSelection();
    if (pControl == nullptr)
        return;
    pControl->SetBeginGroup(!pControl->GetBeginGroup());
    LayoutSelection();
}

void CXTPCustomizeSheet::OnUpdateBeginGroup(CCmdUI* pCmdUI)
{
    CXTPControl* pControl = GetSelection();
    // Disabled for the first control on its bar, since nothing comes before it to separate from.
    pCmdUI->Enable(pControl != nullptr && pControl->GetIndex() != 0);
    pCmdUI->SetCheck(pControl != nullptr && pControl->GetBeginGroup());
}
