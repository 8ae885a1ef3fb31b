#pragma once
// A bar of buttons on the system's toolbar control: one image per button from
// an image list given to the control, buttons identified by command id, and
// their enabled and checked states kept up to date at idle time from a command
// target's update handlers.
#include "CControlBar.h"

#include <commctrl.h>

// Button styles as the bar keeps them: the low word the control's TBSTYLE_
// bits, the high word its TBSTATE_ bits.
#define TBBS_BUTTON    MAKELONG(TBSTYLE_BUTTON, 0)
#define TBBS_SEPARATOR MAKELONG(TBSTYLE_SEP, 0)
#define TBBS_CHECKED   MAKELONG(0, TBSTATE_CHECKED)
#define TBBS_DISABLED  MAKELONG(0, TBSTATE_ENABLED)   // inverted: set means disabled
#define TBBS_WRAPPED   MAKELONG(0, TBSTATE_WRAP)

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();

    // A child toolbar control of the parent; dwStyle takes WS_ and CBRS_ bits.
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                          DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, UINT nID = 0xE800);
    // Button and image sizes; the button must be larger than the image by at least 7 x 6.
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    // One button per id, image i for the i-th button; ID_SEPARATOR (0) makes a separator.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    int GetCount() const;
    UINT GetItemID(int nIndex) const;
    int CommandToIndex(UINT nIDFind) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    // The control's image list (not owned by the bar).
    void SetImageList(HIMAGELIST hImageList);

    // The size of every button laid out, rows included.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // The update pass against any command target (a dialog's bar has no frame).
    void UpdateButtons(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

protected:
    CSize m_sizeButton{23, 22};
    CSize m_sizeImage{16, 15};
};
