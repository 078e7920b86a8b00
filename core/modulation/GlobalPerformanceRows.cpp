/*
 * Describes the three global performance values in one static table and binds each row to its
 * field in the record passed in; an index outside the table is clamped, so -1 gives glide and 7
 * gives fine.
 */
#include "core/modulation/GlobalPerformanceRows.h"
#include <algorithm>
#include <array>

namespace GlobalPerformanceRows
{
namespace
{
int clampValue (int v) noexcept { return std::clamp (v, 0, numValues - 1); }
} // namespace

const ParamDesc& desc (int value) noexcept
{
    // The order must follow the Value enum, because the enum number is the index here and in
    // macroId.
    static const std::array<ParamDesc, numValues> rows {
        ParamDesc { "glideMs", "Global Glide", "ms", 0.0, 0.0, 2000.0, true, 0.0, ParamDesc::skewAt (0.0, 2000.0, 200.0), nullptr, 2000.0 },
        ParamDesc { "tuneSemis", "Global Tune", "st", 0.0, -24.0, 24.0, true, 0.0, 1.0, nullptr, 48.0 },
        ParamDesc { "fineCents", "Global Fine", "ct", 0.0, -100.0, 100.0, true, 0.0, 1.0, nullptr, 200.0 },
    };
    return rows[(size_t) clampValue (value)];
}

const char* macroId (int value) noexcept
{
    static const char* const ids[] { "global_glide", "global_tune", "global_fine" };
    return ids[clampValue (value)];
}

ParamRef ref (GlobalPerformanceParams& g, int value)
{
    // After the clamp, default can only mean fine.
    switch (clampValue (value))
    {
        case glide: return ParamRef::of (desc (glide), g.glideMs, &g.glideMod);
        case tune: return ParamRef::of (desc (tune), g.tuneSemis, &g.tuneMod);
        default: return ParamRef::of (desc (fine), g.fineCents, &g.fineMod);
    }
}
} // namespace GlobalPerformanceRows
