#pragma once
#include "engines/dna/DNAProfile.h"
#include <vector>

/** The attack of a reference note: mean-power envelopes, the spectral centroid and noise share of
    the first frame after the onset, and the level and decay of the noise above the partials.
    Thread: any (no state); allocates. */
class DNAAttackAnalyzer
{
public:
    DNAAttackAnalyzer() = delete;

    /** Mean power in dB of consecutive whole blocks of round(stepMs) from `start`, up to the end of
        the samples or lengthMs after start (when lengthMs > 0). Empty when not one block fits. */
    static std::vector<float> enveloppeDb (const std::vector<float>& samples, double sampleRate, int start,
                                           float stepMs, float lengthMs);

    /** Fills the envelopes, centroidHz, noiseShare, noiseCentroidHz, noiseDb and noiseT60Ms of a
        profile whose partials are measured; adds the attack-noise note when it cannot measure it. */
    static void mesurer (DNAProfile& profile, const std::vector<float>& samples);
};
