/*
 * Keeps the ordered controls of one command bar: it makes controls by type, from menu resources or
 * from menu handles, keeps each control's index, collection and parent in step after every change
 * to the array, and searches, steps through and hit-tests them. The collection releases one
 * reference on each control it removes. CalcDynamicSize copies each control's size and flags into
 * ControlLayoutItem entries, a LayoutRun wraps, measures, places, aligns and stretches them, and
 * only with LM_COMMIT are the results written back to the controls. A duplicate can be kept as the
 * original set, against which IsChanged compares.
 */
#include "CXTPControls.h"

#include "CXTPCommandBar.h"
#include "CXTPCommandBars.h"
#include "CXTPControl.h"
#include "CXTPControlButton.h"
#include "CXTPControlComboBox.h"
#include "CXTPControlCustom.h"
#include "CXTPControlEdit.h"
#include "CXTPControlLabel.h"
#include "CXTPControlOleItems.h"
#include "CXTPControlPopup.h"
#include "CXTPControlRecentFileList.h"
#include "CXTPControlToolbars.h"
#include "CXTPControlWindowList.h"
#include "CXTPControlWorkspaceActions.h"
#include "CXTPPaintManager.h"
#include "CXTPPopupBar.h"
#include "CXTPSubBarPath.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CXTPControls, CCmdTarget)

namespace {

constexpr int kMenuTextLength = 256;
constexpr UINT kIdWindowList = 35000;
constexpr UINT kIdWorkspaceActions = 35002;
constexpr UINT kIdRecentFileList = 35003;
constexpr UINT kIdMenuRecentFiles = 57616;
constexpr UINT kIdOleVerbs = 57872;
constexpr UINT kIdToolbarList = 59392;
constexpr UINT kIdMenuMdiSystem = 65280;
// Extra length of a group start while wrapping.
constexpr int kGroupGap = 6;
// Wider than any row, so wrapping at it gives the fewest rows the controls can make.
constexpr int kWidestWrap = 32767;

// The kind of button a command id stands for: a special list or a plain button.
CXTPControl* CreateButtonKind(UINT nId, const CString& strCaption, BOOL bFromMenu)
{
    switch (nId) {
    case kIdWindowList:
        return new CXTPControlWindowList();
    case kIdWorkspaceActions:
        return new CXTPControlWorkspaceActions();
    case kIdToolbarList:
        return new CXTPControlToolbars();
    default:
        break;
    }
    if ((!bFromMenu && nId == kIdRecentFileList) || (bFromMenu && nId == kIdMenuRecentFiles))
        return new CXTPControlRecentFileList();
    if (bFromMenu && nId == kIdOleVerbs && strCaption == L"<<OLE VERBS GO HERE>>")
        return new CXTPControlOleItems();
    return new CXTPControlButton();
}

} // namespace

// Scratch state of one control for a single layout; bWrap starts a new row or column, bHidden
// marks a control dropped by a single-row layout, and bVisible is FALSE when any hide flag other
// than xtpHideWrap is set.
struct CXTPControls::ControlLayoutItem {
    CRect rcControl;
    CRect rcRow;
    CSize szControl;
    BOOL bVisible = FALSE;
    BOOL bWrap = FALSE;
    BOOL bHidden = FALSE;
    BOOL bBeginGroup = FALSE;
};

// One run of the row layout over the items of a collection.
class CXTPControls::LayoutRun {
public:
    // dwMode is the caller's own mode word, so the LM_STRETCH that wrapping sets is seen by
    // CalcDynamicSize afterwards.
    LayoutRun(std::vector<ControlLayoutItem>& items, DWORD& dwMode, CSize szSeparator)
        : m_items(items), m_dwMode(dwMode), m_szSeparator(szSeparator)
    {
    }

    BOOL IsVertical() const { return (m_dwMode & LM_VERTDOCK) != 0; }

    // Greedy wrap: lengths are summed along the row (heights when vertical) with 6 extra for each
    // group start, and an overflow breaks the row at the latest group start in it, else at the
    // overflowing control. Widths 40, 40 and a group start of 40 at width 100 sum to 80, then 126
    // > 100, so the third starts row two and 2 is returned.
    int WrapControls(int nWidth)
    {
        const BOOL bVert = IsVertical();
        int nLength = 0;
        int nRows = 0;
        BOOL bFirst = TRUE;
        int nRowStart = -1;
        const int nCount = static_cast<int>(m_items.size());
        for (int i = 0; i < nCount; i++) {
            ControlLayoutItem& item = m_items[static_cast<size_t>(i)];
            item.bHidden = FALSE;
            item.bWrap = FALSE;
            if (!item.bVisible)
                continue;
            if (nRowStart < 0)
                nRowStart = i;
            const BOOL bGroup = item.bBeginGroup && !bFirst;
            nLength += (bVert ? item.szControl.cy : item.szControl.cx) + (bGroup ? kGroupGap : 0);
            const BOOL bNewRow = nLength > nWidth || ((m_dwMode & LM_GROUPROWS) && bGroup);
            // Single-row mode: the first overflow hides this and every later control, requests
            // stretching and stops; the first visible control is never hidden.
            if (bNewRow && (m_dwMode & LM_SINGLEROW) && !bFirst) {
                for (int j = i; j < nCount; j++)
                    m_items[static_cast<size_t>(j)].bHidden = TRUE;
                m_dwMode |= LM_STRETCH;
                return nRows + 1;
            }
            // A control alone in its row stays there however long it is.
            if (bNewRow && i != nRowStart) {
                int nBreak = i;
                // Searches back to, but not including, the row's first control.
                for (int j = i; j > nRowStart; j--) {
                    const ControlLayoutItem& back = m_items[static_cast<size_t>(j)];
                    if (back.bVisible && back.bBeginGroup) {
                        nBreak = j;
                        break;
                    }
                }
                ControlLayoutItem& breakItem = m_items[static_cast<size_t>(nBreak)];
                breakItem.bWrap = TRUE;
                nLength = bVert ? breakItem.szControl.cy : breakItem.szControl.cx;
                m_dwMode |= LM_STRETCH;
                nRows++;
                nRowStart = nBreak;
                // The loop resumes after the break control, whose length starts the new row;
                // controls after it are measured again.
                i = nBreak;
            }
            bFirst = FALSE;
        }
        return nRows + 1;
    }

