#pragma once
#include "engines/physical/PeakBandPass.h"

namespace Physique
{
/** The breath heard beside a blown tube's note: band-passed noise whose colour and level follow
    the noise settings and whose loudness follows the breath and the chiff. The band is designed
    again only when the colour moves. A plain value inside the tube. Thread: audio (one owner). */
class BreathNoise
{
public:
    void prepare (float sampleRate) noexcept { bruitSouffle.design (3000.0f, 0.7f, sampleRate); }
    /** Clears the band's state. */
    void clear() noexcept { bruitSouffle.clearState(); }
    /** The next set designs the band again. */
    void forget() noexcept { derniereCouleur = -1.0f; }
    /** The control step: the amount `windNoise` (0..1, clamped) and the colour (Hz) at rate sr. */
    void set (float windNoise, float windNoiseColor, bool cuivre, float sr) noexcept
    {
        const float bruit = windNoise >= 0.0f ? (windNoise <= 1.0f ? windNoise : 1.0f) : 0.0f;
        niveauBruit = 0.35f * bruit * bruit + (cuivre ? 0.0f : 0.01f);
        if (windNoiseColor != derniereCouleur)
        {
            derniereCouleur = windNoiseColor;
            bruitSouffle.design (windNoiseColor >= 200.0f ? (windNoiseColor <= 14000.0f ? windNoiseColor : 14000.0f) : 200.0f, 0.8f, sr);
        }
    }
    /** The next sample from the noise draw `draw`, at loudness `souffle`. */
    float next (float draw, float souffle) noexcept { return bruitSouffle.process (draw) * souffle * niveauBruit; }
    /** The band and the level, as next reads them (one voice a lane beside others). */
    PeakBandPass& band() noexcept { return bruitSouffle; }
    float level() const noexcept { return niveauBruit; }

private:
    PeakBandPass bruitSouffle;
    float derniereCouleur = -1.0f, niveauBruit = 0.0f;
};
} // namespace Physique
