#pragma once
#include "engines/dna/DNAParams.h"
#include <juce_core/juce_core.h>
#include <map>
#include <memory>
#include <optional>
#include <vector>

/** One loaded instrument.json: its grid, settings and zones, one playable record per zone, the
    zones' status texts and their shared attack residuals. Built once by DNAInstrumentLoader::lire,
    then immutable (shared as a pointer to const). A copy shares the residual samples.
    Thread: built on the loading thread, then read by any. */
struct DNAInstrument
{
    struct VelocityLayer
    {
        juce::String name;
        int min = 1, max = 127;
    };

    struct Partial
    {
        int n = 1;
        float hz = 0, amp = 0, t60Ms = 0, phase = 0, secondAmp = 0, secondT60Ms = 0, secondPhase = 0, secondCents = 0;
    };

    struct BodyMode
    {
        float hz = 0, gain = 0, q = 0, prominenceDb = 0;
    };

    struct Dna
    {
        struct Sympathetic { float hz = 0, levelDb = 0, atMs = 0, t60Ms = 0; };
        float f0Hz = 0, inharmonicityB = 0, pluckPosition = 0, levelDb = -200.0f;
        std::vector<Partial> partials;
        std::vector<BodyMode> bodyModes;
        float onsetMs = 0, centroidHz = 0, noiseShare = 0, noiseDb = -200.0f, noiseT60Ms = 0, noiseCentroidHz = 0, stringDelayMs = 0;
        juce::String analysisFile, attackResidual;
        std::vector<Sympathetic> sympathetic;
        int analyzerVersion = 0;
    };

    struct Zone
    {
        int note = 60;
        juce::String layer;
        juce::String sample;
        std::optional<Dna> dna;
        juce::var calibratedParams;
        std::optional<double> score;
    };

    struct Residu
    {
        std::vector<float> samples;
        double sampleRate = 0.0;
    };

    int formatVersion = 0;
    juce::String name, family;
    std::vector<int> anchors;
    std::vector<VelocityLayer> velocityLayers;
    std::map<juce::String, double> scoreWeights;
    double maxSeconds = 0.0;
    juce::String optimizer;
    float velocityRangeDb = 0, pressureRangeDb = 0, slideHardness = 0, releaseMs = 0, velocityHardness = 0, velocityCurve = 1;
    std::vector<Zone> zones;
    std::vector<DNAParams> zoneParams;
    juce::StringArray zoneStatus;
    std::vector<std::shared_ptr<const Residu>> residuals;
    juce::File folder;
    juce::var document;
    juce::StringArray warnings;
};
