#pragma once
// The owner of every command bar of a frame: the menu bar, the toolbars, the
// four dock bars and the services they share (options, paint and image
// managers, tooltip context, shortcut manager, customize drop source). The
// frame routes its pre-translated messages and its own window messages here.
// Keys and mnemonics live in CXTPCommandBarsKeys.cpp, frame messages in
// CXTPCommandBarsFrame.cpp, docking in CXTPCommandBarsDocking.cpp,
// customizing and hidden commands in CXTPCommandBarsCustomize.cpp.
// Reference counted: owned parts are released.
#include "Framework.h"
#include "CArray.h"
#include "CXTPCommandBar.h"

class CXTPCommandBarsOptions;
class CXTPControl;
class CXTPDockState;
class CXTPBarStateInfo;
class CXTPPropExchange;
struct CXTPBarsExchangeParams;
class CXTPCustomizeDropSource;
class CXTPDockBar;
class CXTPImageManager;
class CXTPMenuBar;
class CXTPMouseTracker;
class CXTPPopupBar;
class CXTPPaintManager;
class CXTPShortcutManager;
class CXTPToolBar;
class CXTPToolTipContext;

// Notices the command bars send to the frame.
#define WM_CMDBARS_VISIBILITYCHANGED 0x2855
#define WM_CMDBARS_SELCHANGED 0x2857
#define WM_CMDBARS_CONTEXTMENU 0x285C
#define WM_CMDBARS_CREATECONTROL 0x285E
#define WM_CMDBARS_CONTROLCREATED 0x285F
#define WM_CMDBARS_CREATECOMMANDBAR 0x2861
#define WM_CMDBARS_CONTROLNOTIFY 0x2862

// Command ids of the bars' own entries.
#define XTP_ID_CUSTOMIZE 35001
#define XTP_ID_TOOLBARLIST 59392
// The child id of a rebar in the frame.
#define XTP_ID_REBAR 59396
// Dock bar window ids, top, bottom, left, right.
#define XTP_ID_DOCKBAR_TOP 59419
#define XTP_ID_DOCKBAR_LEFT 59420
#define XTP_ID_DOCKBAR_RIGHT 59421
#define XTP_ID_DOCKBAR_BOTTOM 59422

// The record of WM_CMDBARS_CREATECOMMANDBAR: the frame may hand in a bar of
// its own (pCommandBar) for the one about to be made.
struct XTP_COMMANDBARS_CREATEBAR {
    CXTPCommandBar* pCommandBar;
    BOOL bCustomBar;
    BOOL bPopup;
    BOOL bToolBar;
    BOOL bFloating;
    LPCTSTR lpcstrCaption;
    UINT nID;
};

typedef CArray<CXTPCommandBar*, CXTPCommandBar*> CXTPCommandBarArray;

class CXTPCommandBars : public CCmdTarget {
    DECLARE_DYNCREATE(CXTPCommandBars)
public:
    CXTPCommandBars();
    ~CXTPCommandBars() override;

    // Virtual operations, in slot order.
    // In the hidden set and not in the used set of the options.
    virtual BOOL IsHiddenCommand(UINT nCommand) const;
    virtual BOOL IsControlHidden(CXTPControl* pControl) const;
    virtual UINT GetActiveMenuId() const;
    // A right click on a bar at the screen point: the frame hears of it;
    // nothing in customize mode (answers the mode).
    virtual int ContextMenu(CXTPCommandBar* pBar, CPoint point);
    // A popup with a check entry per toolbar and the customize entry; the
    // caller holds the one reference.
    virtual CXTPPopupBar* CreateToolbarsContextMenu();
    // The overflow popup of pBar: copies of the controls its layout hid for lack of room.
    virtual void FillOverflowHiddenControls(CXTPToolBar* pBar, CXTPPopupBar* pPopup);
    // The overflow popup's "Add or Remove Buttons": an entry per bar with its
    // list of buttons, and the customize entry.
    virtual void FillOverflowCustomize(CXTPToolBar* pBar, CXTPPopupBar* pPopup);
    virtual void OnBarAdded(CXTPCommandBar* pBar);
    virtual void OnBarRemoved(CXTPCommandBar* pBar);
    // A non-zero result goes through unchanged; else cues may hide (answers 0).
    virtual LRESULT OnIdleKeyboardCues(WPARAM wParam, LRESULT lResult);
    virtual CXTPToolBar* AddCustomBar(LPCTSTR lpszTitle, UINT nBarID, BOOL bTearOffBar = FALSE);
    // The layout: the listed bars under the section "CommandBars"; FALSE
    // when an archive or OLE error ends the exchange.
    virtual BOOL SaveCommandBarList(CXTPPropExchange* pPX, CXTPCommandBarList* pCommandBarList);
    // Loaded bars are appended to the list (holding a reference each) even
    // when a later one fails.
    virtual BOOL LoadCommandBarList(CXTPPropExchange* pPX, CXTPCommandBarList* pCommandBarList);
    // The bars of the layout, with every popup bar their controls open; each
    // holds a reference for the list.
    virtual void CollectBarsToSave(CXTPCommandBarList* pCommandBarList, CXTPBarsExchangeParams* pParam);
    // The loaded toolbars replace the contents of the bars of the same id or
    // join the bars; popups go with the controls that open them.
    virtual void RestoreLoadedBars(CXTPCommandBarList* pCommandBarList, BOOL bSilent);

