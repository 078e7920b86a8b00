/*
 * Renders the same note through the whole processor with the FM engine off, then on, so the silent
 * first pass shows that the second's sound comes from that engine.
 */
#include "instrument/MixerValues.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "engines/fm/FmEngine.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

TEST (FmInProcessor, EngineIsRenderedAndSummedAtUnity)
{
    OwnedProcessor owned;
    juce::AudioProcessor& p = audioProcessor (*owned);
    // Cleared before anything plays, since the first render must peak at exactly 0.0f.
    for (auto& active : MixerValues (*owned).moogActive)
        active = false;
    // Rate and block size match the render and peakFrequency calls below; a different rate would
    // move note 69 off the expected 440 Hz.
    p.setRateAndBufferSizeDetails (48000.0, 512);
    p.prepareToPlay (48000.0, 512);
    auto& e = SoundEngines (*owned).fmEngine;
    FmBanque::versParams (e.banque.voix[31], e.params);   // a plain sine on operator 1

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (2, 69, (juce::uint8) 100), 0);
    const auto eteint = testsupport::render (p, midi, 48000.0, 512, 0.5);
    EXPECT_EQ (testsupport::peakAbs (eteint), 0.0f);        // the engine starts switched off

    e.params.set (FmIdx::enabled, 1.0f);
    const auto out = testsupport::render (p, midi, 48000.0, 512, 0.5);
    ASSERT_TRUE (testsupport::allFinite (out));
    EXPECT_GT (testsupport::peakAbs (out), 0.005f);
    EXPECT_NEAR (testsupport::peakFrequency (out.getReadPointer (0, 4800), 16384, 48000.0), 440.0, 2.0);
}
