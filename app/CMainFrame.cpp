/*
 * The program's single top-level window. OnCreate records the program directory and the static
 * frame pointer, builds the status and command bars, and fails when the reader cannot initialise.
 * Menu commands go as messages to the registered main view. On the save thread, RunSave wraps step
 * three's windows and the frame's engine wrappers as the save driver's progress and step objects,
 * then keeps the first failure cause and a notice of lost characters for the view. SaveByTarget
 * writes every chosen folder either to a spreadsheet file, one writer per folder, or to the open
 * PST; m_writerMutex serialises opening and closing the PST and the stop flags across threads.
 */
#include "CMainFrame.h"

#include "AnsiCodePage.h"
#include "BannerDialog.h"
#include "CSpreadSheet.h"
#include "CUiThreadCall.h"
#include "CXTCaption.h"
#include "CXTPCommandBars.h"
#include "CXTPCommandBarsOptions.h"
#include "CXTPCustomizeCommandsPage.h"
#include "CXTPCustomizeKeyboardPage.h"
#include "CXTPCustomizeOptionsPage.h"
#include "CXTPCustomizeSheet.h"
#include "CXTPImageManager.h"
#include "CXTPPaintManager.h"
#include "CXTPShortcutManager.h"
#include "CXTPToolBar.h"
#include "PleaseWaitDialog.h"
#include "PstTemplateResource.h"
#include "SaveOptionsDialog.h"
#include "ProductInfo.h"
#include "SaveNotice.h"
#include "ServerEnumWaitDialog.h"
#include "WizardMessages.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CMainFrame, CXTPFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CXTPFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_COMMAND(ID_ADD_FILES, OnAddFiles)
    ON_COMMAND(ID_ADD_DOMINO_FILES, OnAddDominoFiles)
    ON_COMMAND(ID_EXPORT, OnExport)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_UPDATE_COMMAND_UI(ID_FILE_OPEN, OnUpdateFileOpen)
    ON_MESSAGE(WM_STOP_CURRENT, OnStopCurrent)
    ON_MESSAGE(WM_CONFIRM_STOP, OnConfirmStop)
    ON_COMMAND(ID_HELP_FILE, OnHelpFile)
    ON_COMMAND(ID_HELP, OnHelpFile)
    ON_COMMAND(ID_HELP_FINDER, OnHelpFile)
    ON_MESSAGE(WM_HELP, OnHelpMessage)
    ON_COMMAND(ID_HOME_PAGE, OnHomePage)
    ON_COMMAND(ID_CUSTOMIZE, OnCustomize)
END_MESSAGE_MAP()

CString CMainFrame::s_strProgramDirectory;
CMainFrame* CMainFrame::s_pFrame = nullptr;
bool CMainFrame::s_bStartRefused = false;

namespace {
const wchar_t kBarsSection[] = L"CommandBars";
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
}  // namespace

CMainFrame::CMainFrame() = default;

