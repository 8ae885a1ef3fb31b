/*
 * Wraps the common-controls toolbar window as a control bar. CreateEx makes the window and sends
 * the stored sizes, and SetButtons fills it from an array of command ids. GetButtonStyle and
 * SetButtonStyle translate between the control's style and state bytes and one packed UINT in
 * which the enabled bit is inverted. The idle update pass runs a private CCmdUI over every button
 * that is not a separator, and its Enable and SetCheck rewrite that packed style through the bar.
 */
#include "CToolBar.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {

// Update handlers of a toolbar button talk to the control by command id.
class CToolCmdUI : public CCmdUI {
public:
    // m_pOther is the bar set by UpdateButtons. Only the disabled bit is cleared and then set
    // again when bOn is FALSE, so the other style and state bits are kept.
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        auto* pBar = static_cast<CToolBar*>(m_pOther);
        UINT nStyle = pBar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~TBBS_DISABLED;
        if (!bOn)
            nStyle |= TBBS_DISABLED;
        pBar->SetButtonStyle(static_cast<int>(m_nIndex), nStyle);
    }
    // Only nCheck == 1 sets the checked bit; 0 and 2 both leave it cleared.
    void SetCheck(int nCheck) override
    {
        auto* pBar = static_cast<CToolBar*>(m_pOther);
        UINT nStyle = pBar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~TBBS_CHECKED;
        if (nCheck == 1)
            nStyle |= TBBS_CHECKED;
        pBar->SetButtonStyle(static_cast<int>(m_nIndex), nStyle);
    }
    void SetText(LPCTSTR) override {}
};

} // namespace

CToolBar::CToolBar()
{
    // The control draws its own edges.
    m_cxLeftBorder = m_cxRightBorder = 0;
    m_cyTopBorder = m_cyBottomBorder = 0;
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    // Only the CBRS_ bits stay with the bar; the remaining bits become window styles.
    m_dwStyle = dwStyle & CBRS_ALL;
    // The CCS_ flags stop the control from placing and sizing itself, so the bar's layout decides
    // where it goes; CBRS_TOOLTIPS turns into TBSTYLE_TOOLTIPS.
    const DWORD dwWndStyle = (dwStyle & ~CBRS_ALL) | dwCtrlStyle | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER |
                             ((dwStyle & CBRS_TOOLTIPS) ? TBSTYLE_TOOLTIPS : 0);
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEW, nullptr, dwWndStyle, CRect(0, 0, 100, 100), pParentWnd, nID))
        return FALSE;
    // This must come before any button is added.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    SetSizes(m_sizeButton, m_sizeImage);
    return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    // Before creation the sizes are only stored, and CreateEx sends them later.
    if (m_hWnd == nullptr)
        return;
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(sizeImage.cx, sizeImage.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(sizeButton.cx, sizeButton.cy));
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    // Deletes index 0 until the control is empty, so each call replaces the whole set.
    while (GetCount() > 0)
        SendMessage(TB_DELETEBUTTON, 0);
    int nImage = 0;
    for (int i = 0; i < nIDCount; ++i) {
        TBBUTTON button{};
        button.idCommand = static_cast<int>(lpIDArray[i]);
        button.fsState = TBSTATE_ENABLED;
        // Separators take no image: the ids {10, 0, 11} get images 0 and 1.
        if (lpIDArray[i] == 0) {
            button.fsStyle = TBSTYLE_SEP;
        } else {
            button.fsStyle = TBSTYLE_BUTTON;
            button.iBitmap = nImage++;
        }
        // Stops at the first failure and keeps the buttons already added.
        if (!SendMessage(TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button)))
            return FALSE;
    }
    return TRUE;
}

int CToolBar::GetCount() const
{
    return static_cast<int>(SendMessage(TB_BUTTONCOUNT));
}

UINT CToolBar::GetItemID(int nIndex) const
{
    TBBUTTON button{};
    // If the index is invalid, the zeroed struct is left as it was and 0 is returned.
    SendMessage(TB_GETBUTTON, nIndex, reinterpret_cast<LPARAM>(&button));
    return static_cast<UINT>(button.idCommand);
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, nIDFind));
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    // A failed query leaves an empty rectangle rather than stale values.
    if (!SendMessage(TB_GETITEMRECT, nIndex, reinterpret_cast<LPARAM>(lpRect)))
        ::SetRectEmpty(lpRect);
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    TBBUTTON button{};
    // For an enabled, checked button, fsState is ENABLED|CHECKED; the XOR leaves CHECKED, so the
    // result equals TBBS_CHECKED.
    SendMessage(TB_GETBUTTON, nIndex, reinterpret_cast<LPARAM>(&button));
    // Stored with the enabled bit inverted, so zero is a plain enabled button.
    return MAKELONG(button.fsStyle, button.fsState ^ TBSTATE_ENABLED);
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    // Skips the message when nothing changed, which keeps the update pass from resending unchanged
    // buttons.
    if (GetButtonStyle(nIndex) == nStyle)
        return;
    TBBUTTONINFOW info{};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_STYLE | TBIF_STATE | TBIF_BYINDEX;
    info.fsStyle = static_cast<BYTE>(LOWORD(nStyle));
    // Undoes the inversion so the control gets its real enabled bit.
    info.fsState = static_cast<BYTE>(HIWORD(nStyle) ^ TBSTATE_ENABLED);
    SendMessage(TB_SETBUTTONINFOW, nIndex, reinterpret_cast<LPARAM>(&info));
    // A change of rows moves the buttons after it.
    if ((GetStyle() & WS_VISIBLE) && (HIWORD(nStyle) & TBSTATE_WRAP))
        SendMessage(TB_AUTOSIZE);
}

void CToolBar::SetImageList(HIMAGELIST hImageList)
{
    SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(hImageList));
}

CSize CToolBar::CalcFixedLayout(BOOL, BOOL)
{
    CSize size(0, 0);
    // The size is the largest right and bottom edge over all buttons; an empty bar gives 0 x 0,
    // and both arguments are ignored.
    for (int i = 0; i < GetCount(); ++i) {
        CRect rc;
        GetItemRect(i, &rc);
        size.cx = std::max(size.cx, static_cast<LONG>(rc.right));
        size.cy = std::max(size.cy, static_cast<LONG>(rc.bottom));
    }
    return size;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateButtons(pTarget, bDisableIfNoHndler);
}

void CToolBar::UpdateButtons(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    // One CCmdUI is reused for every button, and m_nIndex tells Enable and SetCheck which button
    // to change.
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        const UINT nStyle = GetButtonStyle(static_cast<int>(state.m_nIndex));
        if (LOWORD(nStyle) & TBSTYLE_SEP)
            continue;
        state.m_nID = GetItemID(static_cast<int>(state.m_nIndex));
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}
