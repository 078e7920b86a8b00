#pragma once
#include "core/modulation/ModAmounts.h"
#include "core/params/ParamDesc.h"
#include <functional>

/** The binding of one modulatable parameter, filled by the editor that builds its knob (usually a
    member beside the knob): a display name, the unit of its depths ("Hz", "ms", "oct" or empty;
    "oct" makes the rotary rings multiplicative), the bounds of every depth, the parameter's
    modulation record (null: the knob offers no modulation) and what to run after every depth
    change made through the knob or its pop-ups. Thread: message. */
struct ModulationTarget
{
    const char* name = nullptr;
    const char* unit = "";
    float modMin = -1.0f;
    float modMax = 1.0f;
    ModAmounts* amounts = nullptr;
    std::function<void()> onChanged;
};

/** The row of a modulation record's rise and fall slews (`slewRise`, `slewFall`): whole
    milliseconds, 0 (no smoothing) on double-click. */
inline constexpr ParamDesc slewRow { "slew", "Slew", "ms", 0.0, 0.0, 10000.0, false, 1.0 };

namespace ModulationDepth
{
/** A depth counts as present (ring, tick, menu entry) above this magnitude. */
constexpr float presence = 0.001f;
inline bool present (float depth) noexcept { return depth > presence || depth < -presence; }
/** True when the target's unit is "oct" (case ignored). */
bool inOctaves (const ModulationTarget&) noexcept;
} // namespace ModulationDepth