    CSize CalcRowsSize() { return IsVertical() ? CalcColumnsSize() : CalcHorizontalRowsSize(); }

    void FitToLength(int nLength)
    {
        // The trial wraps of the searches must not leave their stretch
        // request behind: only the final layout's rows count.
        const DWORD dwModeIn = m_dwMode;
        const int nFinalWidth = SearchWidth(nLength);
        m_dwMode = dwModeIn;
        // The final wrap leaves the items and the stretch request of the chosen width.
        WrapControls(nFinalWidth);
    }

    // The wrap width that fits the layout to the length.
    int SearchWidth(int nLength)
    {
        // The length is a height: a binary search between the narrowest layout (wrap at 0) and the
        // one-row layout looks for a width whose rows are exactly that tall, else settles on the
        // upper bound, which is the narrowest trial that came out shorter, or the one-row width.
        if (m_dwMode & LM_LENGTHY) {
            WrapControls(0);
            int nLower = CalcRowsSize().cx;
            WrapControls(kWidestWrap);
            int nUpper = CalcRowsSize().cx;
            for (;;) {
                const int nMiddle = (nLower + nUpper) / 2;
                WrapControls(nMiddle);
                const int nHeight = CalcRowsSize().cy;
                if (nHeight == nLength)
                    return nMiddle;
                if ((nHeight > nLength && nMiddle == nLower) || (nHeight < nLength && nMiddle == nUpper) ||
                    nUpper - nLower <= 1)
                    return nUpper;
                if (nHeight > nLength)
                    nLower = nMiddle;
                else
                    nUpper = nMiddle;
            }
        }
        // The length is a width: find the narrowest wrap width that still gives as many rows.
        // Three 40-pixel controls at 100 make two rows; the search ends at 80, and 80 is returned
        // as the layout's width.
        const int nRows = WrapControls(nLength);
        // When even wrapping at 0 gives that row count, there is nothing to narrow.
        if (nLength > 0 && WrapControls(0) != nRows) {
            int nLower = 0;
            int nUpper = nLength;
            while (nUpper - nLower > 1) {
                const int nMiddle = (nLower + nUpper) / 2;
                if (WrapControls(nMiddle) == nRows)
                    nUpper = nMiddle;
                else
                    nLower = nMiddle;
            }
            WrapControls(nUpper);
        } else {
            WrapControls(nLength);
        }
        return CalcRowsSize().cx;
    }

    // Searches wrap widths for a layout about as wide as tall: a taller trial raises the lower
    // bound, a wider one lowers the upper, an exactly square one stops, and so does a taller trial
    // whose size equals the lower bound's. The last trial's wrap is left in place.
    void Balance()
    {
        WrapControls(0);
        CSize szLower = CalcRowsSize();
        int nLower = szLower.cx;
        WrapControls(kWidestWrap);
        int nUpper = CalcRowsSize().cx;
        while (nUpper - nLower > 1) {
            const int nMiddle = (nLower + nUpper) / 2;
            WrapControls(nMiddle);
            const CSize sz = CalcRowsSize();
            if (sz.cx < sz.cy) {
                if (sz == szLower)
                    break;
                nLower = nMiddle;
                szLower = sz;
            } else if (sz.cy >= sz.cx) {
                break;
            } else {
                nUpper = nMiddle;
            }
        }
    }

    // Moves the placed items into the margins and gives every row its rectangle.
    void OffsetItems(CSize szTotal, const CRect& rcBorder)
    {
        const BOOL bVert = IsVertical();
        // Columns were built at negative x, so adding the total width moves them right of the left
        // border.
        const CPoint ptOffset(rcBorder.left + (bVert ? szTotal.cx : 0), rcBorder.top);
        std::vector<size_t> row;
        for (ControlLayoutItem& item : m_items) {
            if (!item.bVisible || item.bHidden)
                continue;
            item.rcControl.OffsetRect(ptOffset);
            // A wrap closes the row before it; rows hold item indexes, not copies.
            if (item.bWrap && !row.empty()) {
                m_rows.push_back(row);
                row.clear();
            }
            row.push_back(static_cast<size_t>(&item - m_items.data()));
        }
        if (!row.empty())
            m_rows.push_back(row);
        for (const std::vector<size_t>& cells : m_rows)
            FinishRow(cells, szTotal, rcBorder, m_rows.size() == 1);
    }

