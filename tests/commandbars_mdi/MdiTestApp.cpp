// The application object: the MDI children find their frame and the
// document templates through it.
#include "Framework.h"

CWinApp theApp(L"MdiTests");
