#include "instrument/PluginProcessor.h"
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
    std::unique_ptr<OndavellProcessor> pOwned = std::make_unique<OndavellProcessor>();
    OndavellProcessor& p = *pOwned;
    for (auto& on : p.moogActive) on = false;   // the sampler alone
    juce::String err;
    ASSERT_TRUE (p.samplerLayers[0].loadSF2 (sineBank().write (testsupport::testHome().getChildFile ("road.sf2")), err)) << err;
    p.setRateAndBufferSizeDetails (44100.0, 256);
    p.prepareToPlay (44100.0, 256);   // as a host does: an engine never prepared stays silent
    const auto audio = testsupport::render (p, noteAt (69, 0), 44100.0, 256, 1.0);
    ASSERT_TRUE (testsupport::allFinite (audio));
    EXPECT_NEAR (testsupport::peakFrequency (audio.getReadPointer (0) + 4096, 16384, 44100.0), 441.0, 2.0);
    EXPECT_GT (testsupport::rms (audio.getReadPointer (1) + 4096, 16384), 0.05);

    // A muted layer renders but is not heard; a key zone that excludes the note keeps it silent.
    p.layerMuted[0] = true;
    EXPECT_EQ (testsupport::peakAbs (testsupport::render (p, noteAt (69, 0), 44100.0, 256, 0.2)), 0.0f);
    p.layerMuted[0] = false;
    p.layerKeyLo[0] = 70;
    p.samplerLayers[0].requestAllNotesOff();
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
        std::unique_ptr<OndavellProcessor> pOwned = std::make_unique<OndavellProcessor>();
        OndavellProcessor& p = *pOwned;
        p.prepareToPlay (44100.0, 256);
        EXPECT_EQ (p.samplerLayers[0].sf2, folder.getChildFile ("b.Sf2").getFullPathName());   // .sf2, then .Sf2, then .SF2
        p.samplerLayers[0].createNewPreset ({});
        p.prepareToPlay (44100.0, 256);   // tried once per processor
        EXPECT_TRUE (p.samplerLayers[0].sf2.isEmpty());
    }
    bank.write (folder.getChildFile ("c.sf2"));
    std::unique_ptr<OndavellProcessor> qOwned = std::make_unique<OndavellProcessor>();
    OndavellProcessor& q = *qOwned;
    q.prepareToPlay (44100.0, 256);
    EXPECT_EQ (q.samplerLayers[0].sf2, folder.getChildFile ("c.sf2").getFullPathName());
    folder.deleteRecursively();
}
