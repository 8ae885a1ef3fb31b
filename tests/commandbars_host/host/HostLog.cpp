/*
 * A single JSON array, made on first use, that a mutex guards for each write, clear and read, so
 * writers on other threads can share it.
 */
#include "HostLog.h"

#include <windows.h>

HostLog& HostLog::Instance()
{
    static HostLog log;
    return log;
}

void HostLog::Write(nlohmann::json entry)
{
    // The entry is stamped before the lock is taken, so two threads' entries can land out of tick
    // order.
    entry["tick"] = ::GetTickCount64();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.push_back(std::move(entry));
}

void HostLog::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries = nlohmann::json::array();
}

nlohmann::json HostLog::Entries() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries;
}
