#include "CXTPControlMDIButton.h"

#include "CXTObjectSelector.h"
#include "CXTPMenuBar.h"
#include "CXTPPaintManager.h"

namespace {
// The buttons' flags: right-aligned, skipped by focus, not updated, not movable.
const DWORD kMdiButtonFlags = 0x1B;
const CSize kMdiButtonSize(16, 16);
} // namespace

CXTPControlMDIButton::CXTPControlMDIButton(UINT nCommand, LPCTSTR lpszGlyph) : m_nCommand(nCommand)
{
    SetFlags(kMdiButtonFlags);
    SetCaption(lpszGlyph);
}

void CXTPControlMDIButton::Execute()
{
    auto* pMenuBar = DYNAMIC_DOWNCAST(CXTPMenuBar, m_pParent);
    if (HWND hChild = pMenuBar ? pMenuBar->GetActiveMdiChild() : nullptr)
        ::PostMessageW(hChild, WM_SYSCOMMAND, m_nCommand, 0);
}

CSize CXTPControlMDIButton::GetSize(CDC* /*pDC*/)
{
    return kMdiButtonSize;
}

void CXTPControlMDIButton::Draw(CDC* pDC)
{
    GetPaintManager()->DrawControlEntry(pDC, this);
    // A point size for 8 points at 96 DPI keeps the glyph's pixel size at any DPI.
    CFont font;
    font.CreatePointFont(::MulDiv(80, 96, pDC->GetDeviceCaps(LOGPIXELSX)), L"Marlett", pDC);
    CXTObjectSelector selection(pDC, &font);
    CRect rc = GetRect();
    pDC->DrawText(GetCaption(), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
