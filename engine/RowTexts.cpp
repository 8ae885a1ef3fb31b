#include "RowTexts.h"

#include <algorithm>

namespace {

// A block this large is mapped on its own by the heap, away from its free lists.
constexpr size_t kBlockChars = 512 * 1024;

} // namespace

CString RowTexts::GetAt(long row) const
{
    const std::wstring_view text = View(row);
    return CString(text.data(), static_cast<int>(text.size()));
}

std::wstring_view RowTexts::View(long row) const
{
    const Span& span = m_rows.at(static_cast<size_t>(row));
    return std::wstring_view(m_blocks[span.block]).substr(span.begin, span.length);
}

RowTexts::Span RowTexts::Store(const CString& text)
{
    const size_t length = static_cast<size_t>(text.GetLength());
    if (m_blocks.empty() || m_blocks.back().capacity() - m_blocks.back().size() < length) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(std::max(kBlockChars, length));
    }
    std::wstring& block = m_blocks.back();
    const Span span{m_blocks.size() - 1, block.size(), length};
    block.append(text.GetString(), length);
    return span;
}

void RowTexts::Add(const CString& text)
{
    m_rows.push_back(Store(text));
}

// The old text stays in its block unused; rows are seldom replaced.
void RowTexts::SetAt(long row, const CString& text)
{
    m_rows.at(static_cast<size_t>(row)) = Store(text);
}

void RowTexts::InsertFront(const CStringArray& rows)
{
    RowTexts joined;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i)
        joined.Add(rows[i]);
    for (long i = 0; i < GetSize(); ++i)
        joined.Add(GetAt(i));
    *this = std::move(joined);
}

void RowTexts::RemoveFront(long count)
{
    m_rows.erase(m_rows.begin(), m_rows.begin() + std::min(static_cast<size_t>(std::max(count, 0L)), m_rows.size()));
    if (m_blocks.empty())
        return;
    if (m_rows.empty()) {
        std::wstring room = std::move(m_blocks.back());
        room.clear();
        m_blocks.clear();
        m_blocks.push_back(std::move(room));
        return;
    }
    // A replaced row may lie in a later block than the rows after it.
    size_t first = m_blocks.size() - 1;
    for (const Span& span : m_rows)
        first = std::min(first, span.block);
    m_blocks.erase(m_blocks.begin(), m_blocks.begin() + static_cast<std::ptrdiff_t>(first));
    for (Span& span : m_rows)
        span.block -= first;
}

void RowTexts::RemoveAll()
{
    m_blocks.clear();
    m_rows.clear();
}