// Each dialog window is destroyed before its object is deleted; the PST is closed before the
// reader, and s_pFrame is cleared only when it still points to this frame.
CMainFrame::~CMainFrame()
{
    for (CDialog* pDialog : {static_cast<CDialog*>(m_pPleaseWaitDialog), static_cast<CDialog*>(m_pServerEnumWaitDialog)})
        if (pDialog != nullptr && pDialog->GetSafeHwnd() != nullptr)
            pDialog->DestroyWindow();
    delete m_pPleaseWaitDialog;
    delete m_pServerEnumWaitDialog;
    delete m_pBannerDialog;
    ClosePst();
    m_notesReader.Close();
    if (s_pFrame == this)
        s_pFrame = nullptr;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CXTPFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // The style is replaced, not extended, so the frame always opens maximised.
    cs.style = WS_OVERLAPPEDWINDOW | WS_MAXIMIZE;
    cs.lpszName = kProductCaption;
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CXTPFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    // Worker threads and the template extraction rely on these, so they are set
    // before any step that may end the creation early.
    wchar_t directory[MAX_PATH + 1] = {};
    ::GetCurrentDirectoryW(MAX_PATH, directory);
    s_strProgramDirectory = directory;
    if (s_strProgramDirectory.IsEmpty() || s_strProgramDirectory.Right(1) != L"\\")
        s_strProgramDirectory += L"\\";
    s_pFrame = this;
    m_hModule = ::GetModuleHandleW(nullptr);
    SetWindowText(kProductCaption);

    m_pBannerDialog = new BannerDialog;
    // The banner is shown only if its window was made; OnSize keeps it at the right edge.
    if (m_pBannerDialog->Create(IDD_BANNER, this))
        m_pBannerDialog->ShowWindow(SW_SHOW);

    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR)
        || !m_wndStatusBar.SetIndicators(kIndicators, 4))
        return -1;
    if (!CreateCommandBars())
        return -1;

    // Failing here leaves the bars built but the frame unmade; s_bStartRefused lets the caller
    // tell this failure from the others.
    if (!m_notesReader.Init()) {
        AfxMessageBox(L"Unable to locate Lotus notes, please install lotusnotes on this computer", MB_OK);
        // The frame is not made, so it never shows; the program ends.
        s_bStartRefused = true;
        return -1;
    }

    m_pPleaseWaitDialog = new PleaseWaitDialog;
    // The dialog object is kept even when Create fails and is deleted in the destructor; callers
    // check GetSafeHwnd before using it.
    if (m_pPleaseWaitDialog->Create(IDD_PLEASE_WAIT, this))
        m_pPleaseWaitDialog->m_pMainFrame = this;
    m_pServerEnumWaitDialog = new ServerEnumWaitDialog;
    if (m_pServerEnumWaitDialog->Create(IDD_SERVER_ENUM_WAIT, this))
        m_pServerEnumWaitDialog->m_pMainFrame = this;

    if (m_folderImages.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 1)) {
        // The eleven icons take image indices 0 to 10, and the bitmap's images follow from 11,
        // with RGB(255, 0, 255) as the mask colour.
        for (UINT id : {139u, 138u, 140u, 141u, 142u, 143u, 144u, 145u, 148u, 149u, 147u})
            m_folderImages.Add(AfxGetApp()->LoadIcon(id));
        if (m_folderBitmap.LoadBitmap(IDB_FOLDER_IMAGES))
            m_folderImages.Add(&m_folderBitmap, RGB(255, 0, 255));
    }
    return 0;
}

bool CMainFrame::CreateCommandBars()
{
    // A theme is set only if no global paint manager exists yet; SetTheme(3) after the toolbar is
    // loaded replaces it.
    if (CXTPPaintManager::GetGlobal() == nullptr)
        CXTPPaintManager::SetTheme(0);
    m_pCommandBars = static_cast<CXTPCommandBars*>(RUNTIME_CLASS(CXTPCommandBars)->CreateObject());
    if (m_pCommandBars == nullptr)
        return false;
    m_pCommandBars->AttachFrame(this);
    m_pCommandBars->EnableDocking();
    if (m_pCommandBars->SetMenu(L"Menu Bar", IDR_MAINFRAME) == nullptr)
        return false;
    CXTPToolBar* pToolBar = m_pCommandBars->AddToolBar(L"Standard");
    if (pToolBar == nullptr || !pToolBar->LoadToolBar(IDR_TOOLBAR_STANDARD))
        return false;
    // Each pair maps an icon resource to the command whose toolbar button shows it.
    const std::pair<UINT, UINT> icons[] = {
        {217, ID_ADD_FILES}, {220, ID_ADD_DOMINO_FILES}, {218, ID_EXPORT}, {219, ID_HELP_FILE}, {216, ID_HOME_PAGE}};
    for (auto [icon, command] : icons)
        m_pCommandBars->GetImageManager()->SetIconsFromResource(icon, command, 0, 0);
    pToolBar->SetShowTextBelowIcons(1);
    CXTPPaintManager::SetTheme(3);
    const UINT hidden[] = {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW};
    m_pCommandBars->HideCommands(hidden, 2);
    m_pCommandBars->GetCommandBarsOptions()->bAlwaysShowFullMenus = FALSE;
    // Saved options, layout and shortcuts are loaded after the defaults so they override them;
    // OnClose saves them under the same section name.
    m_pCommandBars->LoadOptions(kBarsSection);
    m_pCommandBars->LoadBarState(kBarsSection, FALSE);
    m_pCommandBars->GetShortcutManager()->LoadShortcuts(kBarsSection);
    return true;
}

