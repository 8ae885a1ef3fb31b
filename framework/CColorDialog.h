#pragma once
// The system's colour chooser, opened with a colour and giving back the one chosen.
#include "CDialog.h"

#include <commdlg.h>

class CColorDialog : public CDialog
{
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);

    // IDOK when a colour was chosen, IDCANCEL otherwise.
    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }

    CHOOSECOLORW m_cc{};

private:
    // The sixteen custom colours the chooser keeps while the program runs.
    static COLORREF s_customColors[16];
};
