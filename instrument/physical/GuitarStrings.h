#pragma once

class PhysiqueParams;

/** The guitar's two string kinds, NYLON (0) and STEEL (1): each sets the same 17 parameters of
    the pluck, string and body (the hand, MPE, play, tone and output are no part of a kind).
    NYLON is the guitar's start sound for these parameters. Thread: any. */
namespace GuitarStrings
{
inline constexpr int paramCount = 17;
/** Parameter index j (0..16) of a kind's column. */
int parameter (int j) noexcept;
/** Its value for kind `kind` (clamped to 0..1). */
float valeur (int kind, int j) noexcept;
/** Writes kind `kind`'s 17 values, one `set` each. */
void charger (PhysiqueParams& params, int kind) noexcept;
} // namespace GuitarStrings
