#pragma once
// The button editor's picture at its real size, framed like a button.
#include "CStatic.h"

class CXTPImageEditorDialog;

class CXTPImageEditorPreview : public CStatic
{
    DECLARE_DYNAMIC(CXTPImageEditorPreview)
public:
    CXTPImageEditorPreview() = default;

    BOOL Init(CXTPImageEditorDialog* pDialog, UINT nID, int cxPicture, int cyPicture);
    // Where the picture shows in the client area rc.
    CRect PictureRect(const CRect& rc) const;
    void DrawPreview(CDC* pDC, const CRect& rc) const;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CXTPImageEditorDialog* m_pDialog = nullptr;
    int m_cxPicture = 16;
    int m_cyPicture = 16;
};
