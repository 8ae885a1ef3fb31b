#pragma once
// The drop-down part of a command-bar combo box: a popup bar whose window is
// a list box. It opens under its box as many rows high as the box asks,
// follows the mouse, takes the item the left button is released on, passes
// the list keys on to the list box and keeps its items in the bar layout.
#include "CXTPPopupBar.h"

class CXTPControlComboBox;

class CXTPControlComboBoxList : public CXTPPopupBar {
    DECLARE_DYNCREATE(CXTPControlComboBoxList)
public:
    CXTPControlComboBoxList();

    // The list box window, hidden; owned by nobody until the box is placed.
    virtual BOOL CreateListBox();
    BOOL SetTrackingMode(int bMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) override;
    BOOL Popup(CXTPControl* pControlPopup, BOOL bSelectFirst = FALSE) override;
    int OnKeyDown(UINT nChar, LPARAM lParam) override;
    void DoPropExchange(CXTPPropExchange* pPX) override;
    void Copy(CXTPCommandBar* pCommandBar, BOOL bRecursive = FALSE) override;

    CXTPControlComboBox* GetComboBox() const { return m_pComboBox; }
    int GetCount() const;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The list box's own handling of a key; TRUE when the selection moved.
    BOOL ListKey(UINT nChar, LPARAM lParam, BOOL bDialog);
    void DrawFrame();

    CXTPControlComboBox* m_pComboBox = nullptr;
};