    // First the trailing controls flagged xtpFlagRightAlign are packed against the far edge
    // (right, or bottom when vertical), last one first, stopping at an unflagged control, at one
    // that would cross the near border, or at the start of its row. Then each row's spare length
    // goes to its stretched controls, with the controls after them shifted along.
    void AlignAndStretch(CSize szTotal, const CRect& rcBorder)
    {
        const BOOL bVert = IsVertical();
        auto nearEdge = [bVert](const CRect& rc) { return bVert ? rc.top : rc.left; };
        auto farEdge = [bVert](const CRect& rc) { return bVert ? rc.bottom : rc.right; };
        auto shift = [bVert](CRect& rc, int nBy) { rc.OffsetRect(bVert ? 0 : nBy, bVert ? nBy : 0); };
        const int nFar = bVert ? szTotal.cy - rcBorder.bottom : szTotal.cx - rcBorder.right;
        const int nNear = bVert ? rcBorder.top : rcBorder.left;

        std::vector<BOOL> aligned(m_items.size(), FALSE);
        int nEdge = nFar;
        for (size_t i = m_items.size(); i-- > 0;) {
            ControlLayoutItem& item = m_items[i];
            if (!item.bVisible || item.bHidden)
                continue;
            if (!(m_flags[i] & xtpFlagRightAlign))
                break;
            const int nBy = nEdge - farEdge(item.rcControl);
            if (nearEdge(item.rcControl) + nBy < nNear)
                break;
            shift(item.rcControl, nBy);
            aligned[i] = TRUE;
            nEdge = nearEdge(item.rcControl);
            if (item.bWrap)
                break;
        }

        for (size_t r = m_rows.size(); r-- > 0;) {
            // A copy, since an aligned last cell is dropped from it.
            std::vector<size_t> cells = m_rows[r];
            int nRowFar = nFar;
            // A row ending in an aligned control stretches only up to that control.
            if (!cells.empty() && aligned[cells.back()]) {
                nRowFar = nearEdge(m_items[cells.back()].rcControl);
                cells.pop_back();
            }
            if (cells.empty())
                continue;
            int nStretched = 0;
            for (size_t i : cells)
                nStretched += (m_flags[i] & xtpFlagControlStretched) ? 1 : 0;
            int nSpare = nRowFar - farEdge(m_items[cells.back()].rcControl);
            if (nStretched == 0 || nSpare < 1)
                continue;
            int nGrowth = 0;
            for (size_t i : cells) {
                CRect& rc = m_items[i].rcControl;
                shift(rc, nGrowth);
                if (m_flags[i] & xtpFlagControlStretched) {
                    // Integer shares push the remainder onto later controls: 11 spare over two
                    // stretched controls gives 5, then 6.
                    const int nGrow = nSpare / nStretched;
                    (bVert ? rc.bottom : rc.right) += nGrow;
                    nGrowth += nGrow;
                    nSpare -= nGrow;
                    nStretched--;
                }
            }
        }
    }

    // Flags of the controls, one per item.
    std::vector<DWORD> m_flags;

private:
    // Places items left to right from the origin; a group start inside a row adds the separator's
    // width, and a wrap moves down by the row's thickness plus the separator's height when the
    // wrapped control starts a group. Widths 30 and 40 at height 22 in one row with no groups give
    // (0,0,30,22) and (30,0,70,22), size 70 by 22.
    CSize CalcHorizontalRowsSize()
    {
        int x = 0, y = 0, nThickness = 0;
        CSize sz(0, 0);
        BOOL bFirst = TRUE;
        for (ControlLayoutItem& item : m_items) {
            if (!item.bVisible || item.bHidden)
                continue;
            if (item.bBeginGroup && !item.bWrap && !bFirst)
                x += m_szSeparator.cx;
            if (item.bWrap) {
                y += nThickness + (item.bBeginGroup ? m_szSeparator.cy : 0);
                x = 0;
                nThickness = 0;
            }
            item.rcControl.SetRect(x, y, x + item.szControl.cx, y + item.szControl.cy);
            x += item.szControl.cx;
            nThickness = std::max(nThickness, static_cast<int>(item.szControl.cy));
            sz.cx = std::max(sz.cx, item.rcControl.right);
            sz.cy = std::max(sz.cy, item.rcControl.bottom);
            bFirst = FALSE;
        }
        return sz;
    }

    // Columns grow towards negative x; the offset step moves them back.
    CSize CalcColumnsSize()
    {
        int x = 0, y = 0, nColumn = 0, nWidest = 0, nBottom = 0;
        BOOL bFirst = TRUE;
        for (ControlLayoutItem& item : m_items) {
            if (!item.bVisible || item.bHidden)
                continue;
            // Along a column a group start adds the separator's cx too, as the row layout does
            // along a row.
            if (item.bBeginGroup && !item.bWrap && !bFirst)
                y += m_szSeparator.cx;
            if (item.bWrap) {
                x -= nColumn + (item.bBeginGroup ? m_szSeparator.cy : 0);
                y = 0;
                nColumn = 0;
            }
            item.rcControl.SetRect(x - item.szControl.cx, y, x, y + item.szControl.cy);
            y = item.rcControl.bottom;
            nColumn = std::max(nColumn, static_cast<int>(item.szControl.cx));
            nWidest = std::max(nWidest, static_cast<int>(item.szControl.cx));
            nBottom = std::max(nBottom, static_cast<int>(item.rcControl.bottom));
            bFirst = FALSE;
        }
        // Two columns of 20-pixel controls: the second sits from x -40 to -20, and the width is 20
        // - (-20) = 40.
        return CSize(nWidest - x, nBottom);
    }

