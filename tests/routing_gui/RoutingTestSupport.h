#pragma once
// Shared by the routing tests: the start sound holds a few depths of its own, so the tests
// begin from an instrument without any.
#include "core/modulation/ModAmounts.h"
#include "ui/routing/MpeKnobCatalogue.h"
#include <vector>

class OndavellProcessor;

namespace routingtest
{
inline void toutAZero (OndavellProcessor& p)
{
    std::vector<MpeKnobEntry> out;
    collectMpeKnobEntries (p, out);
    for (auto& e : out)
        for (int s = 0; s < MpeSources::count; ++s)
            setMpeDepth (*e.amounts, s, 0.0f);
}
} // namespace routingtest
