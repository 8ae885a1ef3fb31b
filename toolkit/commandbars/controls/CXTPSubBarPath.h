#pragma once
// The bars that a walk over popups and their sub-bars is inside of, one path
// for each kind of walk and thread. A program can make a popup open a bar
// that holds it, directly or further up: a walk that comes to a bar it is
// inside of already goes no further there, so it ends where the circle closes.
#include "Framework.h"

#include <vector>

class CXTPCommandBar;

class CXTPSubBarPath {
public:
    // Resolve: a stored layout's popups given their bars, from the toolbars down.
    enum Walk { Copy, Compare, Contains, Find, Hidden, Resolve, WalkCount };

    // Enters the bar (null: none) unless the walk is inside it already.
    CXTPSubBarPath(Walk walk, const CXTPCommandBar* pBar);
    ~CXTPSubBarPath();
    CXTPSubBarPath(const CXTPSubBarPath&) = delete;
    CXTPSubBarPath& operator=(const CXTPSubBarPath&) = delete;

    // The walk was inside the bar already: going into it again closes a circle.
    BOOL Closes() const { return m_bCloses; }

private:
    std::vector<const CXTPCommandBar*>& m_path;
    BOOL m_bCloses = FALSE;
    BOOL m_bEntered = FALSE;
};
