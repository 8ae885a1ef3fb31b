/*
 * Turns a RECT into a [left, top, right, bottom] array and a bar's title into UTF-8, the two
 * pieces the host's JSON writers share.
 */
#include "HostJson.h"

#include "CXTPCommandBar.h"
#include "HostChannel.h"

namespace hostjson {

nlohmann::json RectJson(const RECT& rc)
{
    return nlohmann::json::array({rc.left, rc.top, rc.right, rc.bottom});
}

std::string BarTitle(const CXTPCommandBar* pBar)
{
    return pBar ? hostchannel::Utf8(pBar->GetTitle().GetString()) : std::string();
}

} // namespace hostjson
