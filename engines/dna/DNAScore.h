#pragma once
#include "engines/dna/DNAProfile.h"
#include <juce_core/juce_core.h>
#include <cstdint>
#include <map>
#include <vector>

/** How well a rendering of the string model reproduces a zone's reference recording: four
    distances (spectra in dB, decay times in octaves, partial frequencies in cents, level envelope
    in dB), their weighted sum, and the partial pairs behind two of them. 0 means identical.
    Thread: any; keeps no state, so calls may run concurrently; allocates. */
class DNAScore
{
public:
    DNAScore() = delete;

    /** The four weights, in the order of the terms. */
    struct Poids
    {
        double stft = 0, t60 = 0, freqCents = 0, envelope = 0;
    };

    /** One reference partial paired with a candidate partial. */
    struct ParPartiel
    {
        int32_t n = 0;            ///< number of the reference partial
        float cents = 0;          ///< 1200 log2 (candidate hz / reference hz)
        float t60Octaves = 0;     ///< log2 (candidate T60 / reference T60); 0 unless both have one
        float weight = 0;         ///< the reference partial's linear amplitude
        bool hasT60 = false;      ///< both partials have a T60
    };

    /** The result of one comparison; all zero and empty before scoring. */
    struct Detail
    {
        double total = 0, stft = 0, t60 = 0, freqCents = 0, envelope = 0;
        double spectrum512 = 0, spectrum1024 = 0, spectrum2048 = 0;
        double gainDb = 0, offsetMs = 0;
        int32_t pairedPartials = 0, pairedT60s = 0;
        std::vector<ParPartiel> pairs;
        std::vector<juce::String> notes;
    };

    /** Partials further apart than this are not paired. */
    static constexpr double pairingCents = 35.0;
    /** Terms that cannot be computed take these values. */
    static constexpr double freqPenaltyCents = 100.0, t60PenaltyOctaves = 3.0;

    /** Aligns the candidate's onset on the reference's, matches its level after the onset, and
        measures the four terms (the candidate's partials by a full analysis). Both signals have
        `sampleRate`. */
    static Detail comparer (const std::vector<float>& reference, const DNAProfile& referenceProfile,
                            const std::vector<float>& candidate, double sampleRate, const Poids& weights);

    /** Mean distance in dB between the Hann-windowed spectra (40 Hz to 16 kHz) of frames of 2^fftOrder
        points centred from the onset to the end of the reference, over the cells within 80 dB of the
        reference's peak. 0 when no frame's centre lies inside the reference. */
    static double ecartSpectres (const std::vector<float>& reference, const std::vector<float>& candidate,
                                 double sampleRate, int onsetSample, int fftOrder);

    /** The weights under the keys "stft", "t60", "freqCents" and "envelope"; 0 for a missing key. */
    static Poids poidsDepuis (const std::map<juce::String, double>& weights);
};
