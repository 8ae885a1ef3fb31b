#pragma once
// The dock state of all bars for one save or load: a record per bar, the
// screen size it was saved at and the rectangle restored places are kept in.
#include "Framework.h"
#include "CArray.h"
#include "CXTPBarStateInfo.h"

class CXTPDockState {
public:
    CXTPDockState();
    ~CXTPDockState();
    CXTPDockState(const CXTPDockState&) = delete;
    CXTPDockState& operator=(const CXTPDockState&) = delete;

    // The records, then "<prefix>-Summary" with their number and the screen size.
    void SaveState(LPCTSTR lpszProfileName) const;
    void LoadState(LPCTSTR lpszProfileName);
    void Clear();

    // Scales a place saved on a screen of another size, then keeps it on this screen.
    void ScalePoint(CPoint& pt) const;
    void ScaleRect(CRect& rect) const;

    // Records are owned by the state.
    void Add(CXTPBarStateInfo* pInfo) { m_arrBarInfo.Add(pInfo); }
    int GetCount() const { return static_cast<int>(m_arrBarInfo.GetSize()); }
    CXTPBarStateInfo* GetAt(int nIndex) const { return m_arrBarInfo[nIndex]; }
    CSize GetSavedScreenSize() const { return m_sizeSavedScreen; }
    BOOL IsScreenSizeDifferent() const { return m_bScaling; }

    // More records than a profile may hold are not read.
    static constexpr int kMaxBars = 1024;

private:
    CArray<CXTPBarStateInfo*, CXTPBarStateInfo*> m_arrBarInfo;
    BOOL m_bScaling = FALSE;
    CRect m_rectDevice;
    CSize m_sizeSavedScreen{0, 0};
    CRect m_rectClip;
};
