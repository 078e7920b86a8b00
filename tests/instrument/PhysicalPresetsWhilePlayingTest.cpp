// Model presets loaded, reset and knobs moved on this thread while another thread renders: the
// audio thread allocates nothing after its warm-up and its output stays finite.
#include "engines/fm/FmParams.h"
#include "engines/physical/PhysiqueParams.h"
#include "instrument/MixerValues.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/PhysicalSide.h"
#include "instrument/SoundEngines.h"
#include "engines/fm/FmEngine.h"
#include "engines/physical/MoteursPhysiques.h"
#include "instrument/operations/PhysicalPresets.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <thread>

TEST (PhysicalPresetsWhilePlaying, LoadsAndKnobMovesNeitherAllocateOnTheAudioThreadNorBreakTheOutput)
{
    OwnedProcessor owned;
    OndavellProcessor& p = *owned;
    const MixerValues mixer (p);
    const PhysicalSide physical (p);
    // The sampler and synth layers are silenced and the FM engine is switched off below, which
    // leaves the physical engines as the sound under test.
    for (size_t i = 0; i < 4; ++i)
    {
        mixer.moogActive[i] = false;
        mixer.layerActive[i] = false;
        physical.layerPhysModel[i] = (int) i;
    }
    SoundEngines (p).fmEngine.params.set (FmIdx::enabled, 0.0f);
    // The rate and block size are set on the processor before it prepares, so code that asks the
    // processor for them gets the same values as the arguments.
    audioProcessor (p).setRateAndBufferSizeDetails (48000.0, 512);
    audioProcessor (p).prepareToPlay (48000.0, 512);
    physical.modelShown = 0;
    physical.physiqueEngines[0].params.set (PhysIdx::enabled, 1.0f);

    juce::File objects, ePiano;
    ASSERT_TRUE (PhysicalPresets::save (p, "Objects While Playing", {}, &objects).wasOk());
    // save() writes the model on show, so the second model has to be shown before its preset is
    // saved.
    physical.physEditLayer = 1;
    physical.modelShown = 1;
    physical.physiqueEngines[1].params.set (PhysIdx::enabled, 1.0f);
    ASSERT_TRUE (PhysicalPresets::save (p, "EPiano While Playing", {}, &ePiano).wasOk());

    // Started once both files exist, so the set-up itself is not part of what is measured.
    testsupport::PlayingThread audio (audioProcessor (p));
    for (int k = 0; k < 30; ++k)
    {
        physical.physEditLayer = k % 2;
        physical.modelShown = k % 2;
        // The shown model alternates by twos and the file goes by threes, so the first four rounds
        // already pair each model with each file. In round 1 the objects preset loads while model
        // 1 shows, which forces a switch of model during playback.
        ASSERT_TRUE (PhysicalPresets::load (p, k % 3 == 0 ? ePiano : objects, {}).wasOk());
        auto& e = PhysicalPresets::shownEngine (p);
        // The level moves between -12 and -1.
        for (int j = 0; j < 20; ++j)
            e.params.set (PhysIdx::outLevel, -12.0f + (float) ((k + j) % 12));
        // Rounds 9, 19 and 29 also reset the model on show.
        if (k % 10 == 9)
            PhysicalPresets::reset (p);
        // Gives the audio thread time to render between two loads.
        std::this_thread::sleep_for (std::chrono::milliseconds (3));
    }
    audio.stop();
    EXPECT_TRUE (audio.finite());
    EXPECT_EQ (audio.allocations(), 0);
}
