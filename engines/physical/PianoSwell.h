#pragma once
#include "engines/physical/ReglagesPiano.h"
#include <cmath>

namespace Physique
{
/** The acoustic piano key's pressure swell: pressure on a held key, smoothed over 80 ms,
    raises its level and lengthens its strings' decay. A plain value inside the piano;
    allocates nothing. Thread: audio. */
class PianoSwell
{
public:
    /** The smoothing step of a 32-sample sub-block at the rate. */
    void prepare (float rate) noexcept { pas = 1.0f - std::exp (-32.0f / (0.08f * rate)); }
    void clear() noexcept { gonfle = 0; }
    /** The next sub-block's swell under `pression` (0..1; `debut` at the strike: no smoothing).
        Returns the factor of the strings' decay rates. */
    float follow (const ReglagesPiano& r, float pression, bool debut) noexcept
    {
        const auto borne01 = [] (float x) noexcept { return x >= 0.0f ? (x <= 1.0f ? x : 1.0f) : 0.0f; };
        const float x = borne01 (r.pianoPressSwell) * borne01 (pression);
        const float a = debut ? 1.0f : pas;
        gonfle += (x - gonfle) * a;
        gainGonfle = 1.0f + 1.5f * gonfle;
        return 1.0f - 0.97f * gonfle;
    }
    /** The level's factor. */
    float gain() const noexcept { return gainGonfle; }

private:
    float pas = 1.0f - std::exp (-32.0f / (0.08f * 48000.0f));
    float gonfle = 0, gainGonfle = 1;
};
} // namespace Physique