    // Gives each control of a row the row's rectangle, spanning the full length, and centres the
    // control across the row's thickness: the thickest control's size, or the whole total for a
    // single row. A 16-high control in a 22-thick row moves down 3.
    void FinishRow(const std::vector<size_t>& cells, CSize szTotal, const CRect& rcBorder, BOOL bSingleRow)
    {
        const BOOL bVert = IsVertical();
        int nThickness = 0;
        for (size_t i : cells) {
            const CSize& sz = m_items[i].szControl;
            nThickness = std::max(nThickness, static_cast<int>(bVert ? sz.cx : sz.cy));
        }
        if (bSingleRow)
            nThickness = bVert ? szTotal.cx : szTotal.cy;
        for (size_t i : cells) {
            ControlLayoutItem& item = m_items[i];
            if (bVert) {
                item.rcRow.SetRect(item.rcControl.right - nThickness, rcBorder.top, item.rcControl.right,
                                   rcBorder.top + szTotal.cy);
                // Columns are anchored at their right edge, so centring moves the control left.
                item.rcControl.OffsetRect(-(nThickness - item.szControl.cx) / 2, 0);
            } else {
                item.rcRow.SetRect(rcBorder.left, item.rcControl.top, rcBorder.left + szTotal.cx,
                                   item.rcControl.top + nThickness);
                item.rcControl.OffsetRect(0, (nThickness - item.szControl.cy) / 2);
            }
        }
    }

    std::vector<ControlLayoutItem>& m_items;
    DWORD& m_dwMode;
    CSize m_szSeparator;
    std::vector<std::vector<size_t>> m_rows;
};

CXTPControls::CXTPControls() = default;

// Entries are released first, then the snapshot of the original controls.
CXTPControls::~CXTPControls()
{
    RemoveAll();
    ClearOriginalControls();
}

CXTPCommandBars* CXTPControls::GetCommandBars() const
{
    // The bars of the parent when there is one, else the collection's own pointer.
    return m_pParent ? m_pParent->GetCommandBars() : m_pCommandBars;
}

void CXTPControls::SetParent(CXTPCommandBar* pParent)
{
    m_pParent = pParent;
    if (GetCount() > 0)
        RefreshIndexes();
}

void CXTPControls::RefreshIndexes()
{
    // Run after every change to the array, so each control's m_nIndex matches its position, which
    // GetNext and Remove rely on; each control gets this collection and the parent, and the parent
    // hears once.
    for (int i = 0; i < GetCount(); i++) {
        CXTPControl* pControl = m_arrControls[i];
        pControl->m_nIndex = i;
        pControl->m_pControls = this;
        pControl->SetParent(m_pParent);
    }
    if (m_pParent)
        m_pParent->OnControlsChanged();
}

CXTPControl* CXTPControls::GetAt(int nIndex) const
{
    // Out of range gives null, so GetNext on the last control returns null.
    return nIndex >= 0 && nIndex < GetCount() ? m_arrControls[nIndex] : nullptr;
}

CXTPControl* CXTPControls::GetNext(CXTPControl* pControl) const
{
    return pControl ? GetAt(pControl->GetIndex() + 1) : nullptr;
}

void CXTPControls::InsertAt(CXTPControl* pControl, int nBefore)
{
    // Any index outside the array appends.
    if (nBefore < 0 || nBefore >= GetCount())
        m_arrControls.Add(pControl);
    else
        m_arrControls.InsertAt(nBefore, pControl);
}

CXTPControl* CXTPControls::CreateControl(int controlType, int nId, const CString& strCaption)
{
    // Only the listed types get their own class; every other type, the popup kinds among them,
    // makes a CXTPControlPopup.
    switch (controlType) {
    case xtpControlButton:
        return CreateButtonKind(static_cast<UINT>(nId), strCaption, FALSE);
    case xtpControlComboBox:
        return new CXTPControlComboBox();
    case xtpControlEdit:
        return new CXTPControlEdit();
    case xtpControlCustom:
        return new CXTPControlCustom();
    case xtpControlLabel:
        return new CXTPControlLabel();
    default:
        return new CXTPControlPopup();
    }
}

CWnd* CXTPControls::GetPopupSite() const
{
    // Site order: the command bars' site, else the parent's notify owner, else the parent's site.
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        return pCommandBars->GetSite();
    if (!m_pParent)
        return nullptr;
    return m_pParent->GetNotifyOwner() ? m_pParent->GetNotifyOwner() : m_pParent->GetSite();
}

CXTPPopupBar* CXTPControls::SupplyPopupBar(const CString& strCaption, int nId) const
{
    CWnd* pSite = GetPopupSite();
    if (pSite && pSite->GetSafeHwnd()) {
        // The site may supply the bar in answer to WM_CMDBARS_CREATECOMMANDBAR; only a nonzero
        // answer carrying a popup bar is taken, else a plain popup bar is made.
        XTP_COMMANDBARS_CREATEBAR cs{nullptr, FALSE, TRUE, FALSE, FALSE, strCaption.GetString(), static_cast<UINT>(nId)};
        if (pSite->SendMessage(WM_CMDBARS_CREATECOMMANDBAR, 0, reinterpret_cast<LPARAM>(&cs)) != 0) {
            if (auto* pPopupBar = DYNAMIC_DOWNCAST(CXTPPopupBar, cs.pCommandBar))
                return pPopupBar;
        }
    }
    return CXTPPopupBar::CreatePopupBar(GetCommandBars());
}