    // Bar state under the profile section prefix: the dock state of every
    // bar, the dock rows, the status bar's visibility and, when the frame
    // customizes, the layout of the bars (of the changed bars only, or all).
    void SaveBarState(LPCTSTR lpszProfileName, BOOL bOnlyCustomized = TRUE);
    // Without bSilent the user is asked before a customized toolbar whose
    // program defaults changed keeps the customized contents. Damaged state
    // loads what makes sense and never throws.
    void LoadBarState(LPCTSTR lpszProfileName, BOOL bSilent = FALSE);
    void GetDockState(CXTPDockState& state);
    void SetDockState(CXTPDockState& state);
    void SaveDockBarRows(LPCTSTR lpszProfileName);
    void LoadDockBarRows(LPCTSTR lpszProfileName);
    // Where a layout too long for the profile goes: the layout file name
    // when set, else a file named after the prefix in the user's
    // application-data folder (or beside the program).
    void GetLayoutFilePath(CString& strPath, LPCTSTR lpszProfileName) const;
    void SetLayoutFileName(LPCTSTR lpszFileName) { m_strLayoutFileName = lpszFileName; }
    // Reads a layout stream; any failure leaves the bars as they are.
    void LoadCommandBarsLayout(CFile* pFile, CXTPBarsExchangeParams* pParam);

    // Creation and frame binding.
    void AttachFrame(CWnd* pFrame);
    CWnd* GetSite() const { return m_pFrame; }
    // The four dock bars, as children of the frame; a failure throws the
    // framework's resource exception.
    void EnableDocking();
    CXTPToolBar* AddToolBar(LPCTSTR lpszTitle, int barPosition = xtpBarTop,
                            CRuntimeClass* pToolbarClass = nullptr);
    CXTPCommandBar* GetMenuBar() const { return m_pMenuBar; }
    // The menu bar "lpszTitle" from the menu resource nIDMenu, at the top;
    // it takes the frame's own menu away. Null when it can't be made.
    CXTPMenuBar* SetMenu(LPCTSTR lpszTitle, UINT nIDMenu);
    // The bar that plays the menu bar: mnemonics look there first.
    void SetMenuBar(CXTPCommandBar* pMenuBar) { m_pMenuBar = pMenuBar; }

    CXTPCommandBar* GetAt(int nIndex) const;
    int GetCount() const { return static_cast<int>(m_arrBars.GetSize()); }
    int IndexOf(CXTPCommandBar* pBar) const;
    CXTPCommandBar* FindCommandBar(UINT nBarID) const;
    CXTPDockBar* GetDockBar(int nPosition) const;

    // Docking: the dock bar within 20 pixels of the screen point, the
    // preferred one tested first.
    CXTPDockBar* FindDockBarAt(CPoint point, CXTPDockBar* pPreferred = nullptr) const;
    BOOL DockCommandBar(CXTPToolBar* pBar, LPCRECT lpRect, CXTPDockBar* pDockBar);
    BOOL DockCommandBar(CXTPToolBar* pBar, int nDockBar);
    BOOL FloatCommandBar(CXTPToolBar* pBar);
    void RemoveCommandBar(CXTPCommandBar* pBar);
    void ToggleVisible(int nIndex);
    void RedrawCommandBars();

    // Frame layout; ignored while the layout is locked.
    void RecalcFrameLayout(BOOL bDelay = FALSE);
    void FlushFrameLayout();
    void LockLayout() { ++m_nLockLayout; }
    void UnlockLayout() { --m_nLockLayout; }
    BOOL IsLayoutLocked() const { return m_nLockLayout > 0; }
    void UpdateAllBars();

    // Keyboard cues and activation.
    void SetKeyboardCuesVisible(BOOL bShow);
    BOOL IsKeyboardCuesVisible() const { return m_bKeyboardCuesVisible; }
    // The options' cue mode: in hide mode cues stay hidden until the keyboard is used.
    void SetKeyboardCuesState(BOOL bHideMode, BOOL bVisible);
    BOOL IsKeyboardCuesHideMode() const { return m_bHideKeyboardCues; }
    BOOL ActivateBarByKeyboard(CXTPCommandBar* pBar, int nDirection);
    // Alt+letter: selects (and, when alone, executes) the control of that mnemonic.
    BOOL HandleMnemonic(UINT nChar);
    // Set: Alt+Shift+letter is no mnemonic.
    void SetIgnoreShiftMenuKey(BOOL bIgnore) { m_bIgnoreShiftMenuKey = bIgnore; }
    CXTPMouseTracker* GetMouseTracker();
    void CloseAllMenus();
    BOOL IsLayoutRTL() const;
    void SetLayoutRTLPopups(BOOL bRTL) { m_bRightToLeft = bRTL; }

