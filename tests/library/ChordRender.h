#pragma once
// The library tests' rendering of a short chord through a whole processor.
#include "instrument/MixerValues.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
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
        for (auto& active : MixerValues (p).moogActive)
            active = false;
        auto& fm = SoundEngines (p).fmEngine;
        FmBanque::versParams (fm.banque.voix[31], fm.params);
        fm.params.set (FmIdx::enabled, 1.0f);
    }
    auto& processor = audioProcessor (p);
    processor.setRateAndBufferSizeDetails (44100.0, 512);
    processor.prepareToPlay (44100.0, 512);
    auto out = testsupport::render (processor, chord(), 44100.0, 512, 1.0);
    processor.releaseResources();
    return out;
}
} // namespace librarytest
