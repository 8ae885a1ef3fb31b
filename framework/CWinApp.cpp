/*
 * Starts and serves the application object. WinMain strips the program name from the command line
 * and calls AfxWinMain, which fills in the object, runs InitApplication and InitInstance, and then
 * runs Run's message loop or, on failure, ExitInstance. A global pointer set by the constructor
 * reaches the object. Profile data (ints, strings, binary) goes to an INI file until
 * SetRegistryKey is called and to HKCU after that. The object owns its document templates and
 * sends File New and Open to the first one. It also shows message boxes and disables dialog boxes
 * around modal loops.
 */
#include "CWinApp.h"

#include <shellapi.h>

#include <cwchar>
#include <memory>

#include "CCommandLineInfo.h"
#include "CDocTemplate.h"
#include "CDocument.h"
#include "CFrameWnd.h"
#include "CRecentFileList.h"
#include "CWnd.h"

namespace {

// Holds the newest constructed application object, cleared by the destructor only if it still
// points at that object.
CWinApp* g_pApp = nullptr;

// Registry values are read whole; strings are stored with their zero.
bool QueryValue(HKEY hKey, LPCTSTR lpszEntry, DWORD& dwType, std::vector<BYTE>& data)
{
    DWORD cb = 0;
    // The first call passes no buffer and so only learns the size; the second call reads the data
    // into a buffer of that size.
    if (::RegQueryValueExW(hKey, lpszEntry, nullptr, &dwType, nullptr, &cb) != ERROR_SUCCESS)
        return false;
    data.resize(cb);
    if (::RegQueryValueExW(hKey, lpszEntry, nullptr, &dwType, cb ? data.data() : nullptr, &cb) != ERROR_SUCCESS)
        return false;
    // The second call reports the bytes actually written, which are kept as the final length.
    data.resize(cb);
    return true;
}

// Closes a registry key when the scope ends.
struct KeyCloser {
    // Lets KeyHolder close a key on every return path of the profile functions.
    void operator()(HKEY hKey) const { ::RegCloseKey(hKey); }
};
using KeyHolder = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

// Passed through EnumThreadWindows' LPARAM: the window to skip and the list to fill.
struct ModelessSearch {
    HWND hWndMain;
    std::vector<HWND>* pFound;
};

// Collects the thread's shown and enabled dialog boxes (dialogs, property
// sheets) other than the main window.
BOOL CALLBACK FindModelessWindow(HWND hWnd, LPARAM lParam)
{
    auto* pSearch = reinterpret_cast<ModelessSearch*>(lParam);
    wchar_t szClass[16] = {};
    ::GetClassNameW(hWnd, szClass, 16);
    // Only enabled windows are collected, so a dialog that was already disabled is never
    // re-enabled by EnableModeless.
    if (hWnd != pSearch->hWndMain && ::IsWindowVisible(hWnd) && ::IsWindowEnabled(hWnd)
        && wcscmp(szClass, L"#32770") == 0)
        pSearch->pFound->push_back(hWnd);
    // TRUE keeps the enumeration going over all of the thread's top-level windows.
    return TRUE;
}

} // namespace

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    if (lpszAppName != nullptr) {
        m_strAppName = lpszAppName;
        // The public pointer is taken from the private string, so the two are always assigned
        // together.
        m_pszAppName = m_strAppName;
    }
    // The program has one; the newest one counts when tests make several.
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    delete m_pRecentFileList;
    // The application owns every template given to AddDocTemplate and deletes each one here.
    for (CDocTemplate* pTemplate : m_templates)
        delete pTemplate;
    if (g_pApp == this)
        g_pApp = nullptr;
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

CWnd* AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    // The main window comes from the current thread's object, so a thread with no CWinThread gets
    // null.
    return pThread != nullptr ? pThread->GetMainWnd() : nullptr;
}

LPCTSTR AfxGetAppName()
{
    return g_pApp != nullptr ? g_pApp->m_pszAppName : nullptr;
}

BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return FALSE;
    pApp->m_hInstance = hInstance;
    pApp->m_lpCmdLine = lpCmdLine;
    pApp->m_nCmdShow = nCmdShow;
    // The thread that calls this is recorded as the application's thread, and its message-filter
    // hook is installed here.
    pApp->m_nThreadID = ::GetCurrentThreadId();
    AfxHookMessageFilter();
    return TRUE;
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow))
        return -1;
    if (!pApp->InitApplication() || !pApp->InitInstance()) {
        // A main window created before the failure is destroyed, and ExitInstance still runs,
        // which saves the recent-file list.
        if (CWnd* pMainWnd = pApp->m_pMainWnd)
            pMainWnd->DestroyWindow();
        return pApp->ExitInstance();
    }
    return pApp->Run();
}

// The program's entry point: the application object was built by a static
// initialiser; the command line is taken in UTF-16 from the system.
int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR, int nCmdShow)
{
    LPWSTR lpCmdLine = ::GetCommandLineW();
    // Skip the program name (quoted or not) and the blanks after it.
    if (*lpCmdLine == L'"') {
        // For a quoted name, everything up to the closing quote is skipped; a missing closing
        // quote leaves an empty line.
        ++lpCmdLine;
        while (*lpCmdLine != 0 && *lpCmdLine != L'"')
            ++lpCmdLine;
        if (*lpCmdLine == L'"')
            ++lpCmdLine;
    } else {
        // For an unquoted name, everything up to the first blank or control character is skipped.
        // For example, `app.exe   -x` becomes `-x`.
        while (*lpCmdLine > L' ')
            ++lpCmdLine;
    }
    while (*lpCmdLine != 0 && *lpCmdLine <= L' ')
        ++lpCmdLine;
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}

BOOL CWinApp::InitApplication()
{
    if (m_hInstance == nullptr)
        m_hInstance = AfxGetInstanceHandle();
    wchar_t path[MAX_PATH];
    DWORD n = ::GetModuleFileNameW(m_hInstance, path, MAX_PATH);
    // The name is reduced to the file title. For example, `C:\dir\Tool.exe` becomes `Tool.exe`
    // after the last backslash and `Tool` before the last dot. With no backslash, ReverseFind
    // gives -1, so Mid(0) keeps the whole name.
    CString exeName(path, static_cast<int>(n));
    int slash = exeName.ReverseFind(L'\\');
    exeName = exeName.Mid(slash + 1);
    int dot = exeName.ReverseFind(L'.');
    if (dot >= 0)
        exeName = exeName.Left(dot);
    m_strExeName = exeName;
    m_pszExeName = m_strExeName;
    // The name set in the constructor wins; otherwise the AFX_IDS_APP_TITLE string is used, and
    // the file title only if that string cannot be loaded.
    if (m_pszAppName == nullptr) {
        if (!m_strAppName.LoadString(AFX_IDS_APP_TITLE))
            m_strAppName = m_strExeName;
        m_pszAppName = m_strAppName;
    }
    // A profile name set earlier, for example by SetRegistryKey, is left alone.
    if (m_pszProfileName == nullptr) {
        // Without a registry key the profile is <program>.INI beside Windows.
        m_strProfileName = m_strExeName + L".INI";
        m_pszProfileName = m_strProfileName;
    }
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    SaveStdProfileSettings();
    // Gives the wParam of the last message taken, which is the exit code when the loop ended on
    // WM_QUIT.
    return static_cast<int>(m_msgCur.wParam);
}

int CWinApp::Run()
{
    if (m_pMainWnd == nullptr)
        ::PostQuitMessage(0);   // nothing to run a loop for
    return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    return CWinThread::OnIdle(lCount);
}

