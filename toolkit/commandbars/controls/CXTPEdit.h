#pragma once
// The edit window of the command bars' edit and combo boxes. It is a rich
// edit control where the system has one (else a plain edit), answers the
// command states of Cut, Copy and Paste and carries them out, and shows them
// in its own context menu. The frame lets keys typed into it reach it
// untranslated.
#include "Framework.h"
#include "CEdit.h"

class CXTPCommandBar;
class CXTPControl;

class CXTPEdit : public CEdit {
    DECLARE_DYNCREATE(CXTPEdit)
public:
    CXTPEdit() = default;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Cut, Copy and Paste in a popup at the client point; TRUE when it was shown.
    virtual BOOL ShowContextMenu(CXTPControl* pControl, CPoint point);
    // A hidden child of pParentWnd with an empty rectangle.
    using CEdit::Create;
    virtual BOOL Create(DWORD dwStyle, CWnd* pParentWnd);

    BOOL IsImeComposing() const { return m_bImeComposing; }
    // No margins, and the colours of the state: grey on the button face when
    // disabled, the hint grey while it shows, else the button text.
    void ApplyStateFormat(BOOL bEnabled, BOOL bHintShown);
    // Backspace and the navigation keys offered to the edit's own
    // pre-translation; TRUE when it took the key.
    BOOL PreTranslateKey(UINT nChar, LPARAM lParam);
    // Gives the focus back to the window that had it before pBar was entered.
    void ReturnFocus(CXTPCommandBar* pBar);

    // The rich edit library of the process, loaded on first use: 2 for
    // "RichEdit20W", 1 for "RICHEDIT", 0 when neither loads.
    static int GetRichEditVersion();
    // How the library is loaded; tests hand in one that fails and forget the
    // loaded one so that the next edit asks again.
    static HMODULE(WINAPI* s_pfnLoadLibrary)(LPCWSTR lpszName);
    static void ForgetRichEdit();

protected:
    // Colours the whole text (rich edit only).
    void SetTextColors(COLORREF clrText, COLORREF clrBack);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Relays a mouse move to the bar under the edit, in the bar's coordinates.
    void RelayMouseMove(CXTPControl* pControl, UINT message, WPARAM wParam, LPARAM lParam);
    // The customize press on the control when the bar lets it be customized.
    BOOL CustomizePress(CXTPControl* pControl, CPoint point);

    BOOL m_bImeComposing = FALSE;
};
