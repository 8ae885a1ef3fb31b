/*
 * Registers the single-document command-bar frame for dynamic creation.
 */
#include "CXTPFrameWnd.h"

IMPLEMENT_DYNCREATE(CXTPFrameWnd, CFrameWnd)
