// The writer's row store: rows come back as they went in, whatever block
// they landed in, and replacing or putting rows in front leaves the others be.
#include <gtest/gtest.h>

#include "RowTexts.h"

namespace {

std::vector<CString> All(const RowTexts& rows)
{
    std::vector<CString> texts;
    for (long i = 0; i < rows.GetSize(); ++i)
        texts.push_back(rows.GetAt(i));
    return texts;
}

} // namespace

TEST(RowTexts, RowsOfEveryLengthComeBackAcrossBlocks)
{
    // A row longer than a block, rows that fill one up, an empty row.
    const CString huge(L'x', 600 * 1024);
    const CString wide(L'w', 200 * 1024);
    const std::vector<CString> texts = {L"\"a\",\"b\"", huge, L"", wide, wide, wide, L"last, with \u00e4"};
    RowTexts rows;
    for (const CString& text : texts)
        rows.Add(text);
    EXPECT_EQ(All(rows), texts);
}

TEST(RowTexts, ReplacingAndInsertingInFrontKeepTheOtherRows)
{
    RowTexts rows;
    EXPECT_TRUE(rows.IsEmpty());
    rows.Add(L"header");
    rows.Add(L"row 1");
    rows.SetAt(0, L"a longer header than before");
    rows.Add(L"row 2");
    CStringArray stored;
    stored.Add(L"stored 1");
    stored.Add(L"stored 2");
    rows.InsertFront(stored);
    EXPECT_EQ(All(rows), (std::vector<CString>{L"stored 1", L"stored 2", L"a longer header than before", L"row 1",
                                               L"row 2"}));
    rows.RemoveAll();
    EXPECT_TRUE(rows.IsEmpty());
    rows.Add(L"again");
    EXPECT_EQ(All(rows), std::vector<CString>{L"again"});
}

TEST(RowTexts, RemovingFromTheFrontKeepsTheRestAndTheRoomForMore)
{
    RowTexts rows;
    const CString wide(L'w', 300 * 1024);
    for (const CString& text : {CString(L"one"), wide, wide, CString(L"four")})
        rows.Add(text);
    rows.SetAt(0, L"new one");  // in a later block than the rows after it
    rows.RemoveFront(1);
    EXPECT_EQ(All(rows), (std::vector<CString>{wide, wide, L"four"}));
    rows.RemoveFront(2);
    EXPECT_EQ(All(rows), std::vector<CString>{L"four"});
    rows.RemoveFront(1);
    EXPECT_TRUE(rows.IsEmpty());
    rows.Add(L"five");
    rows.Add(wide);
    EXPECT_EQ(All(rows), (std::vector<CString>{L"five", wide}));
}
