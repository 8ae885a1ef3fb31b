#pragma once
// The wizard's toolbar until the real command bars take over: a native toolbar window.
#include "Framework.h"
#include <map>

class CXTPImageManager;
class CXTPImageManagerIcon;

class PlainToolBar : public CWnd {
public:
    BOOL CreateBar(CWnd* pFrame, LPCTSTR lpszTitle, UINT nID);
    // Loads the buttons of a toolbar resource (bitmap and button list of the same id).
    BOOL LoadToolBar(UINT nIDResource, BOOL bLoadIcons = TRUE);
    void SetBarFlags(DWORD dwFlags) { m_dwFlags = dwFlags; }
    DWORD GetBarFlags() const { return m_dwFlags; }
    const CString& GetTitle() const { return m_strTitle; }
    // Where the buttons take their images from, when it holds one for their command.
    void SetImageManager(CXTPImageManager* pImageManager) { m_pImageManager = pImageManager; }
    void HideCommand(UINT nCommand);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    CString m_strTitle;
    DWORD m_dwFlags = 0;
    // Puts the image manager's images of the buttons' commands into the button pictures.
    void TakeManagerImages();

    HIMAGELIST m_hImages = nullptr;
    CXTPImageManager* m_pImageManager = nullptr;
    std::map<UINT, const CXTPImageManagerIcon*> m_taken;   // the manager's image each command shows
};
