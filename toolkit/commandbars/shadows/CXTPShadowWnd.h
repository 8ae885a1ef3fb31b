#pragma once
// One strip of a popup's drop shadow: a top-level window below the popup or
// to its right, offset by the shadow's thickness. Where layered windows exist
// it carries an alpha ramp that is strongest along the popup and fades to its
// outer edge and its ends; elsewhere it is a plain strip in the button-shadow
// colour. Mouse input passes through it. It hears its owner's showing, hiding
// and end through the window hook manager.
#include "Framework.h"
#include "CXTPWindowHookClient.h"

class CXTPCommandBar;

// Where a strip lies against its popup.
enum XTPShadowOrientation { xtpShadowRight = 0, xtpShadowBottom = 1 };

class CXTPShadowWnd : public CWnd, public CXTPWindowHookClient {
    DECLARE_DYNAMIC(CXTPShadowWnd)
public:
    CXTPShadowWnd() = default;
    ~CXTPShadowWnd() override;

    // The owner bar and whether its theme asks for shadows (which then leave
    // the opening control uncovered); set before the strip is placed, since
    // placing paints the ramp.
    void SetOwnerBar(CXTPCommandBar* pOwner, BOOL bThemeShadow);
    CXTPCommandBar* GetOwnerBar() const { return m_pOwner; }
    BOOL IsThemeShadow() const { return m_bThemeShadow; }
    int GetOrientation() const { return m_nOrientation; }

    // Makes the window on first use, clears its region and moves it beside
    // rcOwner (the owner's screen rectangle) without showing it. FALSE when
    // the window cannot be made.
    BOOL Place(int nOrientation, const CRect& rcOwner);
    // Leaves the part of the strip under rcScreen uncovered. Each cut starts
    // from the whole strip again; nothing changes when they do not meet.
    void ExcludeRect(const CRect& rcScreen);

    // The owner's messages: its showing and hiding are followed; its end
    // removes (and deletes) this strip.
    int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // Paints the ramp of a cx by cy strip into a DIB section and hands it to
    // the layered window.
    void UpdateAlphaImage(int cx, int cy);

    int m_nOrientation = xtpShadowRight;
    BOOL m_bThemeShadow = FALSE;
    CXTPCommandBar* m_pOwner = nullptr;
};