void CXTPControls::FillNewPopup(CXTPControlPopup* pPopup, int nId) const
{
    // Without a menu id the popup gets an empty bar; the creation reference is given up once the
    // popup holds its own.
    if (nId <= 0) {
        CXTPPopupBar* pPopupBar = CXTPPopupBar::CreatePopupBar(GetCommandBars());
        pPopup->SetCommandBar(pPopupBar);
        pPopupBar->InternalRelease();
        return;
    }
    // The menu resource of the id: its first submenu is the content, the
    // text of its first item the caption.
    CMenu menu;
    CMenu* pSubMenu = nullptr;
    CString strCaption;
    if (menu.LoadMenu(static_cast<UINT>(nId))) {
        pSubMenu = menu.GetSubMenu(0);
        // One character longer than the count passed, and zeroed, so the caption is always
        // terminated.
        wchar_t szText[kMenuTextLength + 1] = {};
        ::GetMenuStringW(menu.GetSafeHmenu(), 0, szText, kMenuTextLength, MF_BYPOSITION);
        strCaption = szText;
    }
    // When the resource does not load, the caption stays empty and the bar gets no items.
    CXTPPopupBar* pPopupBar = SupplyPopupBar(strCaption, nId);
    pPopup->SetCaption(strCaption);
    pPopup->SetCommandBar(pPopupBar);
    pPopupBar->InternalRelease();
    if (pSubMenu)
        pPopupBar->LoadMenu(pSubMenu, TRUE);
}

CXTPControl* CXTPControls::Add(int controlType, int nId, LPCTSTR lpszParameter, int nBefore, BOOL bTemporary)
{
    CXTPControl* pControl = CreateControl(controlType, nId, CString());
    // A custom control goes through AddControl, which sets its id, parameter and temporary flag
    // without any popup filling.
    if (controlType == xtpControlCustom) {
        pControl->SetType(controlType);
        return AddControl(pControl, nId, lpszParameter, nBefore, bTemporary);
    }
    // A combo box brings its own list.
    auto* pPopup = DYNAMIC_DOWNCAST(CXTPControlPopup, pControl);
    if (pPopup != nullptr && controlType != xtpControlComboBox)
        FillNewPopup(pPopup, nId);
    // The id of a plain popup names the menu resource of its popup bar.
    if (controlType != xtpControlPopup)
        pControl->SetID(nId);
    pControl->SetType(controlType);
    pControl->SetParameter(lpszParameter);
    pControl->SetTemporary(bTemporary);
    InsertAt(pControl, nBefore);
    RefreshIndexes();
    return pControl;
}

CXTPControl* CXTPControls::AddControl(CXTPControl* pControl, int nId, LPCTSTR lpszParameter, int nBefore,
                                      BOOL bTemporary)
{
    pControl->SetParameter(lpszParameter);
    pControl->SetTemporary(bTemporary);
    pControl->SetID(nId);
    InsertAt(pControl, nBefore);
    RefreshIndexes();
    return pControl;
}

CXTPControl* CXTPControls::AddClone(CXTPControl* pControl, int nBefore, BOOL bRecursive)
{
    // With bRecursive the clone gets copies of its popup bars instead of sharing them.
    CXTPControl* pClone = pControl->Clone(bRecursive);
    InsertAt(pClone, nBefore);
    RefreshIndexes();
    return pClone;
}

// Makes one control from the menu item at position nIndex: the site may supply it, or change its
// type, style, id or caption, through WM_CMDBARS_CREATECONTROL, and hears
// WM_CMDBARS_CONTROLCREATED once it is in. Null when the item cannot be read, carries
// kIdMenuMdiSystem, or has a type this switch does not make.
CXTPControl* CXTPControls::AddMenuItem(CMenu* pMenu, int nIndex)
{
    const HMENU hMenu = pMenu->GetSafeHmenu();
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_SUBMENU;
    if (!::GetMenuItemInfoW(hMenu, static_cast<UINT>(nIndex), TRUE, &info) || info.wID == kIdMenuMdiSystem)
        return nullptr;
    const BOOL bDefault =
        static_cast<int>(::GetMenuDefaultItem(hMenu, TRUE, GMDI_USEDISABLED)) == nIndex;
    wchar_t szText[kMenuTextLength + 1] = {};
    ::GetMenuStringW(hMenu, static_cast<UINT>(nIndex), szText, kMenuTextLength, MF_BYPOSITION);

    CWnd* pSite = GetPopupSite();
    const HWND hwndSite = pSite ? pSite->GetSafeHwnd() : nullptr;

    // A submenu entry made by handle carries the handle where the id would be.
    const BOOL bIdIsHandle = info.hSubMenu && info.wID == static_cast<UINT>(reinterpret_cast<UINT_PTR>(info.hSubMenu));
    ControlCreateInfo cs;
    // For a submenu made by handle the control gets id 0.
    cs.nID = bIdIsHandle ? 0 : static_cast<int>(info.wID);
    cs.pControl = nullptr;
    cs.nReserved = 0;
    cs.nIndex = nIndex;
    cs.hMenu = hMenu;
    cs.hWnd = m_pParent ? m_pParent->GetSafeHwnd() : nullptr;
    cs.strCaption = szText;
    cs.controlType = info.hSubMenu ? xtpControlPopup : xtpControlButton;
    cs.buttonStyle = xtpButtonAutomatic;
    if (hwndSite)
        ::SendMessageW(hwndSite, WM_CMDBARS_CREATECONTROL, 0, reinterpret_cast<LPARAM>(&cs));

    CXTPControl* pControl = cs.pControl;
    // Controls the site did not supply get the type, the style and a delayed parent layout; id,
    // caption and default flag are set on either kind.
    if (!pControl) {
        switch (cs.controlType) {
        case xtpControlButton:
            pControl = CreateButtonKind(static_cast<UINT>(cs.nID), cs.strCaption, TRUE);
            break;
        case xtpControlComboBox:
            pControl = new CXTPControlComboBox();
            break;
        case xtpControlEdit:
            pControl = new CXTPControlEdit();
            break;
        case xtpControlPopup:
        case xtpControlButtonPopup:
        case xtpControlSplitButtonPopup: {
            auto* pPopup = new CXTPControlPopup();
            FillMenuPopup(pPopup, cs, info.hSubMenu);
            pControl = pPopup;
            break;
        }
        default:
            // Any other type, a custom control or a label for instance, adds nothing.
            return nullptr;
        }
        pControl->SetType(cs.controlType);
        pControl->SetStyle(cs.buttonStyle);
        if (m_pParent)
            m_pParent->DelayLayout();
    }
    pControl->SetID(cs.nID);
    pControl->SetCaption(cs.strCaption);
    pControl->SetDefaultItem(bDefault);
    // Always appended: nIndex is a menu position, not a place in this collection.
    m_arrControls.Add(pControl);
    RefreshIndexes();

    if (hwndSite) {
        cs.pControl = pControl;
        ::SendMessageW(hwndSite, WM_CMDBARS_CONTROLCREATED, 0, reinterpret_cast<LPARAM>(&cs));
    }
    return pControl;
}

