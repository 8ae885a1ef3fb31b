/*
 * Stands in for a command-bar manager using the frame's native menu and native toolbar windows.
 * AttachFrame must come first: without a frame, SetMenu and AddToolBar return null. The toolbars
 * are owned in a vector, and a bar's index gives both its control id offset and its profile
 * section name. HideCommands records command ids in a set and removes them from the toolbars and
 * the menu that exist at that moment. Options and bar visibility go to and from the application
 * profile, while the shortcut, message and preview hooks do nothing.
 */
#include "PlainCommandBars.h"

#include "CXTPImageManager.h"
#include "PlainToolBar.h"

IMPLEMENT_DYNCREATE(PlainCommandBars, CCmdTarget)

PlainCommandBars::PlainCommandBars() = default;

PlainCommandBars::~PlainCommandBars() = default;

CMenu* PlainCommandBars::SetMenu(LPCTSTR, UINT nID)
{
    if (m_pFrame == nullptr || !m_menu.LoadMenu(nID))
        return nullptr;
    ::SetMenu(m_pFrame->GetSafeHwnd(), m_menu.GetSafeHmenu());
    // Recorded as the frame's default menu as well, so the frame goes back to this menu rather
    // than to one of its own.
    m_pFrame->m_hMenuDefault = m_menu.GetSafeHmenu();
    return &m_menu;
}

PlainToolBar* PlainCommandBars::AddToolBar(LPCTSTR lpszTitle)
{
    if (m_pFrame == nullptr)
        return nullptr;
    auto bar = std::make_unique<PlainToolBar>();
    // Each bar gets the next child id: the first is AFX_IDW_TOOLBAR and the third AFX_IDW_TOOLBAR
    // + 2. When creation fails, the unique_ptr frees the bar and null is returned.
    if (!bar->CreateBar(m_pFrame, lpszTitle, AFX_IDW_TOOLBAR + static_cast<UINT>(m_toolBars.size())))
        return nullptr;
    // Given at creation, so the bar can take the manager's images at its first paint.
    bar->SetImageManager(GetImageManager());
    m_toolBars.push_back(std::move(bar));
    return m_toolBars.back().get();
}

void PlainCommandBars::HideCommands(const UINT* pCommands, int nCount)
{
    // A toolbar added after this call does not get these buttons hidden, although IsCommandHidden
    // still reports the ids from the set.
    for (int i = 0; i < nCount; ++i) {
        m_hidden.insert(pCommands[i]);
        for (auto& bar : m_toolBars)
            bar->HideCommand(pCommands[i]);
        // The item is deleted, not disabled, so a hidden command leaves the frame's menu for good.
        if (m_menu.GetSafeHmenu() != nullptr)
            ::DeleteMenu(m_menu.GetSafeHmenu(), pCommands[i], MF_BYCOMMAND);
    }
}

CXTPImageManager* PlainCommandBars::GetImageManager() const
{
    return XTPImageManager();
}

PlainToolBar* PlainCommandBars::GetToolBar(int nIndex) const
{
    // An index outside 0..count-1, negative ones included, gives null.
    return nIndex >= 0 && nIndex < GetCount() ? m_toolBars[static_cast<size_t>(nIndex)].get() : nullptr;
}

void PlainCommandBars::LoadOptions(LPCTSTR lpszSection)
{
    // A section "Main" reads "Main-Options". The current value is the default, so a missing entry
    // leaves m_nOptionsValue unchanged.
    CString section = CString(lpszSection) + L"-Options";
    m_nOptionsValue = static_cast<int>(AfxGetApp()->GetProfileInt(section, L"Value", m_nOptionsValue));
}

void PlainCommandBars::SaveOptions(LPCTSTR lpszSection)
{
    CString section = CString(lpszSection) + L"-Options";
    AfxGetApp()->WriteProfileInt(section, L"Value", m_nOptionsValue);
}

void PlainCommandBars::LoadBarState(LPCTSTR lpszSection, BOOL)
{
    for (int i = 0; i < GetCount(); ++i) {
        CString section;
        // Bar 1 of "Main" uses section "Main-Bar1". A bar with no entry is shown, because the
        // default is 1.
        section.Format(L"%s-Bar%d", lpszSection, i);
        BOOL visible = AfxGetApp()->GetProfileInt(section, L"Visible", 1) != 0;
        m_toolBars[static_cast<size_t>(i)]->ShowWindow(visible ? SW_SHOW : SW_HIDE);
    }
}

void PlainCommandBars::SaveBarState(LPCTSTR lpszSection, BOOL)
{
    for (int i = 0; i < GetCount(); ++i) {
        CString section;
        section.Format(L"%s-Bar%d", lpszSection, i);
        AfxGetApp()->WriteProfileInt(section, L"Visible", m_toolBars[static_cast<size_t>(i)]->IsWindowVisible());
    }
}

// The plain bars have no shortcut customisation: the frame keeps its own table.
void PlainCommandBars::LoadShortcuts(LPCTSTR) {}
void PlainCommandBars::SaveShortcuts(LPCTSTR) {}

// FALSE lets the frame handle every message itself.
BOOL PlainCommandBars::PreTranslateFrameMessage(MSG*)
{
    return FALSE;
}

BOOL PlainCommandBars::OnFrameWndMsg(UINT, WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

void PlainCommandBars::OnSetPreviewMode(BOOL) {}
