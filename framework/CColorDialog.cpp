/*
 * Runs the system colour chooser from a CHOOSECOLORW set up by the constructor. Every instance
 * shares the one static array of sixteen custom colours, all starting white, and CC_RGBINIT is
 * always added so that clrInit is preselected.
 */
#include "CColorDialog.h"

IMPLEMENT_DYNAMIC(CColorDialog, CDialog)

COLORREF CColorDialog::s_customColors[16] = {
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd)
{
    m_pParentWnd = pParentWnd;
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.lpCustColors = s_customColors;
    m_cc.Flags = dwFlags | CC_RGBINIT;
    m_cc.rgbResult = clrInit;
}

INT_PTR CColorDialog::DoModal()
{
    // An owner set in m_cc by the caller is kept. Otherwise it comes from the parent window or,
    // when that is absent, the safe owner.
    if (m_cc.hwndOwner == nullptr)
        m_cc.hwndOwner = CWnd::GetSafeOwner(m_pParentWnd)->GetSafeHwnd();
    return ::ChooseColorW(&m_cc) ? IDOK : IDCANCEL;
}
