#pragma once
#include <algorithm>
#include <cmath>

namespace Physique
{
/** The fall of a blown note's release: the pitch drops by up to 12 semitones (brass) or 7 (flute)
    along a curve over 0.15 to 0.5 s and keeps its lowest point once the fall has run its course;
    the breath's release lasts at least as long as the fall. A plain value inside the tube.
    Thread: audio (one owner). */
class ReleaseFall
{
public:
    /** Starts a fall of `windFall` (0..1; nothing under 0.001) at rate sr. */
    void start (float windFall, bool cuivre, float sr) noexcept
    {
        const float h = windFall >= 0.0f ? (windFall <= 1.0f ? windFall : 1.0f) : 0.0f;
        if (h > 0.001f)
        {
            chute = 0.0f;
            chuteMax = h * (cuivre ? 12.0f : 7.0f);
            const float T = 0.35f * h + 0.15f;
            pasChute = 32.0f * chuteMax / (T * sr);
            relacheChute = 1.6f * T;
        }
    }
    /** No fall (a note starts or moves). */
    void stop() noexcept { chute = pasChute = 0.0f; }
    /** As prepared: no fall and no fall time. */
    void clear() noexcept { chute = pasChute = chuteMax = relacheChute = 0.0f; }
    bool falling() const noexcept { return pasChute > 0.0f; }
    /** The pitch factor after one more control step of the fall. */
    float step() noexcept
    {
        if (chute < chuteMax)
            chute = std::min (chute + pasChute, chuteMax);
        return std::exp2 (-std::pow (chute / std::max (chuteMax, 0.001f), 1.4f) * chuteMax / 12.0f);
    }
    /** The breath's release time while falling. */
    float releaseTime (float windRelease) const noexcept { return std::fmax (relacheChute, windRelease); }

    /** The fall's depth in semitones and its release time in seconds, read by tests. */
    float depth() const noexcept { return chuteMax; }
    float time() const noexcept { return relacheChute; }

private:
    float chute = 0.0f, pasChute = 0.0f, chuteMax = 0.0f, relacheChute = 0.0f;
};
} // namespace Physique
