#pragma once
// What the program stored for the user (the bars, the options, the shortcut
// keys) may come back damaged in any way: a load that throws on it ends there
// and nothing else does, so the frame goes on with the bars it built.
#include <functional>

namespace StoredState {

void Load(const std::function<void()>& load);

} // namespace StoredState
