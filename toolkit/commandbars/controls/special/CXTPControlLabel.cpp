#include "CXTPControlLabel.h"

IMPLEMENT_DYNCREATE(CXTPControlLabel, CXTPControl)

CXTPControlLabel::CXTPControlLabel()
{
    SetType(xtpControlLabel);
    SetFlags(xtpFlagSkipFocus | xtpFlagNoMovable);
}