void CMainFrame::OnCustomize()
{
    if (m_pCommandBars == nullptr)
        return;
    CXTPCustomizeSheet sheet(m_pCommandBars);
    // Keys for the commands of the program's menu.
    CXTPCustomizeKeyboardPage keyboard(&sheet);
    keyboard.AddCategories(IDR_MAINFRAME, FALSE);
    sheet.AddPage(&keyboard);
    // The commands in the order of the program's menu, then all of them, the
    // menus themselves and a new empty menu.
    CXTPCustomizeCommandsPage* pCommands = sheet.GetCommandsPage();
    pCommands->AddCategories(IDR_MAINFRAME, FALSE);
    pCommands->InsertAllCommandsCategory(XTP_IDS_ALLCOMMANDS);
    pCommands->InsertBuiltInMenus(IDR_MAINFRAME, XTP_IDS_BUILTINMENUS);
    pCommands->InsertNewMenuCategory(XTP_IDS_NEWMENU);
    CXTPCustomizeOptionsPage pageOptions(&sheet);
    sheet.AddPage(&pageOptions);
    sheet.DoModal();
}

void CMainFrame::OnSize(UINT nType, int cx, int cy)
{
    CXTPFrameWnd::OnSize(nType, cx, cy);
    // The banner is 180 wide against the right edge: for cx = 1280 it starts at x = 1100.
    if (m_pBannerDialog != nullptr && m_pBannerDialog->GetSafeHwnd() != nullptr)
        m_pBannerDialog->MoveWindow(cx - 180, 25, 180, 51);
}

void CMainFrame::OnClose()
{
    // While the please-wait dialog is visible a close request is ignored without asking.
    if (m_pPleaseWaitDialog != nullptr && m_pPleaseWaitDialog->GetSafeHwnd() != nullptr
        && m_pPleaseWaitDialog->IsWindowVisible())
        return;
    if (AfxMessageBox(L"Are you sure , You want to close the software?", MB_YESNO) != IDYES)
        return;
    if (m_pCommandBars != nullptr) {
        m_pCommandBars->SaveOptions(kBarsSection);
        m_pCommandBars->SaveBarState(kBarsSection, TRUE);
        m_pCommandBars->GetShortcutManager()->SaveShortcuts(kBarsSection);
    }
    // The home page is opened as the program closes, before the base class closes the frame.
    OnHomePage();
    CXTPFrameWnd::OnClose();
}

void CMainFrame::SendToMainView(UINT message)
{
    // Sent, so the view handles the command before this returns; nothing is sent before a view
    // with a window is registered.
    if (m_pMainView != nullptr && m_pMainView->GetSafeHwnd() != nullptr)
        m_pMainView->SendMessage(message, 0, 0);
}

void CMainFrame::OnAddFiles() { SendToMainView(WM_ADD_FILES); }
void CMainFrame::OnAddDominoFiles() { SendToMainView(WM_ADD_DOMINO_FILES); }
void CMainFrame::OnExport() { SendToMainView(WM_EXPORT); }
void CMainFrame::OnFileOpen() { SendToMainView(WM_ADD_FILE); }

void CMainFrame::OnUpdateFileOpen(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bAddFileEnabled != 0);
}

LRESULT CMainFrame::OnStopCurrent(WPARAM, LPARAM)
{
    SendToMainView(WM_STOP_CURRENT);
    return 1;
}

LRESULT CMainFrame::OnConfirmStop(WPARAM, LPARAM)
{
    SendToMainView(WM_CONFIRM_STOP);
    return 1;
}

void CMainFrame::OpenHelpFile()
{
    CString path = s_strProgramDirectory + kHelpFileName;
    // The file's attributes are read first so a missing file is reported in a message box.
    if (::GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) {
        AfxMessageBox(L"Orbalin.chm file not exist, please reinstall software ", MB_OK);
        return;
    }
    ::ShellExecuteW(m_hWnd, L"open", path, nullptr, nullptr, SW_SHOWNORMAL);
}

void CMainFrame::OnHelpFile() { OpenHelpFile(); }

LRESULT CMainFrame::OnHelpMessage(WPARAM, LPARAM)
{
    OpenHelpFile();
    return 0;
}

// Opened with the shell's default handler for the address.
void CMainFrame::OnHomePage()
{
    ::ShellExecuteW(m_hWnd, L"open", kProductHomePage, nullptr, nullptr, SW_SHOW);
}

