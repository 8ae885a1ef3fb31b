#pragma once
// The customize sheet: a modeless property sheet run by its own modal loop.
// While it runs the command bars are in customize mode, thread mouse and
// keyboard filters keep the rest of the frame still while its bars stay
// editable, and a right click on a control opens the sheet's context menu
// (reset, delete, name, button image and style). It always holds the
// Toolbars page first and the Commands page second.
#include "CPropertySheet.h"

class CXTPCommandBars;
class CXTPControl;
class CXTPControlEdit;
class CXTPCustomizeCommandsPage;
class CXTPCustomizeToolbarsPage;
class CXTPImageManager;
class CXTPPopupBar;

#define XTP_IDS_CUSTOMIZE 9312
#define XTP_IDS_CUSTOMIZE_CLOSE 9307
#define XTP_IDR_CUSTOMIZEMENU 9336
#define XTP_ID_CUSTOMIZE_RESET 9315
#define XTP_ID_CUSTOMIZE_DELETE 9316
#define XTP_ID_CUSTOMIZE_NAME 9317
#define XTP_ID_CUSTOMIZE_COPYBUTTONIMAGE 9318
#define XTP_ID_CUSTOMIZE_PASTEBUTTONIMAGE 9319
#define XTP_ID_CUSTOMIZE_RESETBUTTONIMAGE 9320
#define XTP_ID_CUSTOMIZE_EDITBUTTONIMAGE 9321
#define XTP_ID_CUSTOMIZE_CHANGEBUTTONIMAGE 9322
#define XTP_ID_CUSTOMIZE_DEFAULTSTYLE 9323
#define XTP_ID_CUSTOMIZE_IMAGEANDTEXT 9324
#define XTP_ID_CUSTOMIZE_TEXTONLY 9325
#define XTP_ID_CUSTOMIZE_BEGINAGROUP 9326
// The stock button images: a strip of 16 x 16 images.
#define XTP_IDB_CUSTOMIZE_IMAGES 9322

class CXTPCustomizeSheet : public CPropertySheet {
    DECLARE_DYNAMIC(CXTPCustomizeSheet)
public:
    explicit CXTPCustomizeSheet(CXTPCommandBars* pCommandBars, UINT iSelectPage = 0);
    ~CXTPCustomizeSheet() override;

    // The page runs from the resource manager's template when it has one.
    void AddPage(CPropertyPage* pPage);
    // The sheet's modal result, or IDCANCEL (2) at once while another
    // customize sheet runs in the process.
    INT_PTR DoModal() override;
    // Opens the context menu of the customize selection at the screen point.
    void ContextMenu(CPoint ptScreen);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CXTPCommandBars* GetCommandBars() const { return m_pCommandBars; }
    CXTPCustomizeToolbarsPage* GetToolbarsPage() const { return m_pToolbarsPage; }
    CXTPCustomizeCommandsPage* GetCommandsPage() const { return m_pCommandsPage; }
    CXTPImageManager* GetStockImageManager() const { return m_pImageManager; }
    CXTPPopupBar* GetContextPopup() const { return m_pContextMenu; }
    // The sheet that runs in the process; null when none.
    static CXTPCustomizeSheet* GetRunningSheet();

protected:
    BOOL OnInitDialog() override;

    afx_msg LRESULT OnControlNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPopupOpening(WPARAM wParam, LPARAM lParam);
    afx_msg void OnReset();
    afx_msg void OnUpdateReset(CCmdUI* pCmdUI);
    afx_msg void OnDelete();
    afx_msg void OnUpdateName(CCmdUI* pCmdUI);
    afx_msg void OnCopyImage();
    afx_msg void OnUpdateCopyImage(CCmdUI* pCmdUI);
    afx_msg void OnPasteImage();
    afx_msg void OnUpdatePasteImage(CCmdUI* pCmdUI);
    afx_msg void OnResetImage();
    afx_msg void OnUpdateResetImage(CCmdUI* pCmdUI);
    afx_msg void OnEditImage();
    afx_msg void OnUpdateImageCommand(CCmdUI* pCmdUI);
    afx_msg void OnStyle(UINT nID);
    afx_msg void OnUpdateStyle(CCmdUI* pCmdUI);
    afx_msg void OnBeginGroup();
    afx_msg void OnUpdateBeginGroup(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    struct HookRecord {
        CXTPCustomizeSheet* pSheet = nullptr;
        HHOOK hMouseHook = nullptr;
        HHOOK hKeyboardHook = nullptr;
    };

    void BuildContextMenu();
    // The customize selection and its bar laid out again.
    CXTPControl* GetSelection() const;
    void LayoutSelection() const;
    void ApplyStockImage(CXTPControl* pStockButton);
    // Filters of the thread's mouse and keyboard while the sheet runs.
    static LRESULT CALLBACK MouseFilter(int nCode, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK KeyboardFilter(int nCode, WPARAM wParam, LPARAM lParam);
    BOOL IsMouseMessageAllowed(UINT nMessage, const MOUSEHOOKSTRUCT* pHook) const;
    BOOL IsKeyAllowed() const;

    CXTPCustomizeToolbarsPage* m_pToolbarsPage;
    CXTPCustomizeCommandsPage* m_pCommandsPage;
    CWnd* m_pSite;
    CXTPCommandBars* m_pCommandBars;
    CXTPPopupBar* m_pContextMenu = nullptr;
    CXTPImageManager* m_pImageManager;
    CXTPControlEdit* m_pNameEdit = nullptr;
    HookRecord m_hookRecord;

    static HookRecord* s_pHookRecord;
};
