#pragma once
#include "engines/dna/DNAAnalyzer.h"
#include "engines/dna/DNACalibrator.h"
#include "engines/dna/DNAInstrument.h"
#include "engines/dna/DNAOfflineRenderer.h"
#include <juce_core/juce_core.h>

namespace dnatest
{
/** A playable record: note 69 at 440 Hz, `partials` partials of amplitude 1 and T60 `t60` s, level 0 dB. */
inline DNAParams record (int partials = 8, float t60 = 1.0f)
{
    DNAParams p;
    p.valid = true;
    p.note = 69;
    p.firstPartialHz = 440.0f;
    p.partialCount = partials;
    for (int i = 0; i < partials; ++i)
    {
        p.partialAmp[(size_t) i] = 1.0f;
        p.partialT60[(size_t) i] = t60;
    }
    p.levelDb = 0.0f;
    p.pluckPosition = p.measuredPluckPosition = 0.2f;
    return p;
}

/** A fresh folder under the test HOME. */
inline juce::File freshFolder (const juce::String& name)
{
    auto f = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("dna-tests").getChildFile (name);
    f.deleteRecursively();
    f.createDirectory();
    return f;
}

/** A minimal complete dna object text: f0, level, two partials with T60s. */
inline juce::String dnaJson (double f0 = 261.63)
{
    return "{\"f0Hz\": " + juce::String (f0) + ", \"levelDb\": -12, \"partials\": [{\"n\": 1, \"amp\": 1, \"t60Ms\": 2000},"
           " {\"n\": 2, \"amp\": 0.5, \"t60Ms\": 1500}]}";
}

/** An instrument.json text with no warnings apart from what `zones` brings. */
inline juce::String instrumentText (const juce::String& zones, const juce::String& extra = {})
{
    return "{\"formatVersion\": 1, \"name\": \"T\", \"family\": \"pluckedString\", \"grid\": {\"anchors\": [], \"velocityLayers\": "
           "[{\"name\": \"pp\", \"min\": 1, \"max\": 42}, {\"name\": \"mf\", \"min\": 43, \"max\": 95}, {\"name\": \"ff\", \"min\": 96, \"max\": 127}]},"
           " \"scoreWeights\": {\"stft\": 0.2}, \"calibration\": {\"maxSeconds\": 60, \"optimizer\": \"cmaes\"},"
           " \"expression\": {\"velocityRangeDb\": 30, \"pressureRangeDb\": 12, \"slideHardness\": 0.5, \"releaseMs\": 120}" + extra
           + ", \"zones\": [" + zones + "]}";
}
/** A measured-looking middle C of the model: `partials` partials falling with their number, T60s
    shortening upwards, two body modes, a noise burst; level -12 dB, the other settings at their
    defaults. */
inline DNAParams middleC (int partials = 16)
{
    DNAParams p;
    p.valid = true;
    p.note = 60;
    p.firstPartialHz = 261.63f;
    p.inharmonicityB = 1.0e-4f;
    p.partialCount = partials;
    for (int k = 1; k <= partials; ++k)
    {
        p.partialAmp[(size_t) k - 1] = 0.3f / (float) k;
        p.partialT60[(size_t) k - 1] = 2.5f / (1.0f + 0.2f * (float) (k - 1));
    }
    p.measuredPluckPosition = p.pluckPosition = 0.15f;
    p.bodyModeCount = 2;
    p.bodyHz = { 180.0f, 420.0f };
    p.bodyQ = { 12.0f, 20.0f };
    p.bodyGain = { 0.02f, 0.01f };
    p.levelDb = -12.0f;
    p.noiseDb = -50.0f;
    p.noiseT60Ms = 30.0f;
    p.noiseColorHz = 3000.0f;
    return p;
}

/** The note of middleC in a buffer of `seconds`, starting at 20 ms. */
inline DNAOfflineRenderer::Note middleCNote (double seconds)
{
    DNAOfflineRenderer::Note n;
    n.frequencyHz = 261.63f;
    n.lengthSeconds = seconds;
    n.startSeconds = 0.02;
    return n;
}

/** The known answer of the model problems: middleC with fineCents +8, decayScale 1.4, hardness 0.5
    and noiseDb -35. */
inline DNAParams modelTarget (int partials = 16)
{
    auto target = middleC (partials);
    target.fineCents = 8.0f;
    target.decayScale = 1.4f;
    target.hardness = 0.5f;
    target.noiseDb = -35.0f;
    return target;
}

/** A calibration problem with a known answer: the reference is modelTarget rendered at 44.1 kHz;
    the start is middleC itself. */
inline DNACalibrator::Probleme modelProblem (double seconds, int partials = 16)
{
    DNACalibrator::Probleme pr;
    pr.sampleRate = 44100.0;
    pr.note = middleCNote (seconds);
    pr.reference = DNAOfflineRenderer::rendre (modelTarget (partials), pr.note, pr.sampleRate);
    pr.referenceProfile = DNAAnalyzer::analyser (pr.reference, pr.sampleRate, 60);
    pr.weights = { 0.2, 3.0, 0.2, 0.1 };
    pr.startParams = middleC (partials);
    return pr;
}

} // namespace dnatest
