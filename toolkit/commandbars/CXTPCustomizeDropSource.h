#pragma once
// The customize drag of the command bars: every bar able to take a dragged
// control registers here; DoDragDrop runs a modal mouse loop while the user
// drags a control, tells the bar under the cursor of the drag (enter, over,
// leave, drop), shows the copy, move or no-drop cursor and answers what
// happened, so that the source removes the control on a move. The running
// customize sheet is kept here for the bars that open its context menu.
#include "Framework.h"
#include "CArray.h"
#include "CXTPCommandBar.h"

class CXTPCommandBars;
class CXTPControl;

// What a drag did: nothing reached a bar after the mouse moved, a copy or a
// move onto a bar, or cancelled (XTP_DROPEFFECT_CANCEL, also a drop in place).
#define XTP_DROPEFFECT_NONE 0
#define XTP_DROPEFFECT_COPY 1
#define XTP_DROPEFFECT_MOVE 2

#define XTP_IDC_CUSTOMIZE_COPY 9301
#define XTP_IDC_CUSTOMIZE_MOVE 9302
#define XTP_IDC_CUSTOMIZE_NODROP 9303

class CXTPCustomizeDropSource : public CCmdTarget {
public:
    explicit CXTPCustomizeDropSource(CXTPCommandBars* pCommandBars);

    void RegisterDropTarget(CXTPCommandBar* pBar);
    void UnregisterDropTarget(CXTPCommandBar* pBar);
    int GetTargetCount() const { return static_cast<int>(m_arrTargets.GetSize()); }
    CXTPCommandBar* GetTarget(int nIndex) const { return m_arrTargets[nIndex]; }

    // Copy-only: the source keeps its control (the Commands page list).
    int DoDragDrop(CXTPControl* pControl, BOOL bCopyOnly = FALSE);
    BOOL IsDragging() const { return m_pControl != nullptr; }
    // The bar under the cursor that took the drag; null when none.
    CXTPCommandBar* GetCurrentTarget() const { return m_pTarget; }

    CXTPCommandBars* GetCommandBars() const { return m_pCommandBars; }
    // The running customize sheet; null when none is open.
    CWnd* GetSheet() const { return m_pSheet; }
    void SetSheet(CWnd* pSheet) { m_pSheet = pSheet; }

private:
    int RunDragLoop();
    // Dispatches the paints waiting in the queue, so bars repaint while dragging.
    static void DispatchPaintMessages();
    // The screen point of a mouse message.
    static CPoint MessagePoint(const MSG& msg);
    void FindDropTarget(CPoint ptScreen);
    void UpdateCursor();
    void LeaveTarget();

    HWND m_hwndCapture = nullptr;
    CXTPControl* m_pControl = nullptr;
    BOOL m_bMove = FALSE;
    BOOL m_bCopyOnly = FALSE;
    CXTPCommandBar* m_pTarget = nullptr;
    CWnd* m_pSheet = nullptr;
    CPoint m_ptStart;
    CArray<CXTPCommandBar*, CXTPCommandBar*> m_arrTargets;
    CXTPCommandBars* m_pCommandBars;
    HCURSOR m_hcurNoDrop;
    HCURSOR m_hcurMove;
    HCURSOR m_hcurCopy;
};