void CWinApp::EnableModeless(BOOL bEnable)
{
    if (bEnable) {
        // Calls nest through the counter. For example, after two disables and then two enables,
        // only the second enable (1 to 0) re-enables windows. An enable while the counter is
        // already 0 does nothing.
        if (m_nModelessDisabled == 0 || --m_nModelessDisabled > 0)
            return;
        for (HWND hWnd : m_modelessDisabled)
            if (::IsWindow(hWnd))
                ::EnableWindow(hWnd, TRUE);
        m_modelessDisabled.clear();
        return;
    }
    // Only the first disable (0 to 1) collects windows; deeper calls just count.
    if (m_nModelessDisabled++ > 0)
        return;
    ModelessSearch search{nullptr, &m_modelessDisabled};
    if (CWnd* pMainWnd = AfxGetMainWnd())
        search.hWndMain = pMainWnd->GetSafeHwnd();
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindModelessWindow, reinterpret_cast<LPARAM>(&search));
    for (HWND hWnd : m_modelessDisabled)
        ::EnableWindow(hWnd, FALSE);
}

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT)
{
    // A default icon is added only when the caller chose none; other button sets keep no icon.
    if ((nType & MB_ICONMASK) == 0) {
        switch (nType & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL:
        case MB_ABORTRETRYIGNORE:
        case MB_RETRYCANCEL:
            nType |= MB_ICONEXCLAMATION;
            break;
        case MB_YESNO:
        case MB_YESNOCANCEL:
            nType |= MB_ICONQUESTION;
            break;
        default:
            break;
        }
    }
    // The hook lets the message box's own loop still offer messages to PreTranslateMessage.
    AfxHookMessageFilter();
    HWND hWndTop = nullptr;
    CWnd* pOwner = CWnd::GetSafeOwner(nullptr, &hWndTop);
    return ::MessageBoxW(pOwner->GetSafeHwnd(), lpszPrompt, m_pszAppName, nType);
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    if (CWinApp* pApp = AfxGetApp())
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    AfxHookMessageFilter();
    // Without an application object, the box has no owner and no title of its own.
    return ::MessageBoxW(nullptr, lpszText, nullptr, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    text.LoadString(nIDPrompt);
    // The default help ID of -1 is replaced by the prompt's string ID.
    return AfxMessageBox(text, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}

void AfxEnableControlContainer() {}

BOOL AfxInitRichEdit()
{
    return ::LoadLibraryW(L"riched32.dll") != nullptr;
}

BOOL AfxInitRichEdit2()
{
    // Registers the RichEdit20W window class for dialog templates and Create.
    return ::LoadLibraryW(L"riched20.dll") != nullptr;
}

BOOL AfxSocketInit(WSAData*)
{
    return TRUE;
}

// ---- profile ----------------------------------------------------------------

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    m_strRegistryKey = lpszRegistryKey;
    m_pszRegistryKey = m_strRegistryKey;
    // The profile now lives in the registry under the application's name.
    m_strProfileName = m_pszAppName != nullptr ? m_pszAppName : L"";
    m_pszProfileName = m_strProfileName;
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString key;
    key.LoadString(nIDRegistryKey);
    SetRegistryKey(key);
}

HKEY CWinApp::GetAppRegistryKey()
{
    // Both a registry key and a profile name are needed. The key is opened read-write and, with
    // RegCreateKeyExW, created if missing, so even a read makes the key path.
    if (m_pszRegistryKey == nullptr || m_pszProfileName == nullptr)
        return nullptr;
    CString path = CString(L"Software\\") + m_pszRegistryKey + L"\\" + m_pszProfileName;
    HKEY hKey = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                          nullptr, &hKey, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return hKey;
}

HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    // The application key only leads to the section; KeyHolder closes it on return, and the
    // section key is returned open for the caller to close.
    KeyHolder appKey(GetAppRegistryKey());
    if (!appKey)
        return nullptr;
    HKEY hKey = nullptr;
    if (::RegCreateKeyExW(appKey.get(), lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                          nullptr, &hKey, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return hKey;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    if (m_pszRegistryKey == nullptr)
        return ::GetPrivateProfileIntW(lpszSection, lpszEntry, nDefault, m_pszProfileName);
    KeyHolder key(GetSectionKey(lpszSection));
    DWORD dwType = 0;
    std::vector<BYTE> data;
    // Only a 4-byte REG_DWORD counts. Anything else returns the default cast to UINT, so a default
    // of -1 comes back as 0xFFFFFFFF.
    if (!key || !QueryValue(key.get(), lpszEntry, dwType, data) || dwType != REG_DWORD || data.size() != sizeof(DWORD))
        return static_cast<UINT>(nDefault);
    DWORD value = 0;
    memcpy(&value, data.data(), sizeof(value));
    return value;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    if (m_pszRegistryKey == nullptr) {
        wchar_t text[16];
        // 16 characters hold any int in decimal, the longest being "-2147483648" at 11.
        swprintf(text, 16, L"%d", nValue);
        return ::WritePrivateProfileStringW(lpszSection, lpszEntry, text, m_pszProfileName);
    }
    KeyHolder key(GetSectionKey(lpszSection));
    DWORD value = static_cast<DWORD>(nValue);
    return key && ::RegSetValueExW(key.get(), lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                   sizeof(value)) == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    CString strDefault = lpszDefault != nullptr ? lpszDefault : L"";
    if (m_pszRegistryKey == nullptr) {
        std::vector<wchar_t> buffer(4096);
        for (;;) {
            DWORD n = ::GetPrivateProfileStringW(lpszSection, lpszEntry, strDefault, buffer.data(),
                                                 static_cast<DWORD>(buffer.size()), m_pszProfileName);
            // GetPrivateProfileStringW returns the buffer size minus one or two when the text was
            // cut off. For example, n = 4095 in a 4096 buffer fails the test, so the read is
            // repeated with 8192.
            if (n + 1 < buffer.size())
                return CString(buffer.data(), static_cast<int>(n));
            buffer.resize(buffer.size() * 2);
        }
    }
    KeyHolder key(GetSectionKey(lpszSection));
    DWORD dwType = 0;
    std::vector<BYTE> data;
    if (!key || !QueryValue(key.get(), lpszEntry, dwType, data) || (dwType != REG_SZ && dwType != REG_EXPAND_SZ))
        return strDefault;
    size_t nChars = data.size() / sizeof(wchar_t);
    auto* text = reinterpret_cast<const wchar_t*>(data.data());
    // Stored strings include their terminator; trailing zeros are dropped. For example, 6 bytes
    // holding "ab" and a zero give 3 characters, trimmed to 2.
    while (nChars > 0 && text[nChars - 1] == 0)
        --nChars;
    return CString(text, static_cast<int>(nChars));
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (m_pszRegistryKey == nullptr)
        return ::WritePrivateProfileStringW(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
    if (lpszEntry == nullptr) {
        KeyHolder appKey(GetAppRegistryKey());
        // RegDeleteTreeW removes the section key with all its values and subkeys.
        return appKey && ::RegDeleteTreeW(appKey.get(), lpszSection) == ERROR_SUCCESS;
    }
    KeyHolder key(GetSectionKey(lpszSection));
    if (!key)
        return FALSE;
    if (lpszValue == nullptr) {
        LONG result = ::RegDeleteValueW(key.get(), lpszEntry);
        // Deleting an entry that is not there still counts as success.
        return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
    }
    // The size in bytes includes the terminating zero, as REG_SZ data should.
    DWORD cb = static_cast<DWORD>((wcslen(lpszValue) + 1) * sizeof(wchar_t));
    return ::RegSetValueExW(key.get(), lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue), cb)
           == ERROR_SUCCESS;
}

BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    *ppData = nullptr;
    *pBytes = 0;
    if (m_pszRegistryKey == nullptr) {
        // In an INI file each byte is two letters 'A'..'P', low nibble first.
        CString text = GetProfileString(lpszSection, lpszEntry, nullptr);
        std::vector<BYTE> bytes;
        // This decodes the pairs written by WriteProfileBinary. For example, "MD" gives low nibble
        // 12 and high nibble 3, so 0x3C.
        for (int i = 0; i + 1 < text.GetLength(); i += 2) {
            wchar_t low = text[i];
            wchar_t high = text[i + 1];
            if (low < L'A' || low > L'P' || high < L'A' || high > L'P')
                return FALSE;   // not written by WriteProfileBinary
            bytes.push_back(static_cast<BYTE>(((high - L'A') << 4) | (low - L'A')));
        }
        // Empty text or an odd number of letters counts as no data, so *ppData stays null.
        if (bytes.empty() || text.GetLength() % 2 != 0)
            return FALSE;
        *ppData = new BYTE[bytes.size()];
        memcpy(*ppData, bytes.data(), bytes.size());
        *pBytes = static_cast<UINT>(bytes.size());
        return TRUE;
    }
    KeyHolder key(GetSectionKey(lpszSection));
    DWORD dwType = 0;
    std::vector<BYTE> data;
    if (!key || !QueryValue(key.get(), lpszEntry, dwType, data) || dwType != REG_BINARY)
        return FALSE;
    *ppData = new BYTE[data.size()];
    // An empty REG_BINARY value still succeeds, with a zero-length allocation and *pBytes of 0.
    if (!data.empty())
        memcpy(*ppData, data.data(), data.size());
    *pBytes = static_cast<UINT>(data.size());
    return TRUE;
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    if (m_pszRegistryKey == nullptr) {
        CString text;
        for (UINT i = 0; i < nBytes; ++i) {
            // 0x3C is written as 'A'+12 then 'A'+3, giving "MD", which GetProfileBinary reads
            // back.
            text += static_cast<wchar_t>(L'A' + (pData[i] & 0x0F));
            text += static_cast<wchar_t>(L'A' + ((pData[i] >> 4) & 0x0F));
        }
        return WriteProfileString(lpszSection, lpszEntry, text);
    }
    KeyHolder key(GetSectionKey(lpszSection));
    return key && ::RegSetValueExW(key.get(), lpszEntry, 0, REG_BINARY, pData, nBytes) == ERROR_SUCCESS;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // The list is made only once and only for a positive size; later calls are ignored.
    if (nMaxMRU == 0 || m_pRecentFileList != nullptr)
        return;
    m_pRecentFileList = new CRecentFileList(0, L"Recent File List", L"File%d", static_cast<int>(nMaxMRU));
    m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->WriteList();
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->Add(lpszPathName);
}

// ---- documents --------------------------------------------------------------

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    // The template is loaded before it is stored; from here on the application owns it.
    pTemplate->LoadTemplate();
    m_templates.push_back(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    // POSITION holds a one-based index, so null can mean the end of the list.
    return m_templates.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<UINT_PTR>(1));
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    auto index = reinterpret_cast<UINT_PTR>(pos) - 1;
    CDocTemplate* pTemplate = m_templates[index];
    // For example, with 3 templates: position 1 reads index 0 and moves to 2; position 3 reads
    // index 2, and since 3 < 3 fails, it becomes null.
    pos = index + 1 < m_templates.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return pTemplate;
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    if (m_templates.empty())
        return nullptr;
    // Only the first template opens files here, whatever their type.
    return m_templates.front()->OpenDocumentFile(lpszFileName);
}

