#pragma once
#include <utility>

/** How a control is mapped to a macro when the player assigns it, so that the assignment leaves
    the control where it is. Pure functions. Thread: any. */
namespace MacroAssignment
{
/** The widest range inside lo..hi over which macro value `macroValue` gives `value`: (min, max)
    with min + (max - min) x macroValue = value (the value taken inside lo..hi first). A value at
    the end the macro would move it towards gives an empty range (min == max). */
std::pair<double, double> rangeKeeping (double value, double lo, double hi, double macroValue) noexcept;

/** The `inverted` flag with which a button in `toggleState` stays so at macro value
    `macroValue` (a mapped button is on when (value >= 0.5) xor inverted). */
bool invertedKeeping (double macroValue, bool toggleState) noexcept;
} // namespace MacroAssignment
