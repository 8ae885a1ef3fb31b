/*
 * Builds a changed copy of this process's environment block and sets variables for a scope.
 * EnvironmentWithListEntry copies each entry and rewrites the first one whose name matches;
 * ScopedVariable sets a variable on construction and removes it on destruction.
 */
#include "ProcessEnvironment.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>

namespace testsupport {

std::wstring EnvironmentWithListEntry(const std::wstring& name, const std::wstring& value, ListPlace place)
{
    const std::wstring prefix = name + L"=";
    std::wstring block;
    bool seen = false;
    wchar_t* env = ::GetEnvironmentStringsW();
    for (const wchar_t* p = env; *p != 0; p += std::wcslen(p) + 1) {
        std::wstring entry = p;
        // The name is compared without regard to case and only the first such entry is rewritten;
        // e.g. name PATH, value C:\x and First turn Path=a;b into PATH=C:\x;a;b.
        if (!seen && _wcsnicmp(entry.c_str(), prefix.c_str(), prefix.size()) == 0) {
            const std::wstring old = entry.substr(prefix.size());
            entry = prefix + (place == ListPlace::First ? value + L";" + old : old + L";" + value);
            seen = true;
        }
        block += entry;
        block.push_back(L'\0');
    }
    ::FreeEnvironmentStringsW(env);
    if (!seen) {
        block += prefix + value;
        block.push_back(L'\0');
    }
    // The block ends with one more null after the last entry's own terminator.
    block.push_back(L'\0');
    return block;
}

ScopedVariable::ScopedVariable(const wchar_t* name, const wchar_t* value)
    : m_name(name)
{
    EXPECT_TRUE(::SetEnvironmentVariableW(name, value));
}

ScopedVariable::~ScopedVariable()
{
    ::SetEnvironmentVariableW(m_name.c_str(), nullptr);
}

} // namespace testsupport
