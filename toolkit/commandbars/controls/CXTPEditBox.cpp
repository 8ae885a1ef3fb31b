#include "CXTPEditBox.h"

#include "CXTPControl.h"

void CXTPEditBox::PrepareContextMenu()
{
    GetBoxControl()->SetFocused(TRUE);
}
