/*
 * Implements one status-bar pane: the font and icon come from the owning bar when the pane has
 * none of its own, and each setter stores its value before acting on the bar. Setters that change
 * only the look invalidate the bar. Visibility, width and child-window changes have the bar redo
 * its native parts through UpdateAllPanes. While the bar has no window, changes are only stored.
 * The destructor destroys the child window, and deletes its object only when the pane was given
 * ownership.
 */
#include "CXTPStatusBarPane.h"

#include "CXTObjectSelector.h"
#include "CXTPImageManager.h"
#include "CXTPImageManagerIcon.h"
#include "CXTPPaintManager.h"
#include "CXTPStatusBar.h"

IMPLEMENT_DYNAMIC(CXTPStatusBarPane, CCmdTarget)

CXTPStatusBarPane::CXTPStatusBarPane() = default;

CXTPStatusBarPane::~CXTPStatusBarPane()
{
    // The window is destroyed whenever it still exists, even for a child the pane doesn't own;
    // only with m_bDeleteChild is the C++ object deleted as well.
    if (m_pChild == nullptr)
        return;
    if (::IsWindow(m_pChild->GetSafeHwnd()))
        m_pChild->DestroyWindow();
    if (m_bDeleteChild)
        delete m_pChild;
}

CFont* CXTPStatusBarPane::GetTextFont()
{
    if (m_font.GetSafeHandle() != nullptr)
        return &m_font;
    return m_pStatusBar->GetFont();
}

CXTPImageManagerIcon* CXTPStatusBarPane::GetImage()
{
    // An icon id of -1 means no icon, so the image manager is never asked for it.
    if (m_nIconId == -1 || m_pStatusBar == nullptr)
        return nullptr;
    return m_pStatusBar->GetImageManager()->GetImage(static_cast<UINT>(m_nIconId), 0);
}

void CXTPStatusBarPane::Draw(CDC* pDC, CRect rc)
{
    if (CXTPPaintManager* pPaintManager = m_pStatusBar->GetPaintManager())
        pPaintManager->DrawStatusBarPane(pDC, rc, this);
}

void CXTPStatusBarPane::BestFit()
{
    // The screen's DC serves a bar without a window yet.
    const HWND hWnd = m_pStatusBar->GetSafeHwnd();
    CDC dc;
    dc.Attach(::GetDC(hWnd));
    int nWidth = 0;
    {
        // The selector's block closes before the DC is detached and released.
        CXTObjectSelector font(&dc, GetTextFont());
        nWidth = m_strText.IsEmpty() ? 0 : dc.GetTextExtent(m_strText).cx;
    }
    ::ReleaseDC(hWnd, dc.Detach());
    if (CXTPImageManagerIcon* pIcon = GetImage())
        nWidth += (m_strText.IsEmpty() ? 0 : 2) + pIcon->GetWidth();
    m_nWidth = nWidth;
}

void CXTPStatusBarPane::Redraw() const
{
    if (m_pStatusBar != nullptr && m_pStatusBar->GetSafeHwnd() != nullptr)
        m_pStatusBar->Invalidate(FALSE);
}

void CXTPStatusBarPane::SetVisible(BOOL bVisible)
{
    if (m_bVisible == bVisible)
        return;
    m_bVisible = bVisible;
    // A pane shown again still owes the native control its text.
    m_nFlags |= 1;
    if (m_pStatusBar != nullptr && m_pStatusBar->GetSafeHwnd() != nullptr) {
        // Both flags are set because a hidden pane has no native part and a pane shown again has
        // text still to send.
        m_pStatusBar->UpdateAllPanes(TRUE, TRUE);
        Redraw();
    }
}

void CXTPStatusBarPane::SetWidth(int nWidth)
{
    if (m_nWidth == nWidth)
        return;
    m_nWidth = nWidth;
    if (m_pStatusBar != nullptr && m_pStatusBar->GetSafeHwnd() != nullptr)
        m_pStatusBar->UpdateAllPanes(TRUE, FALSE);
}

void CXTPStatusBarPane::SetTextColor(COLORREF clrText)
{
    m_clrText = clrText;
    Redraw();
}

void CXTPStatusBarPane::SetBackgroundColor(COLORREF clrBackground)
{
    m_clrBackground = clrBackground;
    Redraw();
}

void CXTPStatusBarPane::SetTextAlignment(int nAlignment)
{
    m_nTextAlignment = nAlignment;
    Redraw();
}

void CXTPStatusBarPane::SetIconId(int nIconId)
{
    m_nIconId = nIconId;
    Redraw();
}

void CXTPStatusBarPane::SetTextFont(const LOGFONT* pLogFont)
{
    // The old font goes first, so a null LOGFONT leaves no font of its own and GetTextFont falls
    // back to the bar's.
    m_font.DeleteObject();
    if (pLogFont != nullptr)
        m_font.CreateFontIndirect(pLogFont);
    Redraw();
}

void CXTPStatusBarPane::SetChildWindow(CWnd* pChild, BOOL bDelete)
{
    // The previous child is neither destroyed nor deleted here.
    m_pChild = pChild;
    m_bDeleteChild = bDelete;
    if (m_pStatusBar != nullptr && m_pStatusBar->GetSafeHwnd() != nullptr)
        m_pStatusBar->UpdateAllPanes(TRUE, FALSE);
}
