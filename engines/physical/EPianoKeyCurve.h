#pragma once

struct ContexteVoix;

/** The electric piano's per-key tuning stretch and its strike-velocity curve, shared by every
    voice of the electric piano. Thread: any (audio in the voices). */
namespace EPianoKeyCurve
{
/** Stretch of the electric piano's tuning, in cents, for a note: flat in the bass, sharp in the
    treble, as a tuner stretches a piano. */
float etirementCents (float note) noexcept;
/** The strike velocity (0..1) the electric piano plays for a key's velocity `v`: the curve, floor
    and ceiling of `contexte` with the per-key table's offsets for `note`; `v` itself for any
    other model. */
float velociteFrappe (const ContexteVoix* contexte, int note, float v) noexcept;
} // namespace EPianoKeyCurve
