#pragma once
#include "engines/dna/DNAProfile.h"
#include <atomic>
#include <vector>

/** Takes the modelled partials out of a recording: sample-by-sample subtraction of decaying sines,
    and the attack residual (the first 0.4 s after the onset with the partial bins of each frame
    pulled down to the local noise level). Thread: any (no state); allocates. */
class DNAResidualExtractor
{
public:
    DNAResidualExtractor() = delete;

    struct Partiel
    {
        float hz = 0, amp = 0, t60S = 1, phaseRad = 0, amp2 = 0, t60S2 = 0, phaseRad2 = 0, hz2 = 0;
    };

    /** One model per profile partial, in order (absent partials with amp 0). */
    static std::vector<Partiel> modeles (const DNAProfile& profile);

    /** Subtracts the models from samples start .. end - 1 in place (end limited to the count). */
    static void soustrairePartiels (std::vector<float>& samples, double sampleRate, int start, int end,
                                    const std::vector<Partiel>& partials, const std::atomic<bool>* stop = nullptr);

    /** The attack residual of a measured profile: int(0.4 sampleRate) samples, the last one 0; empty
        when nothing can be produced. */
    static std::vector<float> residuAttaque (const DNAProfile& profile, const std::vector<float>& samples,
                                             const std::vector<Partiel>& models, const std::atomic<bool>* stop = nullptr);
};
