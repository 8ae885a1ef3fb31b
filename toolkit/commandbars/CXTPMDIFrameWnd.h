#pragma once
// An MDI frame with command bars.
#include "CXTPFrameWndBase.h"

class CXTPMDIFrameWnd : public CXTPFrameWndBase<CMDIFrameWnd> {
    DECLARE_DYNCREATE(CXTPMDIFrameWnd)
};
