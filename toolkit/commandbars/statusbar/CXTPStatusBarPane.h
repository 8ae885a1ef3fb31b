#pragma once
// One pane of the status bar: its command id, text, SBPS_ style, width,
// colours, icon, tooltip, font and the child window placed over it. The bar
// owns one reference of each pane and sets its index and native part number
// when it lays the panes out.
#include "Framework.h"

class CXTPImageManagerIcon;
class CXTPStatusBar;

// Pane styles; the low 16 bits go to the native control with the text.
#ifndef SBPS_NORMAL
#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS 0x0100
#define SBPS_POPOUT 0x0200
#define SBPS_OWNERDRAW 0x1000
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000
#endif

class CXTPStatusBarPane : public CCmdTarget {
    DECLARE_DYNAMIC(CXTPStatusBarPane)
    friend class CXTPStatusBar;
public:
    CXTPStatusBarPane();
    ~CXTPStatusBarPane() override;

    // The pane's own font when it has one, else the bar's.
    virtual CFont* GetTextFont();
    // The icon of the icon id from the bar's image manager; none for -1.
    virtual CXTPImageManagerIcon* GetImage();
    virtual void Draw(CDC* pDC, CRect rc);

    // Width := the text's extent in the pane's font, and the icon's width.
    void BestFit();

    UINT GetID() const { return m_nID; }
    UINT GetStyle() const { return m_nStyle; }
    CString GetText() const { return m_strText; }
    BOOL IsVisible() const { return m_bVisible; }
    COLORREF GetTextColor() const { return m_clrText; }
    COLORREF GetBackgroundColor() const { return m_clrBackground; }
    CString GetTooltip() const { return m_strToolTip; }
    int GetTextAlignment() const { return m_nTextAlignment; }
    CXTPStatusBar* GetStatusBar() const { return m_pStatusBar; }
    int GetWidth() const { return m_nWidth; }
    int GetIndex() const { return m_nIndex; }
    // The native part of a visible pane; -1 for a hidden one.
    int GetPart() const { return m_nPart; }
    int GetIconId() const { return m_nIconId; }
    CWnd* GetChildWindow() const { return m_pChild; }

    // Each setter that changes the layout or the look has the bar redone.
    void SetVisible(BOOL bVisible);
    void SetWidth(int nWidth);
    // -1: the paint manager's text colour; no background.
    void SetTextColor(COLORREF clrText);
    void SetBackgroundColor(COLORREF clrBackground);
    void SetTextAlignment(int nAlignment);
    void SetTooltip(LPCTSTR lpszTooltip) { m_strToolTip = lpszTooltip; }
    void SetIconId(int nIconId);
    void SetTextFont(const LOGFONT* pLogFont);
    // The window goes over the pane; with bDelete the pane deletes its object.
    void SetChildWindow(CWnd* pChild, BOOL bDelete = FALSE);

private:
    void Redraw() const;

    UINT m_nID = 0;
    int m_nWidth = 0;
    UINT m_nStyle = 0;
    UINT m_nFlags = 0;   // bit 0: the text must still go to the native control
    CString m_strText;
    BOOL m_bVisible = TRUE;
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrBackground = static_cast<COLORREF>(-1);
    CString m_strToolTip;
    CWnd* m_pChild = nullptr;
    BOOL m_bDeleteChild = FALSE;
    int m_nTextAlignment = 0;
    CXTPStatusBar* m_pStatusBar = nullptr;
    int m_nIndex = -1;
    int m_nPart = -1;
    CFont m_font;
    int m_nIconId = -1;
};
