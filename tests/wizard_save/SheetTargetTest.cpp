// The frame's save into a workbook or CSV file whose target cannot be written: the save
// fails as a whole ("The file could not be opened for saving") and the file stays as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "InProcessWizard.h"
#include "TestPaths.h"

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

TEST_F(SheetTargetsInTheWizard, TargetsNeverWrittenFailTheSaveAndStayAsTheyWere)
{
    const std::wstring folder = testsupport::TestOutputPath(L"wizard_save") + L"\\targets";
    ::CreateDirectoryW(testsupport::TestOutputPath(L"wizard_save").c_str(), nullptr);
    ::CreateDirectoryW(folder.c_str(), nullptr);
    ::CreateDirectoryW((folder + L"\\b}r").c_str(), nullptr);
    const std::wstring database = folder + L"\\one-entry.nsf";
    WriteBytes(database, "notesdb 1\nfolder ($Calendar) calendar\nentries 1\n\nnote 1\nitem Subject text \"One\"\n"
                         "item Location text \"Hall\"\nitem STARTDATETIME datetime 2026-03-16T08:00:00\n"
                         "item EndDateTime datetime 2026-03-16T09:00:00\n");
    CMainFrame& frame = InProcessWizard::Frame();
    SettingsRecord& settings = frame.GetSettings();
    settings.m_strDatabasePath = database.c_str();
    settings.m_strServer.Empty();
    CStringArray folders;
    ASSERT_EQ(frame.ScanCurrentDatabase(folders, 1), 1);
    settings.m_folders.RemoveAll();
    for (INT_PTR i = 0; i < folders.GetSize(); ++i)
        settings.m_folders.Add(folders[i]);

    const struct {
        const char* name;
        int kind;
        std::wstring path;
        std::string content;   // empty: no file there
        SaveResult result;
    } cases[] = {
        {"workbook path with a brace", SaveTarget::Excel, folder + L"\\b}r\\out.xls", "", SaveResult::Failed},
        {"file that is not a workbook", SaveTarget::Excel, folder + L"\\text.xls", "just text\r\n", SaveResult::Failed},
        {"UTF-16 text", SaveTarget::Csv, folder + L"\\utf16.csv", std::string("\xFF\xFE" "a\0\r\0\n\0", 8),
         SaveResult::Failed},
        {"new CSV file", SaveTarget::Csv, folder + L"\\new.csv", "", SaveResult::Saved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::DeleteFileW(c.path.c_str());
        if (!c.content.empty())
            WriteBytes(c.path, c.content);
        settings.m_target.nKind = c.kind;
        (c.kind == SaveTarget::Excel ? settings.m_target.strExcelPath : settings.m_target.strCsvPath) = c.path.c_str();
        CString out;
        EXPECT_EQ(frame.SaveByTarget(true, out), c.result);
        if (c.result == SaveResult::Failed) {
            EXPECT_EQ(ReadBytes(c.path), c.content);
        }
    }
}

}  // namespace
