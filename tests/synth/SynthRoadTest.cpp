/*
 * Plays the synth layers through the whole processor and measures the mixed output, to check zone,
 * pan, metering and allocation where they meet. SetUp prepares the processor at 48 kHz, leaves
 * only the layer at index 1 active and gives all four a plain sine. The tests steer the mix
 * through MixerValues and reach the layers through SoundEngines, both built on the same processor.
 */
#include "instrument/LiveReadings.h"
#include "instrument/MixerValues.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "engines/synth/MoogEngine.h"
#include "SynthTestHelpers.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
struct SynthRoad : ::testing::Test
{
    // Members are initialised in this order and the others are made from owned, so it must stay
    // first.
    OwnedProcessor owned;
    juce::AudioProcessor& p = audioProcessor (*owned);
    MixerValues mixer { *owned };
    SoundEngines engines { *owned };
    void SetUp() override
    {
        p.setRateAndBufferSizeDetails (48000.0, 512);
        p.prepareToPlay (48000.0, 512);
        for (size_t i = 0; i < 4; ++i)
        {
            mixer.moogActive[i] = i == 1;
            synthtest::plainSine (engines.synthLayers[i].params);
        }
    }
};
} // namespace

TEST_F (SynthRoad, SynthLayerPlaysThroughTheMixWithItsZoneAndPan)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (2, 69, (juce::uint8) 100), 0);
    auto out = testsupport::render (p, midi, 48000.0, 512, 1.0);
    ASSERT_TRUE (testsupport::allFinite (out));
    EXPECT_NEAR (testsupport::peakFrequency (out.getReadPointer (0) + 8192, 32768, 48000.0), 440.0, 2.0);
    EXPECT_GT (LiveReadings (*owned).meters[5].takePeakL(), 0.0f);   // synth layer 2 has meter 4 + 1

    // Panned hard left, and a zone that excludes the key: silence on the right / everywhere.
    mixer.moogPan[1] = -1.0f;
    out = testsupport::render (p, midi, 48000.0, 512, 0.5);
    EXPECT_GT (testsupport::rms (out.getReadPointer (0) + 4096, 8192), 0.01);
    EXPECT_EQ (testsupport::rms (out.getReadPointer (1) + 4096, 8192), 0.0);

    // The MIDI holds no note-off, so the old voice is cut first; if it still sounded, the output
    // would not show that the zone, now ending at 60, keeps out the new note 69.
    engines.synthLayers[1].synth.turnOffAllVoices (false);
    mixer.moogKeyHi[1] = 60;
    out = testsupport::render (p, midi, 48000.0, 512, 0.5);
    EXPECT_EQ (testsupport::peakAbs (out), 0.0f);
}

TEST_F (SynthRoad, SynthLayersAllocateNothingInTheRoad)
{
    for (auto& on : mixer.moogActive) on = true;
    juce::AudioBuffer<float> b (2, 512);
    juce::MidiBuffer midi;
    for (int k = 0; k < 12; ++k)
        midi.addEvent (juce::MidiMessage::noteOn (2 + k, 48 + k * 3, (juce::uint8) 100), k * 10);
    p.processBlock (b, midi);
    for (int i = 0; i < 4; ++i)
    {
        b.clear();
        juce::MidiBuffer none;
        // The notes began in the uncounted block before, so this measures steady playing; the peak
        // check at the end shows that the last counted block had sound.
        testsupport::ScopedAllocationCount c;
        p.processBlock (b, none);
        EXPECT_EQ (c.count(), 0);
    }
    EXPECT_GT (testsupport::peakAbs (b), 0.0f);
}
