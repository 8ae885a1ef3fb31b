/*
 * Builds popups whose controls are laid out as a horizontal toolbar. The factory creates one
 * through its runtime class and attaches the command bars. The layout measures the controls with
 * the bar's font in a memory DC and leaves a strip at the top for a tear-off gripper.
 */
#include "CXTPPopupToolBar.h"

#include "CXTObjectSelector.h"
#include "CXTPCommandBars.h"
#include "CXTPControls.h"
#include "CXTPPaintManager.h"

IMPLEMENT_XTP_COMMANDBAR(CXTPPopupToolBar, CXTPPopupBar)

namespace {
// The layout of a horizontal toolbar row , every group on a row of its own.
const DWORD kToolBarRowMode = LM_GROUPROWS | LM_COMMIT | LM_HORZ;
} // namespace

CXTPPopupToolBar::CXTPPopupToolBar()
{
    m_barType = xtpBarTypeNormal;
}

CXTPPopupToolBar* CXTPPopupToolBar::CreatePopupToolBar(CXTPCommandBars* pCommandBars)
{
    auto* pBar = static_cast<CXTPPopupToolBar*>(RUNTIME_CLASS(CXTPPopupToolBar)->CreateObject());
    pBar->SetCommandBars(pCommandBars);
    return pBar;
}

// Ignores nLength and dwMode and always lays out grouped rows. The gripper runs from the original
// top border down to where the controls start; e.g. a top border of 2 and a gripper 8 high give
// gripper rows 2 to 10.
CSize CXTPPopupToolBar::CalcDockingLayout(int /*nLength*/, DWORD /*dwMode*/)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CXTPPaintManager* pPaintManager = GetPaintManager();
    CXTObjectSelector font(&dc, pPaintManager->GetCommandBarFont(this));
    CRect rcBorders = m_rcToolBarBorders;
    const int nTop = rcBorders.top;
    if (m_bTearOffPopup)
        rcBorders.top += pPaintManager->DrawTearOffGripper(&dc, CRect(0, 0, 0, 0), FALSE, FALSE).cy;
    UpdateShortcuts();
    const CSize sz = m_pControls->CalcDynamicSize(&dc, 0, kToolBarRowMode, rcBorders);
    m_rcTearOffGripper = CRect(rcBorders.left, nTop, sz.cx - rcBorders.right, rcBorders.top);
    return sz;
}
