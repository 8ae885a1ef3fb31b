#pragma once
// What the popup tests share: a visible frame that records the commands and
// notices of the bars, command bars attached to it, and a popup bar whose
// placement inputs the test sets directly.
#include "CXTPCommandBars.h"
#include "CXTPCommandBarsOptions.h"
#include "CXTPControl.h"
#include "CXTPControlButton.h"
#include "CXTPControlPopup.h"
#include "CXTPControls.h"
#include "CXTPPopupBar.h"
#include "MessagePump.h"

#include <vector>

class RecordingFrame : public CFrameWnd {
public:
    std::vector<UINT> m_commands;
    std::vector<UINT> m_notices;   // the ids of WM_CMDBARS_CONTROLNOTIFY
    int m_nOpened = 0;
    BOOL m_bCustomize = FALSE;   // the frame handles the customize command
    int m_nClosed = 0;

    // Every command of the tests has a handler here: it is enabled and recorded.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nID == XTP_ID_CUSTOMIZE && m_bCustomize)
            return TRUE;
        if (nID < kFirstTestCommand || nID >= kLastTestCommand)
            return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI))
            static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
        else if (nCode == CN_COMMAND && !pHandlerInfo)
            m_commands.push_back(nID);
        return TRUE;
    }
    static constexpr UINT kFirstTestCommand = 100;
    static constexpr UINT kLastTestCommand = 10000;

protected:
    afx_msg LRESULT OnControlNotify(WPARAM wParam, LPARAM)
    {
        m_notices.push_back(static_cast<UINT>(wParam));
        return 0;
    }
    afx_msg LRESULT OnPopupOpening(WPARAM, LPARAM)
    {
        ++m_nOpened;
        return 0;
    }
    afx_msg LRESULT OnPopupClosed(WPARAM, LPARAM)
    {
        ++m_nClosed;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// A frame with command bars; both go at the end of a scope, every menu closed.
struct PopupScene {
    explicit PopupScene(BOOL bCustomize = FALSE)
    {
        pFrame->m_bCustomize = bCustomize;
        // The pointer, wherever an earlier program left it, stays off the scene:
        // a popup that appears under it gets a move that selects what lies there.
        ::SetCursorPos(1200, 1000);
        pFrame->Create(nullptr, L"Popup tests", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400));
        hWnd = pFrame->GetSafeHwnd();
        pCommandBars->AttachFrame(pFrame);
        pCommandBars->EnableDocking();
    }
    ~PopupScene()
    {
        pCommandBars->CloseAllMenus();
        pCommandBars->InternalRelease();
        if (::IsWindow(hWnd))
            pFrame->DestroyWindow();
    }
    // A popup of the scene's command bars holding buttons with the ids (0: a group starts).
    CXTPPopupBar* NewPopup(std::initializer_list<int> ids) const
    {
        CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(pCommandBars);
        BOOL bGroup = FALSE;
        for (int nId : ids) {
            if (nId == 0) {
                bGroup = TRUE;
                continue;
            }
            CXTPControl* pControl = pPopup->GetControls()->Add(xtpControlButton, nId);
            CString strCaption;
            strCaption.Format(L"Command %d", nId);
            pControl->SetCaption(strCaption);
            pControl->SetBeginGroup(bGroup);
            bGroup = FALSE;
        }
        return pPopup;
    }
    RecordingFrame* pFrame = new RecordingFrame;
    HWND hWnd = nullptr;
    CXTPCommandBars* pCommandBars = new CXTPCommandBars;
};

// A popup whose anchor, exclusion rectangle and direction the test sets.
class PlacedPopup : public CXTPPopupBar {
public:
    void Place(CPoint ptAnchor, CRect rcExclude, int nDirection)
    {
        m_ptPopup = ptAnchor;
        m_rcExclude = rcExclude;
        m_popupFlags = nDirection;
    }
    using CXTPPopupBar::LayoutScrolled;
};

// Replaces the work area of every placement for the scope of a test.
class FakeWorkArea {
public:
    explicit FakeWorkArea(CRect rcWork)
    {
        s_rcWork = rcWork;
        m_previous = CXTPPopupBar::s_pfnWorkArea;
        CXTPPopupBar::s_pfnWorkArea = [](const CRect&, CPoint) { return s_rcWork; };
    }
    ~FakeWorkArea() { CXTPPopupBar::s_pfnWorkArea = m_previous; }

private:
    static inline CRect s_rcWork;
    CRect (*m_previous)(const CRect&, CPoint) = nullptr;
};
