/*
 * Declares the step-view base: derived views override the empty On* hooks, and the inline handlers
 * route button clicks and WM_STEP_ACTIVATED into them.
 */
#pragma once
#include "CXTButton.h"
#include "CXTTabWindow.h"
#include "Framework.h"

// Base of the wizard's step views: the step list on the left, the navigation
// buttons along the bottom, and the operations each step overrides.
class CPavoCommonBaseView : public CView {
    DECLARE_DYNCREATE(CPavoCommonBaseView)
public:
    CPavoCommonBaseView();

    virtual void OnNext() {}
    virtual void OnBack() {}
    virtual void OnExit() {}
    virtual void OnStop() {}
    virtual void OnPreview() {}
    // Its value becomes the result of WM_STEP_ACTIVATED; the base answers 1.
    virtual LRESULT OnStepActivated() { return 1; }

    void AddStep(const CString& caption, const CString& description);
    // Returns the new index; nothing is repainted, so the caller must invalidate to show it in the
    // step list.
    int SetCurrentStep(int n) { return m_nCurrentStep = n; }
    int GetCurrentStep() const { return m_nCurrentStep; }
    // These only show or hide; the buttons are not laid out again.
    void ShowNext(BOOL bShow) { ShowButton(m_btnNext, bShow); }
    void ShowBack(BOOL bShow) { ShowButton(m_btnBack, bShow); }
    void ShowExit(BOOL bShow) { ShowButton(m_btnExit, bShow); }
    void ShowStop(BOOL bShow) { ShowButton(m_btnStop, bShow); }

    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    // Returning TRUE skips erasing, since OnDraw paints the whole client area.
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg void OnNextClicked() { OnNext(); }
    afx_msg void OnBackClicked() { OnBack(); }
    afx_msg void OnExitClicked() { OnExit(); }
    afx_msg void OnStopClicked() { OnStop(); }
    afx_msg void OnPreviewClicked() { OnPreview(); }
    afx_msg LRESULT OnStepActivatedMessage(WPARAM, LPARAM) { return OnStepActivated(); }
    DECLARE_MESSAGE_MAP()

    CXTButton m_btnNext;
    CXTButton m_btnBack;
    CXTButton m_btnStop;
    CXTButton m_btnExit;
    CXTButton m_btnPreview;

private:
    static void ShowButton(CXTButton& button, BOOL bShow);
    static void FillPanel(CDC* pDC, const CRect& rect, int kind);

    CStringArray m_captions;
    CStringArray m_descriptions;
    // Never made a window: only its image manager serves, holding the step marks.
    CXTTabWindow m_stepImageHost;
    // OnDraw shows steps below this index as done and the one equal to it as current.
    int m_nCurrentStep = 0;
    CString m_strFiller = L"DDDDDDDDDDD";
    CString m_strHelp;
};
