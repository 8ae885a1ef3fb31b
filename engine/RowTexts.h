#pragma once
// The rows a table writer holds, each as one delimited text. They are kept
// in large blocks, many rows to a block, not in a string each: a row is added
// while the commit of the row before has just freed its short-lived strings,
// and a string kept per row would be cut from the holes those leave, leaving
// a smaller hole behind with every row. Wine's heap walks such holes on each
// request of their size class, so every row would cost more than the last.
#include <string>
#include <string_view>
#include <vector>

#include "Framework.h"

class RowTexts
{
public:
    long GetSize() const { return static_cast<long>(m_rows.size()); }
    bool IsEmpty() const { return m_rows.empty(); }
    // Row 0 is the first; the row must exist.
    CString GetAt(long row) const;
    // The row's text where it is kept, valid until the rows change.
    std::wstring_view View(long row) const;
    void Add(const CString& text);
    void SetAt(long row, const CString& text);
    // Puts the rows given before the rows held.
    void InsertFront(const CStringArray& rows);
    // Lets go of the first rows; once none is left, the last block's room is kept
    // for the rows to come (it is memory already in use, which new memory is not).
    void RemoveFront(long count);
    void RemoveAll();

private:
    struct Span {
        size_t block;
        size_t begin;
        size_t length;
    };

    Span Store(const CString& text);

    std::vector<std::wstring> m_blocks;
    std::vector<Span> m_rows;
};
