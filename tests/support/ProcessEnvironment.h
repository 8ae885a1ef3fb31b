#pragma once

#include <string>

namespace testsupport {

enum class ListPlace { First, Last };

// This process's environment as a block for CreateProcessW (with
// CREATE_UNICODE_ENVIRONMENT), with value added first or last to the
// ';'-separated list variable name, which is set to value when missing.
std::wstring EnvironmentWithListEntry(const std::wstring& name, const std::wstring& value, ListPlace place);

// An environment variable of this process, set while the object lives: the stand-ins
// read their test switches from there.
class ScopedVariable {
public:
    ScopedVariable(const wchar_t* name, const wchar_t* value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::wstring m_name;
};

} // namespace testsupport
