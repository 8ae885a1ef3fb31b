#pragma once
// A static of a customize page drawn as the caption of a group: its text, then
// an etched line to the far edge, in the colours of a group box.
#include "CStatic.h"
#include "CXTPWinThemeWrapper.h"

class CXTPCustomizeGroupCaption : public CStatic {
    DECLARE_DYNAMIC(CXTPCustomizeGroupCaption)
public:
    CXTPCustomizeGroupCaption() = default;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CXTPWinThemeWrapper m_themeButton;
};
