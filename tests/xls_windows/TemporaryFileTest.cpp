// A whole save whose temporary file another program holds open as the save ends.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "WorkbookFile.h"
#include "XlsError.h"
#include "fileio/WriteSeam.h"

namespace {

std::vector<char> Bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

xls::Workbook BookWith(const std::u16string& sheet)
{
    xls::Workbook book;
    book.sheets.emplace_back(sheet);
    return book;
}

} // namespace

// A virus scanner or an indexer that opens the temporary file without letting it be
// renamed, just as the save puts it on the disk, keeps it from taking the workbook's
// name: the failure names that file, the workbook stays as it was, and a save once the
// file is let go removes it.
TEST(WorkbookTemporaryFile, HeldAsTheSaveEndsItIsNamedAndRemovedByTheNextSave)
{
    const std::filesystem::path path = testsupport::TestOutputPath(L"held-temporary.xls");
    const std::filesystem::path temporary = path.wstring() + L".saving";
    std::filesystem::remove(path);
    std::filesystem::remove(temporary);
    xls::WorkbookFile::Save(path, BookWith(u"Calendar"));
    const std::vector<char> before = Bytes(path);

    HANDLE held = INVALID_HANDLE_VALUE;
    // The flush of the temporary file is the save's last step before the rename.
    fileio::WriteSeam::Watch([&](fileio::WriteSeam::Event event, uint64_t, uint64_t, const void*) {
        if (event == fileio::WriteSeam::Event::Flush && held == INVALID_HANDLE_VALUE)
            held = CreateFileW(temporary.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    });
    std::string failure;
    try {
        xls::WorkbookFile::Save(path, BookWith(u"Second"));
    } catch (const xls::XlsError& e) {
        failure = e.what();
    }
    fileio::WriteSeam::Clear();
    ASSERT_NE(held, INVALID_HANDLE_VALUE) << "the temporary file could not be opened";
    EXPECT_EQ(failure.rfind("The workbook cannot be written: ", 0), 0u) << failure;
    EXPECT_NE(failure.find("(its temporary file held-temporary.xls.saving is open in another program)"),
              std::string::npos)
        << failure;
    EXPECT_EQ(Bytes(path), before);
    CloseHandle(held);

    xls::WorkbookFile::Save(path, BookWith(u"Second"));
    EXPECT_FALSE(std::filesystem::exists(temporary));
    EXPECT_EQ(xls::WorkbookFile::Load(path).sheets.at(0).Name(), u"Second");
}
