// The application whose profile the bar state goes to.
#include "Framework.h"

CWinApp theApp(L"CommandBarsStateTests");
