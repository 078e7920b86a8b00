/*
 * Describes the macros as parameter rows and binds a row to a live MacroManager: desc() serves a
 * table built once, and ref() pairs a row with closures that read and write through the manager.
 */
#include "core/modulation/MacroRows.h"
#include "core/modulation/MacroManager.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace MacroRows
{
namespace
{
// An index out of range lands on the nearest macro: -1 gives 0, and with four macros 4 gives 3.
int clampMacro (int m) noexcept { return std::clamp (m, 0, MacroManager::numMacros - 1); }

/** Whole percent with no space, as the front panel has always written a macro's value. */
juce::String wholePercent (const ParamDesc&, double v) { return juce::String ((int) std::nearbyint (v * 100.0)) + "%"; }

constexpr ParamDesc row (const char* label, const char* tooltip) noexcept
{
    return ParamDesc { "value", label, "%", 0.5, 0.0, 1.0 }.withText (wholePercent).explained (tooltip);
}
} // namespace

const ParamDesc& desc (int macro) noexcept
{
    static const std::array<ParamDesc, MacroManager::numMacros> rows {
        row ("Macro 1", "Macro 1: moves every control assigned to it"),
        row ("Macro 2", "Macro 2: moves every control assigned to it"),
        row ("Macro 3", "Macro 3: moves every control assigned to it"),
        row ("Macro 4", "Macro 4: moves every control assigned to it"),
    };
    return rows[(size_t) clampMacro (macro)];
}

ParamRef ref (MacroManager& manager, int macro)
{
    const int m = clampMacro (macro);
    // The closures hold a reference to the manager, so it must outlive the returned ParamRef; m is
    // copied in, already clamped.
    return { desc (m), [&manager, m] { return (float) manager.getValue (m); },
             [&manager, m] (float v) { manager.setValue (m, (double) v); }, nullptr };
}
} // namespace MacroRows
