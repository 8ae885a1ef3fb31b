/*
 * Tests the Save Options dialog's checks and its browse buttons. ValidateSaveOptions is called
 * directly on filled SaveOptionsInput records for kind 0 (PST), 1 (Excel) and 2 (CSV), and the
 * tests compare the message it returns and what it writes to the SaveTarget and the single-file
 * byte. The fixture makes a scratch folder holding an empty taken.pst, taken.xls and taken.csv, so
 * the "already exists" cases have a file to hit. The browse test runs the real dialog modally on
 * the test thread while a second thread acts as the user. That thread records what it saw into
 * BrowseCase fields, which are checked only after join.
 */
#include <gtest/gtest.h>

#include <shlobj.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "DialogAnswerer.h"
#include "SaveOptionsDialog.h"

namespace {

// A scratch folder with one existing file of each kind.
class SaveOptionsTest : public ::testing::Test {
protected:
    // GetTempPathW's result ends in a backslash, so m_folder itself has none. A CreateDirectoryW
    // failure because the folder already exists is ignored, so later runs reuse the folder.
    void SetUp() override
    {
        wchar_t temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, temp);
        m_folder = CString(temp) + L"orbalin_save_options";
        ::CreateDirectoryW(m_folder, nullptr);
        for (const wchar_t* name : {L"\\taken.pst", L"\\taken.xls", L"\\taken.csv"}) {
            // CREATE_ALWAYS recreates each file empty on every run; the tests only need the files
            // to exist.
            HANDLE file = ::CreateFileW(m_folder + name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            ::CloseHandle(file);
        }
    }

