#pragma once
// A toolbar of the host: it writes its selection changes and the double
// clicks it receives to the host log under its title.
#include "CXTPToolBar.h"

class HostToolBar : public CXTPToolBar {
    DECLARE_DYNCREATE(HostToolBar)
public:
    void OnControlSelected(int bSelected, CXTPControl* pControl) override;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
