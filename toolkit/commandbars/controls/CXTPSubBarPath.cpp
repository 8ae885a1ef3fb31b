/*
 * Keeps one stack of bars per walk kind and thread, where each scoped object pushes its bar unless
 * the bar is already on the stack. The destructor pops only what its own object pushed, so these
 * objects must end in reverse order of creation.
 */
#include "CXTPSubBarPath.h"

#include "CThreadLocal.h"

#include <algorithm>

namespace {

struct WalkPaths {
    std::vector<const CXTPCommandBar*> paths[CXTPSubBarPath::WalkCount];
};

CThreadLocal<WalkPaths> t_walkPaths;

} // namespace

// The reference binds to the calling thread's vector for walk, which must be below WalkCount.
CXTPSubBarPath::CXTPSubBarPath(Walk walk, const CXTPCommandBar* pBar) : m_path(t_walkPaths.Get().paths[walk])
{
    if (pBar == nullptr)
        return;
    // A bar already on the path marks a circle and is not pushed a second time.
    m_bCloses = std::find(m_path.begin(), m_path.end(), pBar) != m_path.end();
    if (m_bCloses)
        return;
    m_path.push_back(pBar);
    m_bEntered = TRUE;
}

CXTPSubBarPath::~CXTPSubBarPath()
{
    // Pops only when this object pushed, which keeps the bars of the enclosing walks in place.
    if (m_bEntered)
        m_path.pop_back();
}
