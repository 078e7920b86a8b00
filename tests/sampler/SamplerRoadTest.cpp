/*
 * Takes the sampler through the whole processor instead of a bare layer. The first test loads a
 * bank into layer one and renders through the mixer, whose mute and key range must each silence
 * the note; the second checks which bank the first prepareToPlay() finds in the Soundbank folder.
 * The processor must be prepared before it renders.
 */
#include "instrument/MixerValues.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "engines/sampler/SamplerEngine.h"
#include "core/settings/Produits.h"
#include "SamplerTestRig.h"
#include <gtest/gtest.h>

namespace
{
juce::MidiBuffer noteAt (int key, int sample)
{
    juce::MidiBuffer m;
    m.addEvent (juce::MidiMessage::noteOn (2, key, (juce::uint8) 110), sample);
    return m;
}
} // namespace

TEST (SamplerRoad, LayerOnePlaysThroughTheProcessor)
{
    OwnedProcessor owned;
    juce::AudioProcessor& p = audioProcessor (*owned);
    MixerValues mixer (*owned);
    auto& layer = SoundEngines (*owned).samplerLayers[0];
    for (auto& on : mixer.moogActive) on = false;   // the sampler alone
    juce::String err;
    ASSERT_TRUE (layer.loadSF2 (sineBank().write (testsupport::testHome().getChildFile ("road.sf2")), err)) << err;
    p.setRateAndBufferSizeDetails (44100.0, 256);
    p.prepareToPlay (44100.0, 256);   // as a host does: an engine never prepared stays silent
    const auto audio = testsupport::render (p, noteAt (69, 0), 44100.0, 256, 1.0);
    ASSERT_TRUE (testsupport::allFinite (audio));
    // The bank's sine is 441 Hz at key 69, so this pitch shows that the sampler alone is heard, at
    // its own speed.
    EXPECT_NEAR (testsupport::peakFrequency (audio.getReadPointer (0) + 4096, 16384, 44100.0), 441.0, 2.0);
    EXPECT_GT (testsupport::rms (audio.getReadPointer (1) + 4096, 16384), 0.05);

    // A muted layer renders but is not heard; a key zone that excludes the note keeps it silent.
    mixer.layerMuted[0] = true;
    EXPECT_EQ (testsupport::peakAbs (testsupport::render (p, noteAt (69, 0), 44100.0, 256, 0.2)), 0.0f);
    mixer.layerMuted[0] = false;
    mixer.layerKeyLo[0] = 70;
    // No note-off was ever sent, so notes from the earlier renders may still be held; they must
    // end or they would sound in the check below.
    layer.requestAllNotesOff();
    EXPECT_EQ (testsupport::peakAbs (testsupport::render (p, noteAt (69, 0), 44100.0, 256, 0.2)), 0.0f);
}

TEST (SamplerRoad, FirstStartLoadsTheSoundbank)
{
    const auto folder = Produits::sousDossier ("Soundbank");
    ASSERT_TRUE (folder.createDirectory());
    const auto bank = sineBank();
    bank.write (folder.getChildFile ("b.Sf2"));
    bank.write (folder.getChildFile ("a.SF2"));
    {
        OwnedProcessor owned;
        juce::AudioProcessor& p = audioProcessor (*owned);
        auto& layer = SoundEngines (*owned).samplerLayers[0];
        p.prepareToPlay (44100.0, 256);
        EXPECT_EQ (layer.sf2, folder.getChildFile ("b.Sf2").getFullPathName());   // .sf2, then .Sf2, then .SF2
        // Clears the bank's path, so a second search by the next prepare would show as a path
        // filled in again.
        layer.createNewPreset ({});
        p.prepareToPlay (44100.0, 256);   // tried once per processor
        EXPECT_TRUE (layer.sf2.isEmpty());
    }
    bank.write (folder.getChildFile ("c.sf2"));
    OwnedProcessor qOwned;
    audioProcessor (*qOwned).prepareToPlay (44100.0, 256);
    EXPECT_EQ (SoundEngines (*qOwned).samplerLayers[0].sf2, folder.getChildFile ("c.sf2").getFullPathName());
    // A bank left here would be loaded by processors prepared later in the same run.
    folder.deleteRecursively();
}