void CXTPControls::FillMenuPopup(CXTPControlPopup* pPopup, const ControlCreateInfo& cs, HMENU hSubMenu) const
{
    // Title without mnemonic ampersands: "&File" gives "File".
    CString strTitle = cs.strCaption;
    strTitle.Remove(L'&');
    CXTPPopupBar* pPopupBar = SupplyPopupBar(strTitle, cs.nID);
    pPopupBar->SetTitle(strTitle);
    pPopupBar->SetState(pPopupBar->GetState() & ~static_cast<DWORD>(XTP_BARSTATE_REDRAW));
    if (pPopupBar->GetSafeHwnd())
        pPopupBar->Invalidate(FALSE);
    // Items come from the submenu handle, else from the first submenu of the menu resource with
    // the control's id.
    if (hSubMenu) {
        pPopupBar->LoadMenu(CMenu::FromHandle(hSubMenu), FALSE);
    } else if (cs.nID > 0) {
        CMenu menu;
        if (menu.LoadMenu(static_cast<UINT>(cs.nID)) && menu.GetSubMenu(0))
            pPopupBar->LoadMenu(menu.GetSubMenu(0), FALSE);
    }
    pPopup->SetCommandBar(pPopupBar);
    pPopupBar->InternalRelease();
}

// Separators and id-0 items without submenus make no control; they mark the next control actually
// added as a group start, once however many there are. Checked and disabled or grayed states carry
// over. Always returns TRUE.
BOOL CXTPControls::AddMenuItems(CMenu* pMenu)
{
    const HMENU hMenu = pMenu->GetSafeHmenu();
    const int nCount = ::GetMenuItemCount(hMenu);
    BOOL bBeginGroup = FALSE;
    for (int i = 0; i < nCount; i++) {
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STATE | MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU;
        ::GetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &info);
        if ((info.fType & MFT_SEPARATOR) || (info.wID == 0 && !info.hSubMenu)) {
            bBeginGroup = TRUE;
            continue;
        }
        CXTPControl* pControl = AddMenuItem(pMenu, i);
        if (!pControl)
            continue;
        if (bBeginGroup) {
            pControl->SetBeginGroup(TRUE);
            bBeginGroup = FALSE;
        }
        if (info.fState & MFS_CHECKED)
            pControl->SetChecked(1);
        if (info.fState & (MFS_DISABLED | MFS_GRAYED))
            pControl->SetEnabled(FALSE);
    }
    return TRUE;
}

void CXTPControls::Remove(CXTPControl* pControl)
{
    if (!pControl)
        return;
    // Deselected before the index check, so a selected control not found here still clears the
    // parent's selection.
    if (pControl->GetSelected() && m_pParent)
        m_pParent->SetSelected(-1);
    const int nIndex = pControl->GetIndex();
    // A control not at its own index in this array is left alone.
    if (GetAt(nIndex) != pControl)
        return;
    m_arrControls.RemoveAt(nIndex);
    pControl->m_pControls = nullptr;
    pControl->SetParent(nullptr);
    // The collection's reference goes; the control may be destroyed here.
    pControl->InternalRelease();
    RefreshIndexes();
}

void CXTPControls::Remove(int nIndex)
{
    Remove(GetAt(nIndex));
}

void CXTPControls::RemoveAll()
{
    // Releases every entry without refreshing indexes or telling the parent.
    for (int i = 0; i < GetCount(); i++) {
        CXTPControl* pControl = m_arrControls[i];
        pControl->m_pControls = nullptr;
        pControl->SetParent(nullptr);
        pControl->InternalRelease();
    }
    m_arrControls.RemoveAll();
}

CXTPControl* CXTPControls::FindControl(int nId) const
{
    // Any type and any visibility, this level only.
    return FindControl(xtpControlPlain, nId, FALSE, FALSE);
}

// Returns the first match in order, checking each control before descending into its popup bar; -1
// matches any id, xtpControlPlain any type, and bVisible asks for no hide flags at all.
CXTPControl* CXTPControls::FindControl(int controlType, int nId, BOOL bVisible, BOOL bRecursive) const
{
    // A popup that opens a bar being searched already is not searched again.
    CXTPSubBarPath path(CXTPSubBarPath::Find, bRecursive ? m_pParent : nullptr);
    for (int i = 0; i < GetCount(); i++) {
        CXTPControl* pControl = m_arrControls[i];
        if ((controlType == xtpControlPlain || pControl->GetType() == controlType) &&
            (!bVisible || pControl->GetHideFlags() == 0) && (nId == -1 || pControl->GetID() == nId))
            return pControl;
        const int nType = pControl->GetType();
        if (bRecursive && (nType == xtpControlPopup || nType == xtpControlButtonPopup ||
                           nType == xtpControlSplitButtonPopup)) {
            CXTPCommandBar* pPopup = pControl->GetCommandBar();
            CXTPSubBarPath step(CXTPSubBarPath::Find, pPopup);
            if (pPopup && !step.Closes()) {
                if (CXTPControl* pFound = pPopup->GetControls()->FindControl(controlType, nId, bVisible, TRUE))
                    return pFound;
            }
        }
    }
    return nullptr;
}

