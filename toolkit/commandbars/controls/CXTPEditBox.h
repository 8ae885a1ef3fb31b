#pragma once
// A box control of a command bar with an edit window on the bar: the edit box
// and the editable combo box. The box owns the window, keeps its text while the
// window is closed, greys a hint while it is empty and attaches the shell's
// auto-completion; the window tells the box about focus, changes and presses.
#include "Framework.h"

#include <memory>

class CXTPAutoCompleteHook;
class CXTPBoxEditCtrl;
class CXTPControl;
class CXTPEdit;

class CXTPEditBox {
public:
    // The control that is this box.
    virtual CXTPControl* GetBoxControl() = 0;
    virtual void OnEditSetFocus(CWnd* pOldWnd) = 0;
    virtual void OnEditKillFocus() = 0;
    // The window changed its text (the reflected EN_CHANGE).
    virtual void OnEditWindowChanged() = 0;
    // A right press on the window outside customize mode, before its context
    // menu shows: the box takes the keyboard.
    virtual void PrepareContextMenu();
    // The window's text kept in the box, before the window goes.
    void KeepText();

    // An empty text shows the hint.
    void SetEditText(const CString& strText);
    // The text without the hint; read back from the window when it changed.
    virtual CString GetEditText() const;
    void SetEditHint(LPCTSTR lpszHint);
    CString GetEditHint() const { return m_strEditHint; }
    void SetShellAutoCompleteFlags(DWORD dwFlags);
    DWORD GetShellAutoCompleteFlags() const { return m_dwShellAutoCompleteFlags; }
    CXTPEdit* GetEditCtrl() const;
    int GetWidth() const { return m_nWidth; }
    int GetLabelWidth() const { return m_nLabelWidth; }
    // The paint manager's measure of the label; a change lays the bar out again.
    void SetLabelWidth(int nWidth);

protected:
    CXTPEditBox();
    ~CXTPEditBox();

    // The edit object, its back pointer set to this box.
    void AttachEditWindow(CXTPBoxEditCtrl* pEdit);
    // Drops the auto-completion, destroys the window and deletes the object.
    void DestroyEditWindow();
    // Places the window at rcEdit for the control's rectangle rcControl, on the
    // control's bar, creating it first; FALSE when there was nothing to place
    // (unchanged, or no bar window yet).
    BOOL PlaceEditWindow(CRect rcControl, CRect rcEdit);
    // The window moves on the next placement and the bar is laid out again.
    void DelayReposition();
    // The control's width; a change lays the bar out again.
    void SetBoxWidth(int nWidth);
    // The text and colours for the state: the hint in grey while empty.
    void ApplyCharFormat();
    // An empty window shows the hint again when the focus has left it.
    void ShowHintWhenEmpty();
    // The box takes or lets go the keyboard: the edit window gets the focus, or
    // gives it back to the window that had it before the bar was entered; the bar
    // tracks the keyboard on this control, the mouse tracker stays locked while
    // the box holds the keyboard, and the site hears nNotifyCode.
    void HandOverKeyboard(BOOL bFocused, int nNotifyCode);
    // The window got the focus: the hint goes and the text is kept for Escape.
    void BeginEdit();
    // Then the bar remembers the window that had the focus, closes its popup
    // when bClosePopup, the box takes the keyboard and auto-completion listens.
    void TakeKeyboard(CWnd* pOldWnd, BOOL bClosePopup);
    // The window lost the focus: the hint comes back when empty, the box lets
    // the keyboard go and auto-completion stops listening.
    void EndEdit();
    // Escape: the text of the focus comes back and the box lets the keyboard go.
    void CancelEdit();
    // Edit and combo boxes leave vertically docked bars.
    void HideWhenDockedVertically(DWORD dwMode);

    CXTPBoxEditCtrl* m_pEdit = nullptr;
    int m_nWidth = 100;
    int m_nLabelWidth = 0;
    BOOL m_bDelayReposition = FALSE;
    CString m_strEditHint;
    // The window shows the hint, not a text: what the user types is text even
    // when it reads like the hint.
    BOOL m_bHintShown = FALSE;
    // The text when the window got the focus, for Escape.
    CString m_strLastText;
    mutable CString m_strEditText;
    // The window changed its text since it was last read.
    mutable BOOL m_bEditChanged = TRUE;
    std::unique_ptr<CXTPAutoCompleteHook> m_pAutoCompleteHook;
    DWORD m_dwShellAutoCompleteFlags = 0;
};
