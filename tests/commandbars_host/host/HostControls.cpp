/*
 * Host button and popup controls that log each hover by caption before the toolkit's own hover
 * handling; the button can also be posed hot or pressed.
 */
#include "HostControls.h"

#include "HostChannel.h"
#include "HostLog.h"

IMPLEMENT_DYNCREATE(HostButton, CXTPControlButton)
IMPLEMENT_DYNCREATE(HostPopup, CXTPControlPopup)

namespace {

void LogHover(const CXTPControl& control)
{
    HostLog::Instance().Write({{"event", "hover"}, {"caption", hostchannel::Utf8(control.GetCaption().GetString())}});
}

} // namespace

void HostButton::OnMouseHover()
{
    LogHover(*this);
    CXTPControlButton::OnMouseHover();
}

void HostButton::Pose(int nSelected, int nPressed)
{
    // Sets the drawn state directly, bypassing the bar's selection.
    m_bSelected = nSelected;
    SetPressed(nPressed);
}

void HostPopup::OnMouseHover()
{
    LogHover(*this);
    CXTPControlPopup::OnMouseHover();
}
