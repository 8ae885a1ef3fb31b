/*
 * Mirrors an MDI child's system menu as a popup control that shows the child's icon as a 16x16
 * button. The constructor creates a non-customizable popup bar, hands it to the control and calls
 * SetMenu. SetMenu stores the menu, replaces the owned icon copy and rebuilds the popup's
 * controls. In that rebuild a separator marks the next item as a group start; submenus and
 * commands outside the system range go through AddMenuItem; system commands become manual-update
 * buttons whose caption, prompt, default mark and enabled state are read from the menu.
 */
#include "CXTPControlMDISysMenuPopup.h"

#include "CXTPControls.h"
#include "CXTPPopupBar.h"
#include "CXTPResourceManager.h"

namespace {

const CSize kIconSize(16, 16);
// The control's flags added to the popup's: not movable, not updated.
const DWORD kSysMenuFlags = xtpFlagManualUpdate | xtpFlagNoMovable;
// The system commands' range and the first of their prompt strings.
const UINT kFirstSysCommand = 0xF000;
const UINT kLastSysCommand = 0xF1EF;
const UINT kFirstSysCommandPrompt = 0xEF00;
// Menu text is cut at 256 characters; the buffer has one extra character for the terminator.
const int kMenuTextLength = 256;

} // namespace

CXTPControlMDISysMenuPopup::CXTPControlMDISysMenuPopup(CXTPCommandBars* pCommandBars, HWND hChild, HMENU hMenu)
{
    SetFlags(GetFlags() | kSysMenuFlags);
    CXTPPopupBar* pPopupBar = CXTPPopupBar::CreatePopupBar(pCommandBars);
    pPopupBar->SetCustomizable(FALSE);
    SetCommandBar(pPopupBar);
    pPopupBar->InternalRelease();
    SetMenu(hChild, hMenu);
}

CXTPControlMDISysMenuPopup::~CXTPControlMDISysMenuPopup()
{
    if (m_hIcon)
        ::DestroyIcon(m_hIcon);
}

// Fallback order: the command bars' own message, the small icon, the big icon, the class's small
// icon, and finally the system logo icon.
HICON CXTPControlMDISysMenuPopup::FindChildIcon(HWND hChild)
{
    auto hIcon = reinterpret_cast<HICON>(::SendMessageW(hChild, WM_CMDBARS_GETMDICHILDICON, 0, 0));
    if (!hIcon)
        hIcon = reinterpret_cast<HICON>(::SendMessageW(hChild, WM_GETICON, ICON_SMALL, 0));
    if (!hIcon)
        hIcon = reinterpret_cast<HICON>(::SendMessageW(hChild, WM_GETICON, ICON_BIG, 0));
    if (!hIcon)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(hChild, GCLP_HICONSM));
    if (!hIcon)
        hIcon = ::LoadIconW(nullptr, IDI_WINLOGO);
    return hIcon;
}

void CXTPControlMDISysMenuPopup::SetMenu(HWND hChild, HMENU hMenu)
{
    m_hMenu = hMenu;
    if (m_hIcon)
        ::DestroyIcon(m_hIcon);
    // The icon is a 16x16 copy that this control owns. It is destroyed on the next SetMenu and in
    // the destructor, never the child's own icon.
    m_hIcon = static_cast<HICON>(
        ::CopyImage(FindChildIcon(hChild), IMAGE_ICON, kIconSize.cx, kIconSize.cy, 0));
    RebuildPopup();
    RedrawParent();
}

void CXTPControlMDISysMenuPopup::RebuildPopup()
{
    CXTPCommandBar* pPopupBar = GetCommandBar();
    if (!pPopupBar)
        return;
    CXTPControls* pControls = pPopupBar->GetControls();
    pControls->RemoveAll();
    CMenu* pMenu = CMenu::FromHandle(m_hMenu);
    const int nCount = ::GetMenuItemCount(m_hMenu);
    // GMDI_USEDISABLED counts a disabled default item too; with no default item the call returns
    // -1, which matches no item id.
    const UINT nDefault = ::GetMenuDefaultItem(m_hMenu, FALSE, GMDI_USEDISABLED);
    BOOL bBeginGroup = FALSE;
    for (int i = 0; i < nCount; i++) {
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STATE | MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU;
        // An item that cannot be read is skipped without resetting bBeginGroup, so a separator
        // before it still marks the next item.
        if (!::GetMenuItemInfoW(m_hMenu, static_cast<UINT>(i), TRUE, &info))
            continue;
        // Several separators in a row give one group start, and separators at the end add nothing.
        if (info.fType & MFT_SEPARATOR) {
            bBeginGroup = TRUE;
            continue;
        }
        CXTPControl* pControl = nullptr;
        if (info.hSubMenu || info.wID < kFirstSysCommand || info.wID > kLastSysCommand) {
            pControl = pControls->AddMenuItem(pMenu, i);
        } else {
            pControl = pControls->Add(xtpControlButton, static_cast<int>(info.wID));
            pControl->SetFlags(pControl->GetFlags() | xtpFlagManualUpdate);
            wchar_t szText[kMenuTextLength + 1] = {};
            ::GetMenuStringW(m_hMenu, static_cast<UINT>(i), szText, kMenuTextLength, MF_BYPOSITION);
            pControl->SetCaption(szText);
            CString strPrompt;
            // The prompt id is the command's offset divided by 16, added to the first prompt id:
            // for example 0xF020 gives 0xEF02.
            if (GetResourceManager()->FetchString(strPrompt,
                                                   kFirstSysCommandPrompt + (info.wID - kFirstSysCommand) / 16))
                pControl->SetDescription(strPrompt);
            pControl->SetDefaultItem(info.wID == nDefault);
            // The button is enabled only when neither the disabled bit nor the grayed bit is set.
            pControl->SetEnabled((info.fState & (MFS_DISABLED | MFS_GRAYED)) == 0);
        }
        if (pControl && bBeginGroup)
            pControl->SetBeginGroup(TRUE);
        bBeginGroup = FALSE;
    }
    pPopupBar->DelayLayout();
}

CSize CXTPControlMDISysMenuPopup::GetSize(CDC* /*pDC*/)
{
    return kIconSize;
}

void CXTPControlMDISysMenuPopup::Draw(CDC* pDC)
{
    if (m_hIcon)
        pDC->DrawState(GetRect().TopLeft(), kIconSize, m_hIcon, DST_ICON, static_cast<HBRUSH>(nullptr));
}

void CXTPControlMDISysMenuPopup::AdjustExcludeRect(CRect& rc)
{
    // The exclude rectangle grows by 1 pixel on each side, so a 16x16 button excludes 18x18.
    rc.InflateRect(1, 1);
}
