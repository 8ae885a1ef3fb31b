/*
 * Implements the command-bar frame base for the two framework frames it is instantiated with
 * below. Key messages reach the frame's translation only when no command bar edit holds the focus,
 * window messages go to the command bars before the frame's own handling, and control
 * notifications are routed through the command map as WM_NOTIFY.
 */
#include "CXTPFrameWndBase.h"

#include "CXTPCommandBars.h"
#include "CXTPEdit.h"
#include "CXTPShortcutManager.h"

template <class TBase>
CXTPFrameWndBase<TBase>::~CXTPFrameWndBase()
{
    if (m_pCommandBars != nullptr)
        m_pCommandBars->InternalRelease();
}

template <class TBase>
BOOL CXTPFrameWndBase<TBase>::PreTranslateMessage(MSG* pMsg)
{
    // While a command bar edit has the focus, keys other than Tab, Enter and Escape skip all
    // translation, so accelerators do not swallow typed characters.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && pMsg->wParam != VK_TAB
        && pMsg->wParam != VK_RETURN && pMsg->wParam != VK_ESCAPE
        && DYNAMIC_DOWNCAST(CXTPEdit, CWnd::GetFocus()) != nullptr)
        return FALSE;
    if (TBase::PreTranslateMessage(pMsg))
        return TRUE;
    return m_pCommandBars != nullptr && m_pCommandBars->PreTranslateFrameMessage(pMsg);
}

template <class TBase>
BOOL CXTPFrameWndBase<TBase>::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (m_pCommandBars != nullptr && m_pCommandBars->OnFrameWndMsg(message, wParam, lParam, pResult))
        return TRUE;
    // A control notification is routed through OnCmdMsg with the control id and the code's low
    // word, as WM_NOTIFY; when no handler takes it the message is reported unhandled rather than
    // passed to the base frame.
    if (message == WM_CMDBARS_CONTROLNOTIFY) {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        if (pNMHDR == nullptr)
            return FALSE;
        LRESULT lResult = 0;
        AFX_NOTIFY notify{&lResult, pNMHDR};
        if (!this->OnCmdMsg(static_cast<UINT>(pNMHDR->idFrom), MAKELONG(LOWORD(pNMHDR->code), WM_NOTIFY), &notify, nullptr))
            return FALSE;
        if (pResult != nullptr)
            *pResult = lResult;
        return TRUE;
    }
    return TBase::OnWndMsg(message, wParam, lParam, pResult);
}

template <class TBase>
BOOL CXTPFrameWndBase<TBase>::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!TBase::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // Only the shortcut manager's table translates keys when it keeps one.
    if (m_pCommandBars != nullptr && m_pCommandBars->GetShortcutManager()->GetAcceleratorTable() != nullptr)
        this->m_hAccelTable = nullptr;
    return TRUE;
}

template <class TBase>
void CXTPFrameWndBase<TBase>::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    if (m_pCommandBars != nullptr)
        m_pCommandBars->OnSetPreviewMode(bPreview);
    TBase::OnSetPreviewMode(bPreview, pState);
}

// Explicit instantiations for the two frame types, matching the extern declarations in the header.
template class CXTPFrameWndBase<CFrameWnd>;
template class CXTPFrameWndBase<CMDIFrameWnd>;