    // Shows pPopup at the screen point and runs a message loop until it
    // closes; flags as the platform's TrackPopupMenu (TPM_RETURNCMD: the
    // chosen command is answered and not sent). Works for popups without
    // command bars too. 0 when the popup can't be shown.
    static int TrackPopupMenu(CXTPPopupBar* pPopup, UINT nFlags, int x, int y, CWnd* pWndCommand = nullptr,
                              LPCRECT lpExclude = nullptr, CWnd* pWndOwner = nullptr);

    // The frame's routes.
    BOOL PreTranslateFrameMessage(MSG* pMsg);
    BOOL OnFrameWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    void OnSetPreviewMode(BOOL bPreview);

    // Customizing.
    void SetCustomizeMode(BOOL bMode);
    void SetCustomizeModeFromSheet(BOOL bMode);
    BOOL IsCustomizeMode() const { return m_bCustomizeMode; }
    BOOL IsQuickCustomizeMode() const { return m_bQuickCustomizeMode; }
    BOOL IsCustomizeAvail() const { return m_bCustomizeAvail; }
    void SetCustomizeSelection(CXTPControl* pControl);
    CXTPControl* GetCustomizeSelection() const { return m_pCustomizeSelected; }
    CXTPCustomizeDropSource* GetDropSource() const { return m_pDropSource; }

    // Hidden and used commands of personalized menus.
    void HideCommands(const UINT* pCommands, int nCount);
    void HideCommand(UINT nCommand);
    void SetCommandUsed(UINT nCommand);
    void ResetUsedCommands();

    // The options under "<section>-Options" of the application's key.
    void SaveOptions(LPCTSTR lpszSection);
    void LoadOptions(LPCTSTR lpszSection);

    // Services.
    CXTPCommandBarsOptions* GetCommandBarsOptions() const { return m_pOptions; }
    CXTPPaintManager* GetPaintManager() const;
    void SetPaintManager(CXTPPaintManager* pPaintManager);
    CXTPImageManager* GetImageManager() const;
    void SetImageManager(CXTPImageManager* pImageManager);
    CXTPShortcutManager* GetShortcutManager() const { return m_pShortcutManager; }
    CXTPToolTipContext* GetToolTipContext() const { return m_pToolTipContext; }

private:
    // The control whose mnemonic is nChar, from pBar on; bAmbiguous when
    // another control has it too.
    CXTPControl* FindMnemonicControl(UINT nChar, CXTPCommandBar* pBar, BOOL& bAmbiguous) const;
    CXTPCommandBar* GetTrackingBar();
    // Dispatches the thread's messages while pBar tracks; a WM_QUIT ends the
    // tracking and goes back to the queue.
    static void PumpWhileTracking(CXTPCommandBar* pBar);
    void AppendBar(CXTPCommandBar* pBar);
    // Bar state of one bar: read from it, and applied to it.
    void GetBarInfo(CXTPCommandBar* pBar, CXTPBarStateInfo* pInfo) const;
    void SetBarInfo(CXTPCommandBar* pBar, const CXTPBarStateInfo* pInfo);
    // The layout, the dock state and the rows; may throw on damaged state.
    void LoadStoredBarState(LPCTSTR lpszProfileName, BOOL bSilent);
    // The layout's bytes to the profile or, when long, to the layout file.
    void WriteLayout(LPCTSTR lpszProfileName, const BYTE* pData, UINT nBytes);
    void ExchangeOptions(LPCTSTR lpszSection, BOOL bLoading);

    BOOL m_bIgnoreShiftMenuKey = FALSE;
    CXTPCustomizeDropSource* m_pDropSource = nullptr;
    CXTPPaintManager* m_pPaintManager = nullptr;
    CXTPImageManager* m_pImageManager = nullptr;
    CXTPControl* m_pCustomizeSelected = nullptr;
    BOOL m_bCustomizeMode = FALSE;
    BOOL m_bCustomizeAvail = FALSE;
    BOOL m_bQuickCustomizeMode = FALSE;
    CXTPCommandBarsOptions* m_pOptions = nullptr;
    CXTPCommandBarArray m_arrBars;
    CXTPDockBar* m_pDocks[4] = {};
    CWnd* m_pFrame = nullptr;
    CXTPCommandBar* m_pMenuBar = nullptr;
    CXTPToolTipContext* m_pToolTipContext = nullptr;
    CXTPMouseTracker* m_pMouseTracker = nullptr;
    BOOL m_bKeyboardCuesVisible = TRUE;
    CXTPShortcutManager* m_pShortcutManager = nullptr;
    int m_nLockLayout = 0;
    BOOL m_bHideKeyboardCues = FALSE;
    BOOL m_bRightToLeft = FALSE;
    CString m_strLayoutFileName;
    UINT m_nIDMenu = 0;   // the menu resource the menu bar was loaded from
};
