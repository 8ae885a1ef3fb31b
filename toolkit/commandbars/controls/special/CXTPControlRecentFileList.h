#pragma once
// The recent-file list: in place of itself, one numbered entry per file of
// the application's list; greyed in place of an empty list.
#include "CXTPControlButton.h"

class CRecentFileList;

class CXTPControlRecentFileList : public CXTPControlButton {
    DECLARE_DYNCREATE(CXTPControlRecentFileList)
public:
    void OnCalcDynamicSize(DWORD dwMode) override;
    BOOL IsDropAllowed(CXTPCommandBar* pCommandBar, CPoint point, DWORD& dropEffect) override;

    virtual CRecentFileList* GetRecentFileList();
    virtual int GetFirstRecentFileId() { return 0xE110; }
};
