#pragma once
#include "engines/dna/DNAInstrument.h"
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
} // namespace dnatest
