#pragma once
// The MDI client that shows its children as tab groups. Only what the
// workspace-actions list asks of it is here so far: which of the tab-group
// commands it can carry out now.
#include "Framework.h"

// The tab-group commands: move to the previous or next group, new horizontal
// or vertical group.
#define XTP_ID_WORKSPACE_MOVEPREVIOUS 9420
#define XTP_ID_WORKSPACE_MOVENEXT 9421
#define XTP_ID_WORKSPACE_NEWHORIZONTAL 9422
#define XTP_ID_WORKSPACE_NEWVERTICAL 9423

class CXTPTabClientWnd : public CWnd {
    DECLARE_DYNCREATE(CXTPTabClientWnd)
public:
    CXTPTabClientWnd() = default;

    // Whether the tab-group command can run for the active child.
    virtual BOOL IsWorkspaceCommandEnabled(UINT /*nID*/) const { return FALSE; }
};
