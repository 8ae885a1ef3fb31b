/*
 * Decodes an item's stored values into typed results on each call, choosing the form by the type
 * code; a type that does not match yields empty output. The view forms avoid a copy when the file
 * text can be used as it stands, and PlainText and Rtf copy their result out of a local scratch
 * string.
 */
#include "Item.h"

#include <charconv>

namespace notesdb {

std::vector<std::string> Item::Texts() const {
    if (Is(ItemType::Text) || Is(ItemType::TextList)) return values.Texts();
    if (Is(ItemType::RichText)) return {PlainText()};
    return {};
}

std::vector<double> Item::Numbers() const {
    std::vector<double> numbers;
    if (!Is(ItemType::Number) && !Is(ItemType::NumberList)) return numbers;
    for (const std::string& text : values.Texts()) {
        double v = 0;
        // Text that does not parse leaves v at 0, so it still adds an entry.
        std::from_chars(text.data(), text.data() + text.size(), v);
        numbers.push_back(v);
    }
    return numbers;
}

std::vector<DateTime> Item::Datetimes() const {
    std::vector<DateTime> result;
    if (!Is(ItemType::Datetime) && !Is(ItemType::DatetimeList)) return result;
    for (const std::string& text : values.Texts())
        if (auto dt = DateTime::Parse(text)) result.push_back(*dt);
    return result;
}

std::string Item::PlainText() const {
    std::string scratch;
    return std::string(PlainTextView(scratch));
}

std::string Item::Rtf() const {
    std::string scratch;
    return std::string(RtfView(scratch));
}

std::string_view Item::PlainTextView(std::string& scratch) const {
    return Is(ItemType::RichText) ? values.FirstTextView(scratch) : std::string_view();
}

std::string_view Item::RtfView(std::string& scratch) const {
    return hasRtf ? rtf.FirstTextView(scratch) : std::string_view();
}

}  // namespace notesdb