BOOL CWinApp::SaveAllModified()
{
    for (CDocTemplate* pTemplate : m_templates) {
        // The first template that refuses, for example because the user cancelled a save, stops
        // the walk and the remaining templates are not asked.
        if (!pTemplate->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    for (CDocTemplate* pTemplate : m_templates)
        pTemplate->CloseAllDocuments(bEndSession);
}

void CWinApp::OnFileNew()
{
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    wchar_t path[MAX_PATH] = L"";
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = AfxGetMainWnd()->GetSafeHwnd();
    ofn.lpstrFile = path;
    ofn.nMaxFile = MAX_PATH;
    // The filter string ends with a double zero, as the common dialog requires.
    ofn.lpstrFilter = L"All Files (*.*)\0*.*\0";
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    AfxHookMessageFilter();
    if (::GetOpenFileNameW(&ofn))
        OpenDocumentFile(path);
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd != nullptr)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    int argc = 0;
    // The full process command line is parsed again rather than m_lpCmdLine; argv[0], the program,
    // is skipped.
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (argv == nullptr)
        return;
    for (int i = 1; i < argc; ++i) {
        const wchar_t* pszParam = argv[i];
        // A leading '-' or '/' marks a flag and is removed before ParseParam sees it; the last
        // argument is marked as such.
        BOOL bFlag = pszParam[0] == L'-' || pszParam[0] == L'/';
        if (bFlag)
            ++pszParam;
        rCmdInfo.ParseParam(pszParam, bFlag, i == argc - 1);
    }
    ::LocalFree(argv);
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // Through the command route, so a program's own ID_FILE_NEW handler runs.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr))
            OnFileNew();
        // Success for File New is judged only by whether a main window now exists.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FileNothing:
        return TRUE;
    default:
        return FALSE;
    }
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource));
}

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const
{
    return ::LoadIconW(AfxGetResourceHandle(), lpszResourceName);
}

HICON CWinApp::LoadStandardIcon(LPCTSTR lpszIconName) const
{
    // A null instance handle loads the system's predefined icons.
    return ::LoadIconW(nullptr, lpszIconName);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource));
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const
{
    return ::LoadCursorW(nullptr, lpszCursorName);
}
