#pragma once
// What the host's bars sent and what reached its frame, in order, each entry
// stamped with the tick it was written at. The menu sound thread writes to it
// too.
#include <nlohmann/json.hpp>

#include <mutex>

class HostLog {
public:
    static HostLog& Instance();

    void Write(nlohmann::json entry);
    void Clear();
    nlohmann::json Entries() const;

private:
    HostLog() = default;
    mutable std::mutex m_mutex;
    nlohmann::json m_entries = nlohmann::json::array();
};
