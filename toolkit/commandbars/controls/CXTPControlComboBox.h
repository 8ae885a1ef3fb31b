#pragma once
// The combo box of a command bar: a popup control whose drop-down is a list
// box bar and which, when editable, shows a real edit window on the bar. The
// edit greys a hint while empty and can complete what is typed from the list;
// the box holds the keyboard while its edit has the focus and tells the site
// about focus, edits, drop-downs and choices with the platform's combo-box
// notification codes.
#include "CXTPControlPopup.h"
#include "CXTPControlComboBoxEditCtrl.h"
#include "CXTPEditBox.h"

class CXTPControlComboBoxList;

class CXTPControlComboBox : public CXTPControlPopup, public CXTPEditBox {
    DECLARE_DYNCREATE(CXTPControlComboBox)
public:
    CXTPControlComboBox();
    ~CXTPControlComboBox() override;

    void SetEnabled(BOOL bEnabled) override;
    void SetFocused(BOOL bFocused) override;
    BOOL IsFocused() const override { return m_bFocused; }
    void SetRect(CRect rcControl) override;
    BOOL IsCaptionVisible() override;
    BOOL Compare(CXTPControl* pOther) override;
    void SetHideFlags(DWORD dwFlags) override;
    void Execute() override;
    void OnCalcDynamicSize(DWORD dwMode) override { HideWhenDockedVertically(dwMode); }
    void DoPropExchange(CXTPPropExchange* pPX) override;
    void OnUnderlineActivate() override { SetFocused(TRUE); }
    BOOL IsFocusable() const override { return TRUE; }
    int OnHookKeyDown(UINT nChar, LPARAM lParam) override;
    void SetParent(CXTPCommandBar* pParent) override;
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;
    BOOL OnSetPopup(BOOL bPopup) override;
    void OnClick(BOOL bKeyboard = FALSE, CPoint point = CPoint(0, 0)) override;
    void OnMouseHover() override;
    BOOL OnSetSelected(int bSelected) override;
    BOOL IsResizable() const override { return TRUE; }
    int GetMinWidth() const override { return m_nLabelWidth + m_nThumbWidth + 5; }
    void SetWidth(int nWidth) override { SetBoxWidth(nWidth); }

    // The text of the list's current item; empty while the list is closed
    // or nothing is selected.
    virtual CString GetListBoxText() const;
    // Draws the text of a box without an edit window into rcText.
    virtual void DrawEditText(CDC* pDC, CRect rcText);
    CXTPControl* GetBoxControl() override { return this; }
    void OnEditSetFocus(CWnd* pOldWnd) override;
    void OnEditKillFocus() override;
    void OnEditWindowChanged() override;
    // The list closes before the edit's context menu.
    void PrepareContextMenu() override;
    virtual void OnSelChanged();
    virtual void OnEditChanged();
    // The list opened for this box: the edit takes the focus, the list
    // follows the text, CBN_DROPDOWN.
    void OnListShown();
    // Enter or a release on a list item.
    void OnExecute() { Execute(); }

    // A drop list answers the list's current item.
    CString GetEditText() const override;
    void SetEditHint(LPCTSTR lpszHint);
    // TRUE: an edit field with the list; FALSE: a drop list.
    void SetDropDownListStyle(BOOL bDropDown = TRUE);
    BOOL GetDropDownListStyle() const { return m_bDropDown; }
    void SetAutoComplete(BOOL bAutoComplete) { m_bAutoComplete = bAutoComplete; }
    BOOL GetAutoComplete() const { return m_bAutoComplete; }
    void SetCurSel(int nIndex);
    int GetCurSel() const;
    void SetStyle(int nComboStyle);
    int GetComboStyle() const { return m_comboStyle; }
    int GetDropDownItemCount() const { return m_nDropDownItemCount; }
    void SetDropDownItemCount(int nCount) { m_nDropDownItemCount = nCount; }
    int GetEditIconId() const { return m_nEditIconId; }
    void SetEditIconId(int nId);
    // Items go into the list box window: LB_ADDSTRING and the rest.
    CXTPControlComboBoxList* GetListBox() const;
    int AddString(LPCTSTR lpszItem);
    // The list shows for this box.
    BOOL IsListShown() const;

    // The paint manager's measure of the drop button; a change lays the bar out again.
    int GetThumbWidth() const { return m_nThumbWidth; }
    void SetThumbWidth(int nWidth);

protected:
    virtual CXTPControlComboBoxEditCtrl* CreateEditControl() { return new CXTPControlComboBoxEditCtrl; }
    // The room the edit icon takes left of the text.
    int AddIconWidth() const;
    CXTPAutoCompleteHook* GetAutoCompleteHook() const { return m_pAutoCompleteHook.get(); }

    BOOL m_bDropDown = TRUE;
    int m_comboStyle = 0;
    int m_nLastSel = -1;
    int m_nThumbWidth = 0;
    BOOL m_bAutoComplete = FALSE;
    BOOL m_bIgnoreAutoComplete = FALSE;
    BOOL m_bCompleting = FALSE;
    BOOL m_bFocused = FALSE;
    int m_nEditIconId = 0;
    int m_nDropDownItemCount = 12;
    int m_nCurSel = -1;
    BOOL m_bSelEndOk = FALSE;
};
