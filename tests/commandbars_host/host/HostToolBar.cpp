/*
 * Logs each control selection change with the control's index and state, and each left double
 * click the toolbar receives, to the host log under the bar's title, then hands both on to
 * CXTPToolBar unchanged.
 */
#include "HostToolBar.h"

#include "CXTPControl.h"
#include "HostChannel.h"
#include "HostLog.h"

IMPLEMENT_DYNCREATE(HostToolBar, CXTPToolBar)

void HostToolBar::OnControlSelected(int bSelected, CXTPControl* pControl)
{
    // A null control is still passed on to the base class but writes no log entry.
    if (pControl)
        HostLog::Instance().Write({{"event", "selected"}, {"bar", hostchannel::Utf8(GetTitle().GetString())},
                                   {"index", pControl->GetIndex()}, {"state", bSelected}});
    CXTPToolBar::OnControlSelected(bSelected, pControl);
}

BOOL HostToolBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_LBUTTONDBLCLK)
        HostLog::Instance().Write({{"event", "WM_LBUTTONDBLCLK"}, {"bar", hostchannel::Utf8(GetTitle().GetString())}});
    return CXTPToolBar::OnWndMsg(message, wParam, lParam, pResult);
}