int CXTPControls::GetNext(int nIndex, int nStep, BOOL bKeyboard, BOOL bSkipTemporary, BOOL bStrictHidden) const
{
    const int nCount = GetCount();
    if (nCount == 0)
        return -1;
    // From -1 a negative step starts at the last control; a positive one starts at position nStep
    // - 1.
    int nNext = (nIndex == -1 && nStep < 0) ? nCount - 1 : nIndex + nStep;
    if (nNext == nIndex)
        return nNext;
    // Controls hidden only by scrolling, or in the loose mode also by expansion, can still be
    // stepped onto.
    const DWORD dwTolerated = bStrictHidden ? xtpHideScroll : (xtpHideScroll | xtpHideExpand);
    BOOL bWrapped = FALSE;
    for (;;) {
        // Past either end the search wraps once; a start at -1 never wraps. With 5 controls, index
        // 4 and step 1 it goes to 0.
        if (nNext >= nCount || nNext < 0) {
            if (bWrapped || nIndex == -1)
                return -1;
            nNext = nNext >= nCount ? 0 : nCount - 1;
            bWrapped = TRUE;
        }
        // Coming round to the start returns it.
        if (nNext == nIndex)
            return nIndex;
        const CXTPControl* pControl = m_arrControls[nNext];
        const BOOL bSkip = (pControl->GetHideFlags() & ~dwTolerated) != 0 ||
                           (bKeyboard && (pControl->GetFlags() & xtpFlagSkipFocus)) ||
                           (bSkipTemporary && pControl->IsTemporary());
        if (!bSkip)
            return nNext;
        nNext += nStep;
    }
}

// The first unhidden control containing the point; on overlap the earlier one wins.
CXTPControl* CXTPControls::HitTest(CPoint point) const
{
    for (int i = 0; i < GetCount(); i++) {
        CXTPControl* pControl = m_arrControls[i];
        if (pControl->GetHideFlags() == 0 && pControl->GetRect().PtInRect(point))
            return pControl;
    }
    return nullptr;
}

int CXTPControls::GetVisibleCount(BOOL bStrict) const
{
    int nVisible = 0;
    for (int i = 0; i < GetCount(); i++) {
        const DWORD dwHide = m_arrControls[i]->GetHideFlags();
        // Loose counting also takes controls hidden only by xtpHideWrap, which a new layout may
        // show again.
        if (dwHide == 0 || (!bStrict && dwHide == xtpHideWrap))
            nVisible++;
    }
    return nVisible;
}

