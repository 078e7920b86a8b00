/*
 * Follows a sampler layer as it changes presets and checks that each preset gets back the effects
 * and voice settings it was left with. switchPreset files the settings of the preset being left
 * under the layer index, the bank's path and the preset index, then moves to the new preset. If a
 * snapshot is filed there it is restored, otherwise the layer's settings are cleared and the
 * master chain is kept. The fixture dresses the layer and master with recognisable values,
 * switches, and compares.
 */
#include "engines/sampler/SamplerEngine.h"
#include "effects/FxSlotChain.h"
#include "state/PresetFxSnapshots.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include "effects/FxSlotParams.h"

namespace
{
struct SnapshotFixture : ::testing::Test
{
    SamplerEngine layer;
    FxSlotChain master;
    PresetFxSnapshots store;
    juce::String bank;

    void SetUp() override
    {
        const auto f = testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2");
        ASSERT_TRUE (f.existsAsFile());
        juce::String error;
        ASSERT_TRUE (layer.loadSF2 (f, error)) << error;
        layer.selectPreset (0);   // the tests' settings are made on preset 0
        // The path as the layer holds it, which is the form the snapshots are filed under.
        bank = layer.sf2;
    }

    // Layer index 0 is used throughout, so the snapshots of a test belong to one layer.
    juce::String go (int index) { return store.switchPreset (0, layer, index, master, 44100.0); }

    void dress (int layerType, float cutoff, float attack, int masterType)
    {
        layer.fxChain.slots[0].type = layerType;
        layer.fxChain.slots[0].enabled = true;
        layer.voiceFx.filterCutoffHz = cutoff;
        // One argument drives two fields: a cutoff of 800 gives a depth of 0.08. expectDressed
        // repeats the same division, so the floats can be compared exactly.
        layer.voiceFx.cutoffModAll.lfo[2] = cutoff / 10000.0f;
        layer.env.enabled = true;
        layer.env.attack = attack;
        master.slots[3].type = masterType;
    }

    void expectDressed (int layerType, float cutoff, float attack, int masterType)
    {
        EXPECT_EQ (layer.fxChain.slots[0].type.load(), layerType);
        EXPECT_EQ (layer.fxChain.slots[0].enabled.load(), layerType != 0);
        EXPECT_EQ (layer.voiceFx.filterCutoffHz.load(), cutoff);
        EXPECT_EQ (layer.voiceFx.cutoffModAll.lfo[2].load(), cutoff / 10000.0f);
        EXPECT_EQ (layer.env.attack.load(), attack);
        EXPECT_EQ (master.slots[3].type.load(), masterType);
    }
};
} // namespace

TEST_F (SnapshotFixture, ReturningToAPresetRestoresItsSettingsAndAFirstVisitClears)
{
    dress (2, 800.0f, 0.25f, 5);
    const auto name = go (1);
    // The returned name is that of the preset arrived at, not of the one left.
    EXPECT_EQ (name, juce::String (layer.parser.presets[1].name));
    EXPECT_EQ (layer.preset, 1);
    // First visit: the layer's chain and per-voice settings cleared, the master chain kept.
    EXPECT_EQ (layer.fxChain.slots[0].type.load(), 0);
    EXPECT_FALSE (layer.fxChain.slots[0].enabled.load());
    EXPECT_EQ (layer.voiceFx.filterCutoffHz.load(), 20000.0f);
    EXPECT_EQ (layer.voiceFx.cutoffModAll.lfo[2].load(), 0.0f);
    EXPECT_EQ (master.slots[3].type.load(), 5);

    // Also changes the master chain from 5 to 7, so the return to preset 0 shows that a snapshot
    // brings back the master too.
    dress (3, 1200.0f, 0.5f, 7);
    go (0);
    expectDressed (2, 800.0f, 0.25f, 5);
    go (1);
    expectDressed (3, 1200.0f, 0.5f, 7);
    EXPECT_TRUE (store.contains (0, bank, 0));
    EXPECT_TRUE (store.text (0, bank, 0).startsWith ("<?xml"));

    // An index out of range keeps the preset and its settings.
    go (100000);
    // Nor are the settings cleared, as they would be on a first visit.
    EXPECT_EQ (layer.preset, 1);
    expectDressed (3, 1200.0f, 0.5f, 7);
}

TEST_F (SnapshotFixture, UnparsableTextChangesNothingAndAnotherBankGetsNoSnapshot)
{
    dress (2, 800.0f, 0.25f, 5);
    // Two elements are left open, so the text does not parse. A snapshot is filed all the same, so
    // this is not a first visit and nothing is cleared either.
    store.store (0, bank, 1, "<PresetFx><MasterFxChain>");
    go (1);
    expectDressed (2, 800.0f, 0.25f, 5);

    const auto other = testsupport::systemFile ("/usr/share/sounds/sf2/sf_GMbank.sf2");
    if (! other.existsAsFile())
        GTEST_SKIP() << "csound-soundfont missing";
    go (0);   // stores preset 1 of the first bank as dressed
    juce::String error;
    ASSERT_TRUE (layer.loadSF2 (other, error)) << error;
    dress (4, 900.0f, 0.125f, 6);
    go (1);   // index 1 of the new bank: never visited, whatever the first bank stored
    EXPECT_EQ (layer.fxChain.slots[0].type.load(), 0);
    EXPECT_EQ (layer.voiceFx.filterCutoffHz.load(), 20000.0f);
    EXPECT_TRUE (store.contains (0, bank, 1));
    // Leaving preset 0 of the second bank filed it under that bank's own path, beside the entries
    // of the first.
    EXPECT_TRUE (store.contains (0, other.getFullPathName(), 0));

    store.clear (0);
    EXPECT_FALSE (store.contains (0, bank, 1));
}
