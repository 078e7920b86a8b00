#pragma once
#include "engines/physical/PeakBandPass.h"
#include "engines/physical/Memo.h"

namespace Physique
{
/** The wind model's grit: a biased tanh on the tube's output, blended in with the amount, and a
    band-passed noise that follows the output's level. A plain value inside the tube; allocates
    nothing. Thread: audio (one owner); prepare on the message thread. */
class WindGrit
{
public:
    void prepare (float sampleRate) noexcept { bruitGrain.design (2500.0f, 0.6f, sampleRate); }
    /** Clears the noise filter's state. */
    void clear() noexcept { bruitGrain.clearState(); }
    /** The amount, 0..1 (clamped). */
    void set (float windGrit) noexcept { grain = windGrit >= 0.0f ? (windGrit <= 1.0f ? windGrit : 1.0f) : 0.0f; }
    /** Whether the grit runs (and takes one noise draw a sample). */
    bool active() const noexcept { return grain > 0.001f; }
    /** Shapes xs[0, n) in place (xs runs to a multiple of eight past n) with one noise draw a sample
        from `draws`. */
    void run (float* xs, const float* draws, int n) noexcept
    {
        shape (xs, n);
        addNoise (xs, draws, n);
    }
    /** run's first part: the biased tanh blended in, four samples at a time. */
    void shape (float* xs, int n) noexcept;
    /** run's second part: the band-passed noise at the shaped output's level. */
    void addNoise (float* xs, const float* draws, int n) noexcept;
    /** The amount and the noise band, as addNoise reads them (one voice a lane beside others). */
    float amount() const noexcept { return grain; }
    PeakBandPass& noiseBand() noexcept { return bruitGrain; }

private:
    float grain = 0.0f;
    PeakBandPass bruitGrain;
    Memo grainGainMemo, grainNormMemo, grainBiasMemo;
};
} // namespace Physique
