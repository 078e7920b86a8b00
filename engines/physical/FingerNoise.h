#pragma once
#include "engines/physical/PeakBandPass.h"
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Physique
{
/** The finger landing on the objects body: 18 ms of band-passed noise with a low 130 Hz knock,
    at a note's start or a legato move. It draws from the body's random generator, handed in.
    Thread: audio (inside its body). */
class FingerNoise
{
public:
    void reset() noexcept { remaining = 0; }
    /** A finger lands at the given level. */
    void poser (float niveau, float sr) noexcept
    {
        remaining = longueur = std::max (1, (int) (0.018f * sr));
        amplitude = niveau;
        phase = 0.0f;
        filtre.design (2500.0f, 1.2f, sr);
    }
    bool playing() const noexcept { return remaining > 0; }

    /** Adds one sample of the landing to `out` (only while it plays). */
    __attribute__ ((always_inline)) void addTo (float& out, uint32_t& alea, float sr) noexcept
    {
        constexpr float twoPi = 6.28318530717958647692f;
        const float q = (float) remaining / (float) longueur;
        phase += twoPi * 130.0f / sr;
        out += (filtre.process (aleaSigne (alea)) * 0.5f * q * q * q + std::sin (phase) * 0.18f * q * q) * amplitude;
        --remaining;
    }

private:
    int remaining = 0, longueur = 1;
    float amplitude = 0, phase = 0;
    PeakBandPass filtre;
};
} // namespace Physique
