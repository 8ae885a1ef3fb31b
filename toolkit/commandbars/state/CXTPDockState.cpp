/*
 * Owns one record per bar for a saved or loaded dock layout, along with the screen size the layout
 * was saved at, and moves restored places onto the current screen. SaveState has each record save
 * itself under its index, then writes a summary holding the record count and the current screen
 * size. LoadState reads that summary, turns scaling on only for a valid saved size that differs
 * from the current one, and loads records until a bar id is missing or kMaxBars is reached.
 * ScalePoint and ScaleRect scale by the ratio of current to saved size, then clip against a
 * rectangle one icon smaller than the screen.
 */
#include "CXTPDockState.h"

#include <algorithm>

CXTPDockState::CXTPDockState()
{
    const int cx = ::GetSystemMetrics(SM_CXSCREEN);
    const int cy = ::GetSystemMetrics(SM_CYSCREEN);
    m_rectDevice.SetRect(0, 0, cx, cy);
    // Example: a 1920 by 1080 screen with 32 pixel icons gives a clip rectangle ending at 1888,
    // 1048, so nothing restored starts within the last icon's width or height.
    m_rectClip.SetRect(0, 0, cx - ::GetSystemMetrics(SM_CXICON), cy - ::GetSystemMetrics(SM_CYICON));
}

CXTPDockState::~CXTPDockState()
{
    Clear();
}

void CXTPDockState::Clear()
{
    for (INT_PTR i = 0; i < m_arrBarInfo.GetSize(); ++i)
        delete m_arrBarInfo[i];
    m_arrBarInfo.RemoveAll();
}

void CXTPDockState::SaveState(LPCTSTR lpszProfileName) const
{
    int nSaved = 0;
    for (int i = 0; i < GetCount(); ++i)
        m_arrBarInfo[i]->Save(lpszProfileName, nSaved++);
    CString strSection;
    strSection.Format(L"%s-Summary", lpszProfileName);
    CWinApp* pApp = AfxGetApp();
    pApp->WriteProfileInt(strSection, L"Bars", nSaved);
    pApp->WriteProfileInt(strSection, L"ScreenCX", m_rectDevice.Width());
    pApp->WriteProfileInt(strSection, L"ScreenCY", m_rectDevice.Height());
}

void CXTPDockState::LoadState(LPCTSTR lpszProfileName)
{
    CString strSection;
    strSection.Format(L"%s-Summary", lpszProfileName);
    CWinApp* pApp = AfxGetApp();
    const int nBars = static_cast<int>(pApp->GetProfileInt(strSection, L"Bars", 0));
    m_sizeSavedScreen.cx = static_cast<int>(pApp->GetProfileInt(strSection, L"ScreenCX", 0));
    m_sizeSavedScreen.cy = static_cast<int>(pApp->GetProfileInt(strSection, L"ScreenCY", 0));
    // A size that was never saved (or is not a size) cannot be scaled from.
    m_bScaling = m_sizeSavedScreen.cx > 0 && m_sizeSavedScreen.cy > 0 && m_sizeSavedScreen != m_rectDevice.Size();
    CString strBar;
    for (int i = 0; i < std::min(nBars, kMaxBars); ++i) {
        // Every record saved has its bar id: past the last one nothing more was saved.
        strBar.Format(L"%s-Bar%d", lpszProfileName, i);
        if (static_cast<int>(pApp->GetProfileInt(strBar, L"BarID", -1)) == -1)
            break;
        auto* pInfo = new CXTPBarStateInfo;
        m_arrBarInfo.Add(pInfo);
        pInfo->Load(lpszProfileName, i, this);
    }
}

void CXTPDockState::ScalePoint(CPoint& pt) const
{
    if (m_bScaling) {
        // Example: saved 1280 wide, now 1920: x 640 becomes MulDiv(640, 1920, 1280) = 960. MulDiv
        // rounds the result and uses a 64-bit product, so large coordinates do not overflow.
        pt.x = ::MulDiv(pt.x, m_rectDevice.Width(), m_sizeSavedScreen.cx);
        pt.y = ::MulDiv(pt.y, m_rectDevice.Height(), m_sizeSavedScreen.cy);
    }
    pt.x = std::min<LONG>(pt.x, m_rectClip.right);
    pt.y = std::min<LONG>(pt.y, m_rectClip.bottom);
}

void CXTPDockState::ScaleRect(CRect& rect) const
{
    // Only the top-left corner is scaled; the rectangle moves with it and keeps its saved size.
    if (m_bScaling) {
        CPoint pt = rect.TopLeft();
        pt.x = ::MulDiv(pt.x, m_rectDevice.Width(), m_sizeSavedScreen.cx);
        pt.y = ::MulDiv(pt.y, m_rectDevice.Height(), m_sizeSavedScreen.cy);
        rect.OffsetRect(pt - rect.TopLeft());
    }
    // A rectangle starting past the clip edge is moved back to start at that edge, not shrunk.
    if (rect.left > m_rectClip.right)
        rect.OffsetRect(m_rectClip.right - rect.left, 0);
    if (rect.top > m_rectClip.bottom)
        rect.OffsetRect(0, m_rectClip.bottom - rect.top);
}
