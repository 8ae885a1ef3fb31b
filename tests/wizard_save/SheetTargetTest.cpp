// The frame's save into a workbook or CSV file whose target cannot be written: the save
// fails as a whole ("The file could not be opened for saving"), the file stays as it was,
// and the first cause is what step 3 shows. A target whose rows cannot be put on the disk
// at the writer's end (its flush fails, as on a lost network share) is not saved whole,
// and the cause names the file. A CSV file in the ANSI code page is extended in that code
// page, and what it cannot hold is said.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "InProcessWizard.h"
#include "ProcessEnvironment.h"
#include "TestPaths.h"
#include "fileio/WriteSeam.h"

namespace {

std::string ReadBytes(const std::wstring& path)
{
    std::string bytes;
    if (FILE* file = _wfopen(path.c_str(), L"rb")) {
        char buffer[4096];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            bytes.append(buffer, got);
        std::fclose(file);
    }
    return bytes;
}

void WriteBytes(const std::wstring& path, const std::string& bytes)
{
    FILE* file = _wfopen(path.c_str(), L"wb");
    ASSERT_NE(nullptr, file);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

class SheetTargetsInTheWizard : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(InProcessWizard::Start(L"Orbalin Sheet Target Tests " + std::to_wstring(::GetCurrentProcessId())));
    }
    static void TearDownTestSuite() { InProcessWizard::Stop(); }
};

TEST_F(SheetTargetsInTheWizard, TargetsNotWrittenGiveTheirFirstCauseAndOthersKeepTheirEncoding)
{
    const std::wstring folder = testsupport::TestOutputPath(L"wizard_save") + L"\\targets";
    ::CreateDirectoryW(testsupport::TestOutputPath(L"wizard_save").c_str(), nullptr);
    ::CreateDirectoryW(folder.c_str(), nullptr);
    ::CreateDirectoryW((folder + L"\\b}r").c_str(), nullptr);
    const std::wstring database = folder + L"\\one-entry.nsf";
    // The subject holds a character no Western code page has.
    WriteBytes(database, "notesdb 1\nfolder ($Calendar) calendar\nentries 1\n\nnote 1\nitem Subject text \"One \xe4\xbc\x9a\"\n"
                         "item Location text \"Hall\"\nitem STARTDATETIME datetime 2026-03-16T08:00:00\n"
                         "item EndDateTime datetime 2026-03-16T09:00:00\n");
    CMainFrame& frame = InProcessWizard::Frame();
    SettingsRecord& settings = frame.GetSettings();
    settings.m_nMode = SettingsRecord::ModeSingle;
    settings.m_strDatabasePath = database.c_str();
    settings.m_strServer.Empty();
    CStringArray folders;
    ASSERT_EQ(frame.ScanCurrentDatabase(folders, 1), 1);
    settings.m_folders.RemoveAll();
    for (INT_PTR i = 0; i < folders.GetSize(); ++i)
        settings.m_folders.Add(folders[i]);

    // Windows-1252, as a spreadsheet program's "CSV" save writes it here.
    const std::string cities = "St\xe4" "dte;Z\xe4hler\r\nM\xfc" "nchen;1\r\nCaf\xe9;\x80" "5\r\n";
    const struct {
        const char* name;
        int kind;
        std::wstring path;
        std::string content;   // empty: no file there
        SaveDriver::Outcome outcome;
        const wchar_t* cause;  // what step 3's cause says; empty: no cause
        const wchar_t* notice; // what step 3 says of a save that kept everything; empty: nothing
        bool endFlushFails = false; // the writer's last flush fails: the cause names the file
    } cases[] = {
        {"workbook path with a brace", SaveTarget::Excel, folder + L"\\b}r\\out.xls", "", SaveDriver::Failed,
         L"The workbook path cannot contain '}'", L""},
        {"file that is not a workbook", SaveTarget::Excel, folder + L"\\text.xls", "just text\r\n", SaveDriver::Failed,
         L"The file is not an Excel 97-2003 workbook", L""},
        {"UTF-16 text", SaveTarget::Csv, folder + L"\\utf16.csv", std::string("\xFF\xFE" "a\0\r\0\n\0", 8),
         SaveDriver::Failed, L"The file is not UTF-8 or ANSI text (it holds UTF-16 text", L""},
        {"new CSV file", SaveTarget::Csv, folder + L"\\new.csv", "", SaveDriver::Saved, L"", L""},
        {"CSV file in the ANSI code page", SaveTarget::Csv, folder + L"\\cities.csv", cities, SaveDriver::Saved, L"",
         L"1 entry holds characters the CSV file's code page (Windows-1252) cannot keep: they were saved with \"?\" "
         L"in their place."},
        {"workbook whose end cannot be flushed", SaveTarget::Excel, folder + L"\\flush.xls", "",
         SaveDriver::NotAllSaved, L"The workbook cannot be written", L"", true},
        {"CSV file whose end cannot be flushed", SaveTarget::Csv, folder + L"\\flush.csv", "", SaveDriver::NotAllSaved,
         L"could not be put on the disk", L"", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::DeleteFileW(c.path.c_str());
        if (!c.content.empty())
            WriteBytes(c.path, c.content);
        settings.m_target.nKind = c.kind;
        (c.kind == SaveTarget::Excel ? settings.m_target.strExcelPath : settings.m_target.strCsvPath) = c.path.c_str();
        // A workbook is flushed by the ODBC stand-in, a CSV file by the framework in this process.
        std::optional<testsupport::ScopedVariable> workbookFlushFails;
        if (c.endFlushFails && c.kind == SaveTarget::Excel)
            workbookFlushFails.emplace(L"ORBALIN_ODBC_FAIL_DISCONNECT_FLUSH", L"1");
        if (c.endFlushFails && c.kind == SaveTarget::Csv)
            fileio::WriteSeam::FailFlushesAfter(0);
        EXPECT_EQ(frame.RunSave(nullptr, nullptr, nullptr), c.outcome);
        fileio::WriteSeam::Clear();
        workbookFlushFails.reset();
        const CString cause = frame.GetSaveCause();
        if (c.endFlushFails) {
            EXPECT_NE(cause.Find(c.path.c_str()), -1) << CStringA(cause).GetString();
        }
        if (*c.cause == 0) {
            EXPECT_TRUE(cause.IsEmpty()) << CStringA(cause).GetString();
        } else {
            EXPECT_NE(cause.Find(c.cause), -1) << CStringA(cause).GetString();
        }
        EXPECT_EQ(frame.GetSaveNotice(), CString(c.notice));
        if (c.outcome == SaveDriver::Failed) {
            EXPECT_EQ(ReadBytes(c.path), c.content);
        }
    }
    // The cities keep their encoding: our row follows in it.
    const std::string written = ReadBytes(folder + L"\\cities.csv");
    EXPECT_EQ(written.substr(0, cities.size()), cities);
    EXPECT_EQ(written.substr(cities.size(), 8), "\"One ?\",");
}

}  // namespace
