#pragma once
// What the theme tests of the standard controls share: the colour manager's
// colours, and theme objects made by their factories with metrics loaded.
#include "CXTPColorManager.h"

#include <memory>

// The colour of a system colour index as the themes read it.
inline COLORREF Colour(int nIndex)
{
    return GetColorManager()->GetColor(nIndex);
}

// Theme number nTheme of a theme factory, its metrics loaded.
template <typename Theme, typename Factory> std::unique_ptr<Theme> MakeLoadedTheme(int nTheme)
{
    Factory factory;
    std::unique_ptr<Theme> pTheme(static_cast<Theme*>(factory.MakeThemeObject(nTheme)));
    pTheme->ReloadMetrics();
    return pTheme;
}
