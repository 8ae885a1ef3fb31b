/*
 * Stores one bar's dock state as profile entries in the section "<prefix>-Bar<index>" and reads it
 * back. Save empties the section first, then writes every entry except Visible, Floating, XPos,
 * YPos and MRUWidth, which it leaves out while they hold their defaults. Load reads each entry
 * with that same default, so a left-out entry comes back unchanged. Load also passes the positions
 * through the dock state to scale them.
 */
#include "CXTPBarStateInfo.h"

#include "CXTPDockState.h"

namespace {

// Prefix "Main" and index 3 give "Main-Bar3".
CString SectionName(LPCTSTR lpszProfileName, int nIndex)
{
    CString strSection;
    strSection.Format(L"%s-Bar%d", lpszProfileName, nIndex);
    return strSection;
}

} // namespace

void CXTPBarStateInfo::Save(LPCTSTR lpszProfileName, int nIndex) const
{
    CWinApp* pApp = AfxGetApp();
    const CString strSection = SectionName(lpszProfileName, nIndex);
    // A null entry name deletes the whole section. Without this, an entry from an earlier save
    // that is now left out would linger. For example, Visible=0 would survive after the bar was
    // shown again.
    pApp->WriteProfileString(strSection, nullptr, nullptr);
    pApp->WriteProfileInt(strSection, L"BarID", static_cast<int>(m_nBarID));
    if (!m_bVisible)
        pApp->WriteProfileInt(strSection, L"Visible", 0);
    if (m_bFloating)
        pApp->WriteProfileInt(strSection, L"Floating", m_bFloating);
    if (m_pointPos.x != -1)
        pApp->WriteProfileInt(strSection, L"XPos", m_pointPos.x);
    if (m_pointPos.y != -1)
        pApp->WriteProfileInt(strSection, L"YPos", m_pointPos.y);
    if (m_nMRUWidth != 32767)
        pApp->WriteProfileInt(strSection, L"MRUWidth", m_nMRUWidth);
    pApp->WriteProfileInt(strSection, L"MRUDockID", m_uMRUDockID);
    pApp->WriteProfileInt(strSection, L"MRUDockLeftPos", m_rectMRUDockPos.left);
    pApp->WriteProfileInt(strSection, L"MRUDockTopPos", m_rectMRUDockPos.top);
    pApp->WriteProfileInt(strSection, L"MRUDockRightPos", m_rectMRUDockPos.right);
    pApp->WriteProfileInt(strSection, L"MRUDockBottomPos", m_rectMRUDockPos.bottom);
    pApp->WriteProfileInt(strSection, L"MRUFloatXPos", m_ptMRUFloatPos.x);
    pApp->WriteProfileInt(strSection, L"MRUFloatYPos", m_ptMRUFloatPos.y);
    // DialogBar is always written, so Load knows whether the four client sizes follow.
    pApp->WriteProfileInt(strSection, L"DialogBar", m_bDialogBar);
    if (m_bDialogBar) {
        pApp->WriteProfileInt(strSection, L"DialogBarDockingClientCx", m_szDockingClient.cx);
        pApp->WriteProfileInt(strSection, L"DialogBarDockingClientCy", m_szDockingClient.cy);
        pApp->WriteProfileInt(strSection, L"DialogBarFloatingClientCx", m_szFloatingClient.cx);
        pApp->WriteProfileInt(strSection, L"DialogBarFloatingClientCy", m_szFloatingClient.cy);
    }
}

void CXTPBarStateInfo::Load(LPCTSTR lpszProfileName, int nIndex, CXTPDockState* pDockState)
{
    CWinApp* pApp = AfxGetApp();
    const CString strSection = SectionName(lpszProfileName, nIndex);
    auto read = [&](LPCTSTR lpszEntry, int nDefault) {
        // GetProfileInt returns UINT. Casting back to int brings a stored -1 (an unset position)
        // back as -1.
        return static_cast<int>(pApp->GetProfileInt(strSection, lpszEntry, nDefault));
    };
    m_nBarID = static_cast<UINT>(read(L"BarID", 0));
    m_bVisible = read(L"Visible", TRUE);
    m_bFloating = read(L"Floating", FALSE);
    m_pointPos.x = read(L"XPos", -1);
    m_pointPos.y = read(L"YPos", -1);
    // Scaled only after both coordinates are read, since the point is scaled as a whole. The same
    // holds for the rectangle and the float point below.
    pDockState->ScalePoint(m_pointPos);
    m_nMRUWidth = read(L"MRUWidth", 32767);
    m_uMRUDockID = read(L"MRUDockID", 0);
    m_rectMRUDockPos.bottom = read(L"MRUDockBottomPos", 0);
    m_rectMRUDockPos.right = read(L"MRUDockRightPos", 0);
    m_rectMRUDockPos.top = read(L"MRUDockTopPos", 0);
    m_rectMRUDockPos.left = read(L"MRUDockLeftPos", 0);
    pDockState->ScaleRect(m_rectMRUDockPos);
    m_ptMRUFloatPos.x = read(L"MRUFloatXPos", 0);
    m_ptMRUFloatPos.y = read(L"MRUFloatYPos", 0);
    pDockState->ScalePoint(m_ptMRUFloatPos);
    m_bDialogBar = read(L"DialogBar", FALSE);
    if (m_bDialogBar) {
        // Each default is the field's current value, so a missing entry keeps the size the object
        // already had (200 by 200 for a fresh one).
        m_szDockingClient.cx = read(L"DialogBarDockingClientCx", m_szDockingClient.cx);
        m_szDockingClient.cy = read(L"DialogBarDockingClientCy", m_szDockingClient.cy);
        m_szFloatingClient.cx = read(L"DialogBarFloatingClientCx", m_szFloatingClient.cx);
        m_szFloatingClient.cy = read(L"DialogBarFloatingClientCy", m_szFloatingClient.cy);
    }
}
