// The application object the status bar's frame belongs to.
#include "Framework.h"

CWinApp theApp(L"StatusBarTests");
