#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Physique
{
struct ReglagesObjet;

/** An object's irregularity for one note: 67 random values drawn from a seed (32 that detune
    the modes, 32 that change their ring times, three that scatter the decay, material and hit
    point), and how they apply at a given irregularity 0..1. Fixed storage. Thread: audio (one
    owner). */
struct ObjectIrregularity
{
    /** Redraws the 67 values from `graine` and moves the seed on. */
    void draw() noexcept;

    /** Scatters the decay `D`, the material of `s` and the hit `p` by the irregularity of `s`. */
    void scatter (ReglagesObjet& s, float& D, float& p) const noexcept;

    /** The frequency factor of mode or partial k (k > 0) at irregularity `irr`. */
    float detune (int k, float irr) const noexcept
    {
        return std::exp2 ((float) std::min (2 * (k + 1), 12) * irr * irr * aleas[k] / 1200.0f);
    }

    /** The ring time factor of mode or partial k at irregularity `irr`. */
    float ring (int k, float irr) const noexcept { return std::exp2 (aleas[32 + k] * 0.8f * irr); }

    float aleas[67] {};
    uint32_t graine = 0x9E3779B9u;
};
} // namespace Physique
