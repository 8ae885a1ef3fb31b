/*
 * Creates label controls typed as labels, flagged skip-focus and not movable.
 */
#include "CXTPControlLabel.h"

IMPLEMENT_XTP_COMMANDBAR(CXTPControlLabel, CXTPControl)

CXTPControlLabel::CXTPControlLabel()
{
    SetType(xtpControlLabel);
    SetFlags(xtpFlagSkipFocus | xtpFlagNoMovable);
}
