#pragma once
#include "engines/dna/DNAProfile.h"
#include <atomic>
#include <vector>

/** Measures the DNA of one reference note (onset, pitch, partials with inharmonicity, decays and
    second vibrations, attack, residual and body modes, pluck position, attack residual, sympathetic
    resonances) into a DNAProfile, noting in English whatever it cannot measure. Never throws for
    bad input. Thread: any; keeps no state, so calls may run concurrently; allocates freely. */
class DNAAnalyzer
{
public:
    DNAAnalyzer() = delete;

    /** The version recorded with every analysis. */
    static constexpr int version = 7;

    /** `samples`: the recording mixed to mono; midiNote < 0 when no note is given; `stopFlag` (may
        be null) is read at the stop points and inside the long stages, and a stop returns what has
        been measured so far. */
    static DNAProfile analyser (const std::vector<float>& samples, double sampleRate, int midiNote,
                                const std::atomic<bool>* stopFlag = nullptr);

    /** The pitch the analysis finds (its f0Hz), tracked from `startHz` (the YIN estimate): the
        one measure of a reference's pitch, for the importer, the pitch tool and the analysis
        alike. 0 when nothing can be tracked. */
    static float hauteur (const std::vector<float>& samples, double sampleRate, float startHz);

    /** The onset of a note: 1 ms before the first sample reaching 5 % of the peak (finite samples),
        not before 0; 0 for a silent signal. */
    static int debut (const std::vector<float>& samples, double sampleRate);

    /** The pluck position from the partials' levels (comb fit against ln k); 0 with fewer than 8
        present partials among the first 25. Adds the uncertainty note when the confidence is low. */
    static void position (DNAProfile& profile);
};
