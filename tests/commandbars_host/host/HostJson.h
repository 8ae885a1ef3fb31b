#pragma once
// Pieces of the host's JSON that its state and its forms (the frame's log,
// the MDI children, the dialog bars) write alike.
#include <windows.h>

#include <nlohmann/json.hpp>

#include <string>

class CXTPCommandBar;

namespace hostjson {

// [left, top, right, bottom].
nlohmann::json RectJson(const RECT& rc);

// The bar's title in UTF-8; empty for no bar.
std::string BarTitle(const CXTPCommandBar* pBar);

} // namespace hostjson