// The step view receives nStep + 1 and GoToPreviousStep sends nStep - 1, so GoToStep(-1) selects 0
// and GoToPreviousStep(2) selects 1.
void CMainFrame::GoToStep(int nStep)
{
    if (m_pMainView != nullptr)
        m_pMainView->SendMessage(WM_SELECT_STEP, static_cast<WPARAM>(nStep + 1), 0);
}

void CMainFrame::GoToPreviousStep(int nStep)
{
    if (m_pMainView != nullptr)
        m_pMainView->SendMessage(WM_SELECT_STEP, static_cast<WPARAM>(nStep - 1), 0);
}

// The bar restarts at 0 and m_nBusy is set; HidePleaseWait fills the bar to 100 and clears the
// flag as it hides it.
void CMainFrame::ShowPleaseWait(const CString& text)
{
    if (m_pPleaseWaitDialog == nullptr || m_pPleaseWaitDialog->GetSafeHwnd() == nullptr)
        return;
    m_pPleaseWaitDialog->m_progress.SetPos(0);
    m_pPleaseWaitDialog->SetText(text);
    m_pPleaseWaitDialog->ShowWindow(SW_SHOW);
    m_pPleaseWaitDialog->m_nBusy = 1;
}

void CMainFrame::HidePleaseWait()
{
    if (m_pPleaseWaitDialog == nullptr || m_pPleaseWaitDialog->GetSafeHwnd() == nullptr)
        return;
    m_pPleaseWaitDialog->m_progress.SetPos(100);
    m_pPleaseWaitDialog->ShowWindow(SW_HIDE);
    m_pPleaseWaitDialog->m_nBusy = 0;
}

namespace {

// The save driver's reports as messages to step 3's windows (sent from the save thread).
class WindowSaveProgress : public ISaveProgress {
public:
    // Window handles are taken here on the calling thread; every later call checks the window
    // first, so a destroyed view only stops the updates.
    WindowSaveProgress(CListCtrl* pList, CXTCaption* pCaption, CProgressCtrl* pBar)
        : m_hList(pList != nullptr ? pList->GetSafeHwnd() : nullptr), m_pCaption(pCaption),
          m_hBar(pBar != nullptr ? pBar->GetSafeHwnd() : nullptr) {}

    void SetCaption(const CString& text) override
    {
        if (m_pCaption != nullptr && ::IsWindow(m_pCaption->GetSafeHwnd()))
            m_pCaption->ChangeCaptionNow(text, nullptr);
    }
    void SetProgress(int percent) override
    {
        // SendMessageW waits for the owning thread to handle the message, so the bar has moved
        // when this returns.
        if (::IsWindow(m_hBar))
            ::SendMessageW(m_hBar, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
    }
    void SetRowStatus(int row, const CString& text) override { SetText(row, 1, text); }
    void SetRowLocation(int row, const CString& path) override { SetText(row, 3, path); }

private:
    // The list control copies the text during the message, so a temporary string is enough for
    // pszText.
    void SetText(int row, int column, const CString& text)
    {
        if (!::IsWindow(m_hList))
            return;
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(text));
        ::SendMessageW(m_hList, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }

    HWND m_hList;
    CXTCaption* m_pCaption;
    HWND m_hBar;
};

// The frame's wrappers as the save driver's steps.
class FrameSaveSteps : public ISaveSteps {
public:
    // ScanCurrentDatabase runs quiet (1), and IsCancelled reads the same two stop flags that
    // SetStopFlags writes.
    explicit FrameSaveSteps(CMainFrame& frame) : m_frame(frame) {}

