#pragma once
// UTF-8 for the CSV file: what the writer stores, and what the loader accepts.
#include <string>
#include <string_view>

#include "Framework.h"

class Utf8Codec
{
public:
    // Appends the text's UTF-8 to the bytes.
    static void Append(std::wstring_view text, std::string& bytes);
    // False when the bytes are not valid UTF-8.
    static bool Decode(std::string_view bytes, CString& text);
};
