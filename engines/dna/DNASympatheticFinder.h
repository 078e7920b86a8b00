#pragma once
#include "engines/dna/DNAProfile.h"
#include "engines/dna/DNAResidualExtractor.h"
#include <atomic>
#include <vector>

/** Resonances of other strings under a note: peaks of the partial-free signal that stand out
    between 0.4 s and 1.2 s after the onset and still hold from 1.2 s to 2.5 s, away from every
    partial. Thread: any (no state); allocates. */
class DNASympatheticFinder
{
public:
    DNASympatheticFinder() = delete;

    using Ligne = DNAProfile::Sympathique;

    /** At most 6 resonances by rising frequency; empty for a note under 1 s after its onset. */
    static std::vector<DNAProfile::Sympathique> chercher (const std::vector<float>& samples, double sampleRate, int onsetSample,
                                                          int stringStartSample, const std::vector<DNAResidualExtractor::Partiel>& partials,
                                                          float levelDb, const std::atomic<bool>* stop = nullptr);

    /** Blackman-Harris amplitude spectrum in dB of `count` samples, zero-padded to the smallest power
        of two of at least twice the length; its bin width into binHz. */
    static std::vector<float> spectre (const float* samples, int count, double sampleRate, double& binHz);
};
