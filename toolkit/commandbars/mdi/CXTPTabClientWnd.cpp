#include "CXTPTabClientWnd.h"

IMPLEMENT_DYNCREATE(CXTPTabClientWnd, CWnd)
