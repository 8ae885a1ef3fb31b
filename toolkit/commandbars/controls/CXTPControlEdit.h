#pragma once
// The edit box of a command bar: an optional caption label followed by a real
// edit window that sits on the bar while the control shows. It greys a hint
// while empty, keeps its text while the window is closed, holds the keyboard
// while its window has the focus, and tells the site about focus and changes
// with the platform's edit notification codes.
#include "CXTPControl.h"
#include "CXTPBoxEditCtrl.h"
#include "CXTPEditBox.h"

class CXTPControlEdit : public CXTPControl, public CXTPEditBox {
    DECLARE_DYNCREATE(CXTPControlEdit)
public:
    CXTPControlEdit();
    ~CXTPControlEdit() override;

    void SetEnabled(BOOL bEnabled) override;
    void SetFocused(BOOL bFocused) override;
    BOOL IsFocused() const override { return m_bFocused; }
    void SetRect(CRect rcControl) override;
    BOOL Compare(CXTPControl* pOther) override;
    void SetHideFlags(DWORD dwFlags) override;
    void OnCalcDynamicSize(DWORD dwMode) override { HideWhenDockedVertically(dwMode); }
    void DoPropExchange(CXTPPropExchange* pPX) override;
    void OnUnderlineActivate() override { SetFocused(TRUE); }
    BOOL IsFocusable() const override { return m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr; }
    int OnHookKeyDown(UINT nChar, LPARAM lParam) override;
    void SetParent(CXTPCommandBar* pParent) override;
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;
    void OnClick(BOOL bKeyboard = FALSE, CPoint point = CPoint(0, 0)) override;
    void OnMouseHover() override;
    BOOL OnSetSelected(int bSelected) override;
    BOOL IsResizable() const override { return TRUE; }
    int GetMinWidth() const override { return m_nLabelWidth + 20; }
    void SetWidth(int nWidth) override { SetBoxWidth(nWidth); }

    CXTPControl* GetBoxControl() override { return this; }
    void OnEditSetFocus(CWnd* pOldWnd) override;
    void OnEditKillFocus() override;
    void OnEditWindowChanged() override { OnEditChanged(); }
    virtual void OnEditChanged();

    void SetReadOnly(BOOL bReadOnly);
    BOOL GetReadOnly() const { return m_bReadOnly; }
    BOOL GetShowLabel() const { return m_bLabel; }
    void ShowLabel(BOOL bShow);

protected:
    // The window on the bar, made on the first placement.
    virtual CXTPBoxEditCtrl* CreateEditControl() { return new CXTPBoxEditCtrl; }

    BOOL m_bLabel = TRUE;
    BOOL m_bReadOnly = FALSE;
    BOOL m_bFocused = FALSE;
};
