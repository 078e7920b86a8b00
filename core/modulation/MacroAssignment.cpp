#include "core/modulation/MacroAssignment.h"
#include <algorithm>

namespace MacroAssignment
{
std::pair<double, double> rangeKeeping (double value, double lo, double hi, double macroValue) noexcept
{
    if (hi < lo)
        std::swap (lo, hi);
    const double c = std::clamp (value, lo, hi);
    const double v = std::clamp (macroValue, 0.0, 1.0);
    // min = c - span x v and max = c + span x (1 - v), both inside lo..hi.
    double span = hi - lo;
    if (v > 0.0)
        span = std::min (span, (c - lo) / v);
    if (v < 1.0)
        span = std::min (span, (hi - c) / (1.0 - v));
    return { c - span * v, c + span * (1.0 - v) };
}

bool invertedKeeping (double macroValue, bool toggleState) noexcept
{
    return (macroValue >= 0.5) != toggleState;
}
} // namespace MacroAssignment