    bool ScanCurrentDatabase(CStringArray& folders) override { return m_frame.ScanCurrentDatabase(folders, 1) != 0; }
    bool AskSaveOptions() override
    {
        // The dialog runs on the user-interface thread while the save thread waits.
        bool bOk = false;
        RunOnUiThread([&] { bOk = SaveOptionsDialog::AskInto(m_frame.GetSettings(), nullptr); });
        return bOk;
    }
    SaveResult SaveByTarget(bool bOpenNewTarget, CString& outPath) override
    {
        return m_frame.SaveByTarget(bOpenNewTarget, outPath);
    }
    bool ClosePst() override { return m_frame.ClosePst(); }
    bool IsCancelled() const override { return m_frame.IsStopRequested(); }

private:
    CMainFrame& m_frame;
};

}  // namespace

SaveDriver::Outcome CMainFrame::RunSave(CListCtrl* pList, CXTCaption* pCaption, CProgressCtrl* pBar)
{
    WindowSaveProgress progress(pList, pCaption, pBar);
    FrameSaveSteps steps(*this);
    m_strSaveCause.Empty();
    m_notesReader.m_nEntriesLostCharacters = 0;
    m_nSheetRowsLostCharacters = 0;
    const SaveDriver::Outcome outcome = SaveDriver(m_settings, steps, progress).Run();
    // What the whole save kept with "?" for characters its targets cannot hold.
    m_strSaveNotice.Empty();
    // Zero counts add nothing, and each further line is separated by a line break; 3 PST entries
    // and 0 sheet rows give a single line.
    const auto note = [this](int entries, const CString& target) {
        if (entries == 0)
            return;
        if (!m_strSaveNotice.IsEmpty())
            m_strSaveNotice += L"\r\n";
        m_strSaveNotice += SaveNotice::LostCharacters(entries, target);
    };
    note(m_notesReader.m_nEntriesLostCharacters, L"the ANSI PST");
    note(m_nSheetRowsLostCharacters, L"the CSV file's code page (" + AnsiCodePage::Name() + L")");
    return outcome;
}

// The first cause of a failure is what the user reads.
void CMainFrame::NoteSaveCause(const CString& cause)
{
    if (m_strSaveCause.IsEmpty())
        m_strSaveCause = cause;
}

SaveResult CMainFrame::SaveByTarget(bool bOpenNewTarget, CString& outPath)
{
    const SaveTarget& target = m_settings.m_target;
    // Spreadsheet and CSV targets are written folder by folder and never touch the PST writer.
    if (target.nKind == SaveTarget::Excel || target.nKind == SaveTarget::Csv) {
        const bool bExcel = target.nKind == SaveTarget::Excel;
        outPath = bExcel ? target.strExcelPath : target.strCsvPath;
        bool bSaved = true;
        bool bWritten = false;
        for (INT_PTR i = 0; i < m_settings.m_folders.GetSize(); ++i) {
            // Each writer loads what the file holds, so the folders' rows accumulate.
            CSpreadSheet sheet(outPath, bExcel ? CString(L"Calendar") : CString(L","));
            m_notesReader.SetLastError(CString());
            if (!ExportOneFolder(m_settings.m_folders[i], 1, &sheet)) {
                bSaved = false;
                // While the file can still be written the folder's failure came from reading, so
                // the reader's error is the cause; otherwise the sheet's error is.
                NoteSaveCause(sheet.IsWritable() ? m_notesReader.GetLastError() : sheet.GetLastError());
            }
            // False also when the sheet refused a row or could not be written.
            if (!sheet.Commit()) {
                bSaved = false;
                NoteSaveCause(sheet.GetLastError());
            }
            // The folder's rows are on the disk only once the writer's end succeeded.
            if (!sheet.Close()) {
                bSaved = false;
                NoteSaveCause(sheet.GetLastError());
            }
            // The counter adds up over all folders; with two folders, where the first is written
            // and the second finds a full disk, bWritten is true and the result is NotAllSaved,
            // while a target refused at the first folder gives Failed.
            bWritten = bWritten || sheet.WroteTarget();
            m_nSheetRowsLostCharacters += sheet.RowsWithLostCharacters();
            // A target refused, or one whose disk is full, takes no further folder.
            if (!sheet.IsWritable())
                return bWritten ? SaveResult::NotAllSaved : SaveResult::Failed;
        }
        return bSaved ? SaveResult::Saved : SaveResult::NotAllSaved;
    }
    // A PST is opened only when the driver asks for a new target; an existing file is opened as
    // such when its mode is ExistingPst.
    if (bOpenNewTarget && !OpenPst(target.strPstPath, target.nPstMode == SaveTarget::ExistingPst)) {
        CPstWriter* pWriter = m_engine.GetPstWriter();
        // A failure after the writer's session had started is Failed; with no writer or no session
        // the result is NoSession.
        return pWriter != nullptr && pWriter->SessionStarted() ? SaveResult::Failed : SaveResult::NoSession;
    }
    // Without an open store there is nowhere to save to.
    CPstWriter* pWriter = m_engine.GetPstWriter();
    if (pWriter == nullptr)
        return SaveResult::Failed;
    bool bSaved = true;
    for (INT_PTR i = 0; i < m_settings.m_folders.GetSize(); ++i) {
        // The folder's outcome is the reader's last error: none left from before may pass for it.
        m_notesReader.SetLastError(CString());
        if (ExportOneFolder(m_settings.m_folders[i], 0, nullptr))
            continue;
        bSaved = false;
        NoteSaveCause(m_notesReader.GetLastError());
    }
    // A new file whose name was taken is written under a numbered name.
    outPath = pWriter->m_pstPath;
    return bSaved ? SaveResult::Saved : SaveResult::NotAllSaved;
}

namespace {

// The please-wait dialog as the folder preview reports to it: the bar moves, and
// the status text, empty during a preview, is not repainted for every entry.
class PreviewWaitSink : public IWaitDialog {
public:
    // Only the dialog and bar windows are passed through; the null status window keeps the text
    // from being repainted.
    explicit PreviewWaitSink(const IWaitDialog& dialog) : m_dialog(dialog) {}
    HWND GetDialogWindow() const override { return m_dialog.GetDialogWindow(); }
    HWND GetProgressBarWindow() const override { return m_dialog.GetProgressBarWindow(); }
    HWND GetStatusTextWindow() const override { return nullptr; }

private:
    const IWaitDialog& m_dialog;
};

}  // namespace

// With no please-wait dialog the preview runs with the reader's current wait dialog unchanged.
void CMainFrame::PreviewFolder(ICalendarGrid* pPanel, const CString& path)
{
    if (m_pPleaseWaitDialog == nullptr) {
        m_notesReader.PreviewFolder(pPanel, path);
        return;
    }
    PreviewWaitSink sink(*m_pPleaseWaitDialog);
    // The reader's own wait dialog is restored after the preview, so later scans report as before.
    IWaitDialog* pPrevious = m_notesReader.m_pWaitDialog;
    m_notesReader.m_pWaitDialog = &sink;
    m_notesReader.PreviewFolder(pPanel, path);
    m_notesReader.m_pWaitDialog = pPrevious;
}

int CMainFrame::ScanCurrentDatabase(CStringArray& folders, int quiet)
{
    // Scans the database and server held in the settings, reporting to the please-wait dialog.
    return m_engine.ScanCurrentDatabase(m_settings.m_strDatabasePath, m_settings.m_strServer, folders, quiet,
                                        m_pPleaseWaitDialog);
}

int CMainFrame::ExportOneFolder(const CString& folderPath, int mode, CSpreadSheet* pSheet)
{
    return m_engine.ExportOneFolder(folderPath, mode, pSheet);
}

bool CMainFrame::OpenPst(const CString& path, bool bExisting)
{
    // Taken so that a stop from the user-interface thread cannot reach the writer while it is
    // being replaced.
    std::lock_guard<std::mutex> lock(m_writerMutex);
    return m_engine.OpenPst(path, bExisting);
}

bool CMainFrame::ClosePst()
{
    std::lock_guard<std::mutex> lock(m_writerMutex);
    // On failure the engine's reason becomes the save cause, unless an earlier cause was already
    // kept.
    CString failure;
    if (m_engine.ClosePst(&failure))
        return true;
    NoteSaveCause(failure);
    return false;
}

void CMainFrame::SetStopFlags(int value)
{
    // The lock covers both the read of the current writer and the write of its flag, as OpenPst
    // and ClosePst take the same lock.
    std::lock_guard<std::mutex> lock(m_writerMutex);
    m_notesReader.m_nCancel = value;
    if (CPstWriter* pWriter = m_engine.GetPstWriter())
        pWriter->m_stopFlag = value;
}

bool CMainFrame::IsStopRequested() const
{
    std::lock_guard<std::mutex> lock(m_writerMutex);
    const CPstWriter* pWriter = m_engine.GetPstWriter();
    // Either flag alone counts as a stop request; no writer means only the reader's flag is
    // checked.
    return m_notesReader.m_nCancel != 0 || (pWriter != nullptr && pWriter->m_stopFlag != 0);
}

void CMainFrame::ExtractPstTemplate(const CString& path, UINT resourceId)
{
    // Writes the template resource from this program's module to the path given.
    PstTemplateResource::Extract(m_hModule, path, resourceId);
}
