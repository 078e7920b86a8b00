#pragma once
#include "engines/dna/DNAPartialTracker.h"
#include "engines/dna/DNAProfile.h"
#include <atomic>

/** Per-partial measures of a reference note from its final track: presence, the decay line (level
    at the onset, T60 and its fit quality), a possible second vibration, the relative amplitudes and
    the three partial notes, and later the sine phases of the one-vibration partials.
    Thread: any (no state); allocates. */
class DNADecayMeasures
{
public:
    DNADecayMeasures() = delete;

    /** Fills profile.partials (one per tracked partial) and levelDb, and adds the partial notes.
        `medians` are the final pass's medians; f0 and B those of the fit. `stop` (may be null) is
        polled before each partial: a stop leaves the remaining partials absent. */
    static void mesurer (DNAProfile& profile, const std::vector<float>& samples, const DNAPartialTracker::Suivi& track,
                         const std::vector<float>& medians, float f0, float B, const std::atomic<bool>* stop = nullptr);

    /** The decay line through (time, level) points: false (no decay) with fewer than 10 points, a
        span under 0.2 s or a slope of -0.5 dB/s or more. `r2` is set whenever the line is fitted. */
    static bool droite (const std::vector<double>& t, const std::vector<double>& v, double& a, double& slope, double& r2);

    /** Sine phases at the string start of the partials with one vibration. */
    static void phases (DNAProfile& profile, const std::vector<float>& samples);
};