    CString m_folder;
};

struct Case {
    const char* what;
    // Kind 0 is PST, 1 is Excel and 2 is CSV, as the per-kind "provide ... file name" messages
    // show.
    int kind;
    bool existingPst;
    const wchar_t* existing;   // "~" stands for the scratch folder
    const wchar_t* folder;
    const wchar_t* name;
    const wchar_t* message;    // empty: accepted
};

// Replaces every "~", so "~\\taken.pst" becomes m_folder + "\\taken.pst"; empty text stays empty.
CString Expand(const wchar_t* text, const CString& folder)
{
    CString result = text;
    result.Replace(L"~", folder);
    return result;
}

TEST_F(SaveOptionsTest, EveryMessageOfTheChecks)
{
    const CString longName(L'n', 300);
    // In these cases an existing CSV file is accepted, while an existing PST or Excel file for a
    // new target is refused.
    const Case cases[] = {
        {"existing pst missing", 0, true, L"~\\none.pst", L"", L"", L"Please provide valid file path"},
        {"existing pst empty", 0, true, L"", L"", L"", L"Please provide valid file path"},
        {"existing file not a pst", 0, true, L"~\\taken.xls", L"", L"", L"Please provide file path"},
        {"existing pst accepted", 0, true, L"~\\taken.pst", L"", L"", L""},
        {"new pst bad name", 0, false, L"", L"~", L"a?b", L"Please provide valid file name and path"},
        {"new pst missing folder", 0, false, L"", L"~\\nowhere", L"cal", L"Please provide valid file name and path"},
        {"new pst exists", 0, false, L"", L"~", L"taken", L"File already exist , please provide different file name"},
        {"new pst no name", 0, false, L"", L"~", L"", L"Please provide pst file name"},
        {"new pst accepted", 0, false, L"", L"~\\", L"cal", L""},
        {"excel bad name", 1, false, L"", L"~", L"x|y", L"Please provide valid file name and path"},
        {"excel no name", 1, false, L"", L"~", L"", L"Please provide excel file name"},
        {"excel exists", 1, false, L"", L"~", L"taken", L"File already exist , please provide different file name"},
        {"excel accepted", 1, false, L"", L"~", L"cal", L""},
        {"csv bad name", 2, false, L"", L"~", L"a:b", L"Please provide valid file name and path"},
        {"csv missing folder", 2, false, L"", L"", L"cal", L"Please provide valid file name and path"},
        {"csv no name", 2, false, L"", L"~", L"", L"Please provide csv file name"},
        {"csv existing accepted", 2, false, L"", L"~", L"taken", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveOptionsInput in;
        in.nKind = c.kind;
        in.bExistingPst = c.existingPst;
        in.strExistingPst = Expand(c.existing, m_folder);
        const CString folder = Expand(c.folder, m_folder);
        // All three folder and name pairs get the same values, so one row serves whichever kind it
        // selects.
        in.strPstFolder = in.strExcelFolder = in.strCsvFolder = folder;
        in.strPstName = in.strExcelName = in.strCsvName = c.name;
        SaveTarget target;
        // These are sentinels. A refused input must leave "untouched" and 7 in place, while an
        // accepted one sets single to 0 because bSingleFile is not set here.
        target.strPstPath = L"untouched";
        BYTE single = 7;
        const CString message = SaveOptionsDialog::ValidateSaveOptions(in, target, single);
        EXPECT_STREQ(static_cast<LPCWSTR>(message), c.message);
        if (message.IsEmpty()) {
            EXPECT_EQ(target.nKind, c.kind);
            EXPECT_EQ(single, 0);
        } else {
            EXPECT_STREQ(static_cast<LPCWSTR>(target.strPstPath), L"untouched");
            EXPECT_EQ(single, 7);
        }
    }
}

TEST_F(SaveOptionsTest, EveryForbiddenCharacterIsRefused)
{
    // Each of these nine characters, appended to "cal", must give the same refusal.
    for (wchar_t c : std::wstring(L"\\/:*?\"<>|")) {
        SaveOptionsInput in;
        in.nKind = 2;
        in.strCsvFolder = m_folder;
        in.strCsvName = CString(L"cal") + CString(c, 1);
        SaveTarget target;
        BYTE single = 0;
        EXPECT_STREQ(static_cast<LPCWSTR>(SaveOptionsDialog::ValidateSaveOptions(in, target, single)),
                     L"Please provide valid file name and path")
            << static_cast<char>(c);
    }
}

TEST_F(SaveOptionsTest, StoredPathsAndFlags)
{
    SaveOptionsInput in;
    in.nKind = 0;
    in.strPstFolder = m_folder;   // no backslash: one is added
    in.strPstName = L"Cal";
    in.bSingleFile = true;
    SaveTarget target;
    BYTE single = 0;
    ASSERT_TRUE(SaveOptionsDialog::ValidateSaveOptions(in, target, single).IsEmpty());
    EXPECT_STREQ(static_cast<LPCWSTR>(target.strPstPath), static_cast<LPCWSTR>(m_folder + L"\\Cal.pst"));
    EXPECT_EQ(target.nPstMode, SaveTarget::NewPst);
    EXPECT_EQ(single, 1);

    // The same input is reused; only the existing-PST choice changes, and nPstMode must switch
    // with it.
    in.bExistingPst = true;
    in.strExistingPst = m_folder + L"\\taken.pst";
    ASSERT_TRUE(SaveOptionsDialog::ValidateSaveOptions(in, target, single).IsEmpty());
    EXPECT_EQ(target.nPstMode, SaveTarget::ExistingPst);

    // A folder that already ends in a backslash gets no second one.
    in.nKind = 2;
    in.strCsvFolder = m_folder + L"\\";
    in.strCsvName = L"out";
    ASSERT_TRUE(SaveOptionsDialog::ValidateSaveOptions(in, target, single).IsEmpty());
    EXPECT_STREQ(static_cast<LPCWSTR>(target.strCsvPath), static_cast<LPCWSTR>(m_folder + L"\\out.csv"));
}

// A path the platform cannot open is refused up front, for every target; one
// character shorter is accepted.
TEST_F(SaveOptionsTest, PathsTooLongForThePlatform)
{
    // This subtracts one for the terminator, the folder plus its backslash, and four for the dot
    // and the three-letter extension. With a 40-character folder, room = 260-1-41-4 = 214, so a
    // 214-character name gives a 259-character path, which is accepted, and 215 is refused.
    const int room = MAX_PATH - 1 - (m_folder.GetLength() + 1) - 4;   // longest name that fits
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        for (int extra : {0, 1}) {
            SaveOptionsInput in;
            in.nKind = kind;
            in.strPstFolder = in.strExcelFolder = in.strCsvFolder = m_folder;
            in.strPstName = in.strExcelName = in.strCsvName = CString(L'n', room + extra);
            SaveTarget target;
            BYTE single = 0;
            const CString message = SaveOptionsDialog::ValidateSaveOptions(in, target, single);
            if (extra == 0)
                EXPECT_TRUE(message.IsEmpty()) << CStringA(message).GetString();
            else
                EXPECT_STREQ(static_cast<LPCWSTR>(message),
                             L"File name is too large to process, please provide different file name");
        }
    }
}

namespace {

// Polls every 20 ms for at most 750 rounds, about 15 seconds, before giving up.
bool WaitUntilGone(HWND hWnd)
{
    for (int i = 0; i < 750 && ::IsWindow(hWnd); ++i)
        ::Sleep(20);
    return !::IsWindow(hWnd);
}

std::wstring WindowText(HWND hWnd)
{
    // The buffer is twice MAX_PATH so that an over-long path in an edit still reads back whole.
    wchar_t text[MAX_PATH * 2] = {};
    ::GetWindowTextW(hWnd, text, MAX_PATH * 2);
    return text;
}

std::wstring WindowsFolder(const wchar_t* name)
{
    wchar_t windows[MAX_PATH] = {};
    ::GetWindowsDirectoryW(windows, MAX_PATH);
    return std::wstring(windows) + L"\\" + name;
}

bool SamePath(const std::wstring& a, const std::wstring& b)
{
    // Ordinal and case-insensitive, so a browser that returns the path in other letter case still
    // matches.
    return ::CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// One browse edit of the dialog: the choices that enable it, and what its browser answers.
struct BrowseCase {
    const char* what;
    std::vector<int> enablers;
    int edit;
    std::wstring start;    // the edit's text before each browse
    std::wstring chosen;   // what the user picks
    bool folder;           // the folder browser, else the Open dialog
    // Seen by the script.
    bool buttonShown = false;
    std::wstring dialogTitle;
    std::wstring afterCancel;
    std::wstring afterChoice;
};

// Plays the user of the Save Options dialog open on the test's thread: each
// browse button is clicked twice, its browser cancelled and then answered.
void BrowseEveryEdit(std::vector<BrowseCase>& cases)
{
    // If the dialog never appears, the script returns with its fields unset, and the checks after
    // join fail.
    HWND options = testsupport::WaitForOwnDialog([](HWND hWnd) { return WindowText(hWnd) == L"Save Options"; });
    if (options == nullptr)
        return;
    for (BrowseCase& c : cases) {
        // Clicks the choices that enable this edit in order, for example 1012 then 1006 for the
        // PST folder.
        for (int id : c.enablers)
            ::SendMessageW(::GetDlgItem(options, id), BM_CLICK, 0, 0);
        HWND edit = ::GetDlgItem(options, c.edit);
        // The browse button follows its edit.
        HWND button = ::GetWindow(edit, GW_HWNDNEXT);
        // The next window must be visible and enabled, carry id 9124, and have an enabled edit
        // before it.
        c.buttonShown = ::IsWindowVisible(button) && ::IsWindowEnabled(button) && ::IsWindowEnabled(edit)
                        && ::GetDlgCtrlID(button) == 9124;
        // The first pass cancels and the second answers. Resetting the edit to start before each
        // pass lets the cancel result be compared with it.
        for (bool answer : {false, true}) {
            ::SetWindowTextW(edit, c.start.c_str());
            ::PostMessageW(button, BM_CLICK, 0, 0);
            // The first own dialog other than Save Options is taken to be the browser.
            HWND browser = testsupport::WaitForOwnDialog([options](HWND hWnd) { return hWnd != options; });
            if (browser == nullptr)
                return;
            c.dialogTitle = WindowText(browser);
            if (!answer) {
                testsupport::PressDialogButton(browser, IDCANCEL);
            } else {
                if (c.folder)
                    ::SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(c.chosen.c_str()));
                else
                    testsupport::FillFileName(browser, c.chosen);
                testsupport::PressDialogButton(browser, IDOK);
            }
            if (!WaitUntilGone(browser))
                return;
            (answer ? c.afterChoice : c.afterCancel) = WindowText(edit);
        }
    }
    // Cancelling ends DoModal with IDCANCEL, which the test expects.
    testsupport::PressDialogButton(options, IDCANCEL);
}

}  // namespace

TEST_F(SaveOptionsTest, EachBrowseButtonFillsItsEditAndCancelLeavesIt)
{
    // These are used only as folders that already exist, so the folder browser can select them.
    const std::wstring help = WindowsFolder(L"help"), inf = WindowsFolder(L"inf");
    const std::wstring pst = std::wstring(m_folder.GetString()) + L"\\taken.pst";
    std::vector<BrowseCase> cases = {
        {"PST folder", {1012, 1006}, 1000, help, inf, true},
        {"existing PST", {1012, 1026}, 1002, L"C:\\old\\name.pst", pst, false},
        {"Excel folder", {1011}, 1003, inf, help, true},
        {"CSV folder", {1005}, 1007, help, inf, true},
    };
    SaveOptionsDialog dialog;
    dialog.SetSource(L"C:\\mail\\calendar.nsf", L"");
    // DoModal runs the message loop on this thread while the script drives it from another; join
    // waits for the script once the dialog has closed.
    std::thread user([&] { BrowseEveryEdit(cases); });
    const INT_PTR result = dialog.DoModal();
    user.join();
    EXPECT_EQ(IDCANCEL, result);
    for (const BrowseCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.buttonShown);
        EXPECT_FALSE(c.dialogTitle.empty());
        EXPECT_TRUE(SamePath(c.start, c.afterCancel)) << c.afterCancel;
        EXPECT_TRUE(SamePath(c.chosen, c.afterChoice)) << c.afterChoice;
    }
}

TEST(SaveOptionsInformation, NamesTheDatabaseAndItsServer)
{
    // With an empty server the text ends after the path's CRLF; a server name adds the "Domain
    // Name" line with no trailing CRLF.
    EXPECT_STREQ(static_cast<LPCWSTR>(SaveOptionsDialog::InformationText(L"C:\\a.nsf", L"")), L"Saving file :C:\\a.nsf\r\n");
    EXPECT_STREQ(static_cast<LPCWSTR>(SaveOptionsDialog::InformationText(L"mail\\b.nsf", L"Mail01/Acme")),
                 L"Saving file :mail\\b.nsf\r\nDomain Name : Mail01/Acme");
}

}  // namespace
