/*
 * Maps a key to its tuning offset by interpolating a table, and a played velocity to a strike
 * velocity through a power curve and an output range. Both functions keep no state.
 */
#include "engines/physical/EPianoKeyCurve.h"
#include "engines/physical/ContexteVoix.h"
#include <cmath>

namespace
{
// A NaN fails the first comparison and comes out as lo.
float clampTo (float x, float lo, float hi) noexcept { return x >= lo ? (x <= hi ? x : hi) : lo; }
} // namespace

namespace EPianoKeyCurve
{
float etirementCents (float note) noexcept
{
    static const float notes[12] = { 21, 28, 33, 45, 60, 76, 81, 88, 93, 100, 105, 108 };
    static const float cents[12] = { -14, -9, -3, 0, 0, 0, 2, 5, 7.5f, 15, 26, 42 };
    if (note < 22.0f)
        return -14.0f;
    if (note > 108.0f)
        return 42.0f;
    // Linear between neighbouring points: note 96.5 lies halfway from 93 to 100, giving 11.25
    // cents.
    for (int k = 0; k < 11; ++k)
        if (note <= notes[k + 1])
            return cents[k] + (note - notes[k]) * (cents[k + 1] - cents[k]) / (notes[k + 1] - notes[k]);
    return 42.0f;
}

float velociteFrappe (const ContexteVoix* contexte, int note, float v) noexcept
{
    if (contexte == nullptr || ! contexte->ePiano)
        return v;
    float c = contexte->base[PhysIdx::epVelCurve], lo = contexte->base[PhysIdx::epVelMin], hi = contexte->base[PhysIdx::epVelMax];
    if (contexte->parNote != nullptr)
    {
        const auto* t = contexte->parNote;
        if (const float d = t->lire (29, note); d != 0.0f) c = clampTo (c + d, -1.0f, 1.0f);
        if (const float d = t->lire (30, note); d != 0.0f) lo = clampTo (lo + d, 0.0f, 1.0f);
        if (const float d = t->lire (31, note); d != 0.0f) hi = clampTo (hi + d, 0.0f, 1.0f);
    }
    // Neutral settings return v untouched, without even the clamp.
    if (c == 0.0f && lo == 0.0f && hi == 1.0f)
        return v;
    float x = clampTo (v, 0.0f, 1.0f);
    // A positive curve lifts soft strikes: at c = 1 the exponent is about 0.354 and 0.5 becomes
    // about 0.78; at c = -1 it becomes about 0.14.
    if (c != 0.0f)
        x = std::pow (x, std::exp2 (-1.5f * c));
    return clampTo (lo + (hi - lo) * x, 0.0f, 1.0f);
}
} // namespace EPianoKeyCurve
