#pragma once
#include "core/params/ParamDesc.h"
#include <juce_core/juce_core.h>
#include <algorithm>
#include <cmath>

/** The value text of a whole-number row whose values are names: the name at the value held to the
    row's range (and to the list). A row takes it as `withText (namedValueText<kNames>)`. Thread: any. */
template <const auto& names>
juce::String namedValueText (const ParamDesc& row, double value)
{
    const int v = row.heldWhole (std::isfinite (value) ? (int) std::lround (value) : (int) row.minimum);
    return names[(size_t) std::clamp (v, 0, (int) names.size() - 1)];
}