// Lays the controls out for dwMode and returns the size with margins; only LM_COMMIT writes hide
// flags, rectangles, row rectangles and wrap flags back. nLength is the wrap length (a height with
// LM_LENGTHY), nWidth a minimum thickness across the rows.
CSize CXTPControls::CalcDynamicSize(CDC* pDC, int nLength, DWORD dwMode, const CRect& rcBorder, int nWidth)
{
    CSize szSeparator(0, 0);
    if (m_pParent)
        szSeparator = m_pParent->GetPaintManager()->DrawCommandBarSeparator(pDC, m_pParent, nullptr, FALSE);

    // Each control adjusts itself to the mode before its size is read; edit and custom controls
    // can hide themselves here when docked vertically.
    for (int i = GetCount() - 1; i >= 0; i--)
        m_arrControls[i]->OnCalcDynamicSize(dwMode);

    const int nMarginsX = rcBorder.left + rcBorder.right;
    const int nMarginsY = rcBorder.top + rcBorder.bottom;
    if (GetVisibleCount(FALSE) == 0) {
        // Empty bar: 23 by 22 plus margins, so borders of 2 all round give 27 by 26, with the
        // thickness raised to nWidth.
        CSize sz(nMarginsX + 23, nMarginsY + 22);
        if (dwMode & LM_HORZDOCK)
            sz.cy = std::max(sz.cy, static_cast<LONG>(nWidth));
        else
            sz.cx = std::max(sz.cx, static_cast<LONG>(nWidth));
        return sz;
    }

    std::vector<ControlLayoutItem> items(static_cast<size_t>(GetCount()));
    LayoutRun run(items, dwMode, szSeparator);
    run.m_flags.resize(items.size());
    for (int i = 0; i < GetCount(); i++) {
        CXTPControl* pControl = m_arrControls[i];
        ControlLayoutItem& item = items[static_cast<size_t>(i)];
        item.szControl = pControl->GetSize(pDC);
        item.rcControl = pControl->GetRect();
        item.bBeginGroup = pControl->GetBeginGroup();
        // Only xtpHideWrap is ignored, so controls dropped by the last single-row layout are tried
        // again.
        item.bVisible = (pControl->GetHideFlags() & ~static_cast<DWORD>(xtpHideWrap)) == 0;
        run.m_flags[static_cast<size_t>(i)] = pControl->GetFlags();
    }

    // LM_MRUWIDTH takes the parent's last width instead of nLength.
    const int nLengthUsed = (dwMode & LM_MRUWIDTH) && m_pParent ? m_pParent->GetMRUWidth() : nLength;
    if (dwMode & LM_GROUPROWS) {
        const int nMRUWidth = m_pParent ? m_pParent->GetMRUWidth() : kWidestWrap;
        run.WrapControls(nMRUWidth);
        const CSize sz = run.CalcRowsSize();
        // Rows more than three times taller than wide, with no MRU width, are balanced: five 20 by
        // 22 controls wrapped at 0 give 20 by 110, and 60 < 110. Otherwise the rows are wrapped
        // again at their own width.
        if (sz.cx * 3 < sz.cy && nMRUWidth < 1)
            run.Balance();
        else
            run.WrapControls(sz.cx);
    } else if (dwMode & LM_HORZDOCK) {
        run.WrapControls(nLengthUsed - nMarginsX);
    } else if (!(dwMode & LM_VERTDOCK)) {
        // Floating: FitToLength fits the rows to the length, less the margins along the axis the
        // length measures.
        run.FitToLength(nLengthUsed - ((dwMode & LM_LENGTHY) ? nMarginsY : nMarginsX));
    } else {
        run.WrapControls(nLengthUsed - nMarginsY);
    }

    CSize sz = run.CalcRowsSize();
    // nWidth raises the thickness: the height when docked horizontally, the width otherwise.
    if (nWidth > 0) {
        if (dwMode & LM_HORZDOCK)
            sz.cy = std::max(sz.cy, static_cast<LONG>(nWidth - nMarginsY));
        else
            sz.cx = std::max(sz.cx, static_cast<LONG>(nWidth - nMarginsX));
    }
    if (dwMode & LM_STRETCH) {
        // A length that is a height stretches no width: the rows found for
        // it keep their own width, which a later layout at that width repeats.
        if (dwMode & LM_VERTDOCK)
            sz.cy = std::max(sz.cy, static_cast<LONG>(nLengthUsed - nMarginsY));
        else if (!(dwMode & LM_LENGTHY))
            sz.cx = std::max(sz.cx, static_cast<LONG>(nLengthUsed - nMarginsX));
    }
    if (dwMode & LM_COMMIT)
        run.OffsetItems(sz, rcBorder);
    // OffsetItems needs the size without margins; AlignAndStretch gets it with them and takes off
    // the far border itself.
    sz.cx += nMarginsX;
    sz.cy += nMarginsY;

    if (dwMode & LM_COMMIT) {
        run.AlignAndStretch(sz, rcBorder);
        for (int i = 0; i < GetCount(); i++) {
            CXTPControl* pControl = m_arrControls[i];
            const ControlLayoutItem& item = items[static_cast<size_t>(i)];
            const DWORD dwHide = pControl->GetHideFlags();
            // Other hide flags stay; xtpHideWrap follows whether single-row wrapping dropped the
            // control, which keeps its old rectangle.
            pControl->SetHideFlags(item.bHidden ? (dwHide | xtpHideWrap) : (dwHide & ~static_cast<DWORD>(xtpHideWrap)));
            pControl->m_rcRow = item.rcRow;
            if (!item.bHidden)
                pControl->SetRect(item.rcControl);
            pControl->m_bWrap = item.bWrap;
        }
    }
    return sz;
}

CXTPControls* CXTPControls::Duplicate(BOOL bRecursive)
{
    // Popups below that open this bar again end the copy there.
    CXTPSubBarPath path(CXTPSubBarPath::Copy, m_pParent);
    // The copy has this collection's runtime class; temporary controls are left out and the
    // original set is copied too.
    auto* pControls = static_cast<CXTPControls*>(GetRuntimeClass()->CreateObject());
    for (int i = 0; i < GetCount(); i++) {
        if (!m_arrControls[i]->IsTemporary())
            pControls->AddClone(m_arrControls[i], -1, bRecursive);
    }
    if (m_pOriginalControls)
        pControls->m_pOriginalControls = m_pOriginalControls->Duplicate(bRecursive);
    return pControls;
}

void CXTPControls::CreateOriginalControls()
{
    ClearOriginalControls();
    // The snapshot is taken recursively, so later changes inside popups count as changes.
    m_pOriginalControls = Duplicate(TRUE);
}

void CXTPControls::SetOriginalControls(CXTPControls* pOriginalControls)
{
    ClearOriginalControls();
    // Takes over the caller's reference; ClearOriginalControls gives it back.
    m_pOriginalControls = pOriginalControls;
}

void CXTPControls::ClearOriginalControls()
{
    if (m_pOriginalControls) {
        m_pOriginalControls->InternalRelease();
        m_pOriginalControls = nullptr;
    }
}

BOOL CXTPControls::IsEqual(CXTPControls* pOther) const
{
    if (!pOther)
        return FALSE;
    // Popups below that open this bar again compare no further there.
    CXTPSubBarPath path(CXTPSubBarPath::Compare, m_pParent);
    // Temporary controls are ignored on both sides: [A, temp, B] equals [A, B] when A and B
    // compare equal.
    std::vector<CXTPControl*> mine;
    std::vector<CXTPControl*> theirs;
    for (int i = 0; i < GetCount(); i++) {
        if (!m_arrControls[i]->IsTemporary())
            mine.push_back(m_arrControls[i]);
    }
    for (int i = 0; i < pOther->GetCount(); i++) {
        if (!pOther->m_arrControls[i]->IsTemporary())
            theirs.push_back(pOther->m_arrControls[i]);
    }
    if (mine.size() != theirs.size())
        return FALSE;
    for (size_t i = 0; i < mine.size(); i++) {
        if (!mine[i]->Compare(theirs[i]))
            return FALSE;
    }
    return TRUE;
}

BOOL CXTPControls::IsChanged() const
{
    // With no snapshot the controls always count as changed.
    return !m_pOriginalControls || !m_pOriginalControls->IsEqual(const_cast<CXTPControls*>(this));
}
