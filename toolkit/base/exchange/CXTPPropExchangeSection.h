#pragma once
// A section of a property exchange held for one scope: sections are
// reference counted and released, not deleted.
#include <memory>

#include "CXTPPropExchange.h"

struct CXTPPropExchangeSectionRelease {
    void operator()(CXTPPropExchange* pSection) const
    {
        if (pSection != nullptr)
            pSection->InternalRelease();
    }
};
using CXTPPropExchangeSection = std::unique_ptr<CXTPPropExchange, CXTPPropExchangeSectionRelease>;
