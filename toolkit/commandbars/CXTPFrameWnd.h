#pragma once
// A single-document frame with command bars.
#include "CXTPFrameWndBase.h"

class CXTPFrameWnd : public CXTPFrameWndBase<CFrameWnd> {
    DECLARE_DYNCREATE(CXTPFrameWnd)
};
