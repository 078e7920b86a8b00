#pragma once
#include "core/modulation/ModAmounts.h"
#include "core/params/ParamDesc.h"
#include <array>
#include <atomic>
#include <vector>
#include <juce_core/juce_core.h>

/** The playable description of one note of the string model: the measured spectrum of a zone's
    reference (partials with two decay stages, body modes, sympathetic resonances, the attack
    residual), the 12 calibrated settings, and the expression settings. A plain copyable record:
    it owns nothing (the residual samples belong to the instrument that made the record).
    Thread: any (each copy is used by one thread at a time). */
struct DNAParams
{
    static constexpr int MAX_PARTIALS = 64;
    static constexpr int MAX_BODY = 8;
    static constexpr int MAX_SYMPA = 8;

    bool valid = false;
    int note = 60;
    float firstPartialHz = 0.0f;
    float inharmonicityB = 0.0f;
    int partialCount = 0;
    std::array<float, MAX_PARTIALS> partialAmp {}, partialT60 {}, partialPhase {}, partialCents {};
    std::array<float, MAX_PARTIALS> secondAmp {}, secondT60 {}, secondPhase {}, secondCents {};
    float measuredPluckPosition = 0.0f;
    int bodyModeCount = 0;
    std::array<float, MAX_BODY> bodyHz {}, bodyQ {}, bodyGain {};
    int sympatheticCount = 0;
    std::array<float, MAX_SYMPA> sympatheticHz {}, sympatheticGain {}, sympatheticT60 {}, sympatheticAt {};

    // The 12 calibrated settings, in the order of DNAParamsBuilder::reglages().
    float fineCents = 0.0f;
    float decayScale = 1.0f;
    float pluckPosition = 0.0f;
    float hardness = 0.75f;
    float levelDb = -200.0f;
    float noiseDb = -200.0f;
    float noiseT60Ms = 0.0f;
    float noiseColorHz = 0.0f;
    float bodyMix = 1.0f;
    float bodyQScale = 1.0f;
    float residualMix = 1.0f;
    float sympatheticMix = 1.0f;

    float stringDelay = 0.0f;
    const float* residual = nullptr;
    int residualLength = 0;
    double residualSampleRate = 0.0;
    float referenceVelocity = 1.0f;
    float velocityRangeDb = 0.0f;
    float velocityCurve = 1.0f;
    float pressureRangeDb = 0.0f;
    float slideHardness = 0.0f;
    float velocityHardness = 0.0f;
    float releaseMs = 0.0f;
    /** The zone's gain under full scale: 1, or less when the record played at its own note or
        transposed down (at its reference velocity) would peak above -0.5 dBFS. The model keeps
        its partials' phases and plays its attack residual at the recorded speed, so a transposed
        note can peak higher than its reference. Set by the loader; applied by the engine's voice. */
    float headroom = 1.0f;
};

/** The table of the 12 calibrated settings: names (the keys of a zone's calibratedParams, the
    suffixes of the layer's modulation records, the calibration's dimensions) and ranges. */
struct DNAParamsBuilder
{
    struct Reglage
    {
        juce::String name;
        float DNAParams::* field;
        float minimum, maximum;
        juce::String unit;
    };
    /** The 12 rows in fixed order. Thread: any (built once, thread-safe). */
    static const std::vector<Reglage>& reglages();
    /** Clamps `v` to row i's range. Thread: any. */
    static float borner (int i, float v) noexcept;
    /** A new JSON object with the 12 settings in table order, each rounded to 3 decimals (halves
        away from zero): a zone's calibratedParams. Thread: any; allocates. */
    static juce::var versJson (const DNAParams& p);
};

/** The DNA engine's play parameters (10 values with their modulation records) and the 12
    modulation-only records of the model settings. Written by the editor and the state codec,
    read by the audio thread. Thread: any. */
struct DNALayerParams
{
    static constexpr int numValues = 10;
    static constexpr int numModel = 12;
    enum Index { output = 0, velVolume, velCurve, velBright, pressVolume, slideBright, release, outFilter, outCutoff, outReso };

    /** The play parameters' rows; every one is modulatable. */
    static const std::array<ParamDesc, numValues> desc;

    /** "dnaModel_" + the name of settings row i (0..11). Thread: any. */
    static juce::String nomModele (int i);

    DNALayerParams() noexcept;

    /** Play parameter i (clamped to 0..9) bound to `value` (stored clamped to its row) and `mod`.
        Thread: message (allocates). */
    ParamRef ref (int i);

    std::array<std::atomic<float>, numValues> value;
    std::array<ModAmounts, numValues> mod;
    std::array<ModAmounts, numModel> modelMod;
};
