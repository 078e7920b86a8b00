/*
 * Keeps one table with a nylon and a steel value per parameter, and copies one kind's values into
 * a parameter record. The accessors clamp their arguments, so an index outside the table reads its
 * nearest end.
 */
#include "instrument/physical/GuitarStrings.h"
#include "engines/physical/PhysiqueParams.h"
#include <algorithm>

namespace GuitarStrings
{
namespace
{
struct Ligne
{
    int parameter;
    float nylon, acier;
};

// The row position is the index j. Keep `paramCount` equal to the number of rows: a missing row
// would still compile, zero-filled, and `charger` would then write 0 to parameter 0.
constexpr Ligne column[paramCount] = {
    { PhysIdx::gtrString, 0.0f, 1.0f }, { PhysIdx::gtrPluck, 0.0f, 2.0f },  { PhysIdx::gtrPosition, 0.3f, 0.38f },
    { PhysIdx::gtrHard, 0.4f, 0.6f },   { PhysIdx::gtrSnap, 0.2f, 0.4f },   { PhysIdx::gtrAngle, 0.5f, 0.45f },
    { PhysIdx::gtrDecay, 0.8f, 0.85f }, { PhysIdx::gtrDamp, 0.4f, 0.45f },  { PhysIdx::gtrStiff, 0.35f, 0.33f },
    { PhysIdx::gtrBeat, 0.4f, 0.4f },   { PhysIdx::gtrDrift, 0.2f, 0.3f },  { PhysIdx::gtrBody, 0.0f, 1.0f },
    { PhysIdx::gtrSize, 0.5f, 0.55f },  { PhysIdx::gtrAir, 0.5f, 0.6f },    { PhysIdx::gtrTop, 0.5f, 0.6f },
    { PhysIdx::gtrSymp, 0.3f, 0.45f },  { PhysIdx::gtrMix, 0.6f, 0.65f },
};
} // namespace

int parameter (int j) noexcept { return column[std::clamp (j, 0, paramCount - 1)].parameter; }

float valeur (int kind, int j) noexcept
{
    const auto& l = column[std::clamp (j, 0, paramCount - 1)];
    return std::clamp (kind, 0, 1) == 0 ? l.nylon : l.acier;
}

void charger (PhysiqueParams& params, int kind) noexcept
{
    // Overwrites whatever these parameters held; the rest of the record is untouched.
    for (int j = 0; j < paramCount; ++j)
        params.set (parameter (j), valeur (kind, j));
}
} // namespace GuitarStrings
