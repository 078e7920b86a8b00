#pragma once
// The library tests' rendering of a short chord through a whole processor.
#include "instrument/PluginProcessor.h"
#include "engines/fm/FmEngine.h"
#include "engines/fm/FmParams.h"
#include "support/TestSupport.h"

namespace librarytest
{
/** Three notes on channels 2-4, held for 20,000 samples. */
inline juce::MidiBuffer chord()
{
    juce::MidiBuffer midi;
    for (int k = 0; k < 3; ++k)
    {
        midi.addEvent (juce::MidiMessage::noteOn (2 + k, 57 + 4 * k, (juce::uint8) 100), 64 * k);
        midi.addEvent (juce::MidiMessage::noteOff (2 + k, 57 + 4 * k), 20000 + 64 * k);
    }
    return midi;
}

/** The processor prepared at 44,100 Hz and 512 samples, one second of the chord, released. With
    `fmOnly` the FM engine plays alone: no drifting oscillators, so two processors play
    bit-identically. */
inline juce::AudioBuffer<float> playChord (OndavellProcessor& p, bool fmOnly = false)
{
    if (fmOnly)
    {
        for (size_t i = 0; i < 4; ++i)
            p.moogActive[i] = false;
        FmBanque::versParams (p.fmEngine.banque.voix[31], p.fmEngine.params);
        p.fmEngine.params.set (FmIdx::enabled, 1.0f);
    }
    p.setRateAndBufferSizeDetails (44100.0, 512);
    p.prepareToPlay (44100.0, 512);
    auto out = testsupport::render (p, chord(), 44100.0, 512, 1.0);
    p.releaseResources();
    return out;
}
} // namespace librarytest
