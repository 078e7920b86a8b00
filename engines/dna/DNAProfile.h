#pragma once
#include <juce_core/juce_core.h>
#include <cstdint>
#include <vector>

/** The measured DNA of one reference note: onset, pitch, partials with their decays and second
    vibrations, the final tracking pass, envelopes, attack noise, residual spectrum and bands, body
    modes, pluck position, attack residual, sympathetic resonances and the English notes about
    whatever could not be measured. A plain value; every field holds its "not measured" default
    until the analysis fills it. Thread: any (a value). */
struct DNAProfile
{
    struct Partiel
    {
        int32_t n = 0;
        float hz = 0, amp = 0, ampDb = -200.0f, t60Ms = 0, t60R2 = 0, phase = 0;
        bool hasT60 = false;
        float secondDb = -200.0f, secondAmp = 0, secondT60Ms = 0, secondPhase = 0, secondCents = 0;
    };

    struct ModeCorps
    {
        float hz = 0, gain = 0, q = 0, prominenceDb = 0;
    };

    struct Sympathique
    {
        float hz = 0, levelDb = 0, atSeconds = 0, t60Seconds = 0, prominenceDb = 0;
    };

    struct Bande
    {
        float bandHz = 0, bandDb = 0;
    };

    double sampleRate = 0.0;
    int32_t midiNote = -1;
    int32_t onsetSample = 0, stringStartSample = 0, sampleCount = 0;
    float peakDb = -200.0f, yinHz = 0, yinConfidence = 0, f0Hz = 0, centsFromNote = 0;
    float inharmonicityB = 0, rawInharmonicityB = 0;
    int32_t fitPartials = 0;
    std::vector<Partiel> partials;
    int32_t trackFftSize = 0, trackHop = 0, trackFrames = 0, trackPartials = 0;
    std::vector<float> trackHz, trackDb, frameFloorDb;
    float envelopeStepMs = 10.0f;
    std::vector<float> envelopeDb;
    float attackStepMs = 1.0f;
    std::vector<float> attackEnvelopeDb;
    float centroidHz = 0, noiseShare = 0, noiseDb = -200.0f, noiseT60Ms = 0, noiseCentroidHz = 0;
    float levelDb = -200.0f;
    float residualBinHz = 0;
    std::vector<float> residualSpectrumDb;
    std::vector<Bande> residualDb;
    std::vector<ModeCorps> bodyModes;
    float pluckPosition = 0, pluckConfidence = 0;
    std::vector<float> attackResidualSamples;
    std::vector<Sympathique> sympathetic;
    std::vector<juce::String> notes;

    /** Appends an English note. */
    void noter (juce::String text) { notes.push_back (std::move (text)); }
};
