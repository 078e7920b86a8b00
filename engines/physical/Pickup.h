#pragma once
#include "engines/physical/Reglages.h"

namespace Physique
{
/** The pickup of a body: its shaping values that hold for a whole block (gain k, voicing offset,
    rest level, norm), and its transfer of one sample: the e-piano's tine shaping, or the
    guitar's soft curve mixed with the magnet's pull (its state in `precedent` and `magnet`) when
    the magnet is allowed and m > 0. Thread: audio; allocates nothing. */
struct FormeMicro { float k = 1.0f, vo = 0.0f, a = 0.0f, repos = 0.0f, norm = 1.0f; };

/** The block's shaping values for the settings at gain k. */
FormeMicro formeMicro (const Reglages& r, float k) noexcept;

/** One sample x through the pickup shaped by f (called from the body's sample loop, as before the
    pickup had a file of its own). */
float micro (float x, float& precedent, float& magnet, const Reglages& r, const FormeMicro& f, bool aimantPermis, float m,
                    float d, float o, float c1, float c2) noexcept;
} // namespace Physique
