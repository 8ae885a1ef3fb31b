// The application object the bars fall back to for the main window and the
// recent-file list.
#include "Framework.h"

CWinApp theApp(L"SpecialTests");
