// The SF2 list's per-preset switch on the edited sampler layer, through the editor's handler:
// snapshots kept per preset, other layers untouched, a click on the current preset, the
// modulation gate of the filter record, indices outside the list, the status text; and the
// batch run's layer-bar actions.
#include "support/EditorHarness.h"
#include "instrument/EditingSide.h"
#include "instrument/SoundEngines.h"
#include "effects/FxSlotChain.h"
#include "engines/sampler/SamplerEngine.h"
#include "state/PresetFxSnapshots.h"
#include "support/TestSupport.h"
#include "core/settings/PluginSettings.h"
#include "engines/sampler/SF2Parser.h"
#include <gtest/gtest.h>
#include "effects/FxSlotParams.h"
#include "ui/presetbar/PresetBar.h"
#include "ui/sampler/SamplerPage.h"

namespace
{
struct PresetSwitchTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        const auto f = testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2");
        if (! f.existsAsFile())
            GTEST_SKIP() << "timgm6mb-soundfont missing";
        PluginSettings::getSettingsFile().deleteFile();
        h = std::make_unique<guitest::EditorHarness>();
        juce::String error;
        ASSERT_TRUE (layer().loadSF2 (f, error)) << error;
        ASSERT_TRUE (other().loadSF2 (f, error)) << error;
        bank = layer().sf2;
    }
    void TearDown() override { h = nullptr; }

    SoundEngines engines() { return h->processor; }
    EditingSide editing() { return h->processor; }
    SamplerEngine& layer() { return engines().samplerLayers[0]; }
    SamplerEngine& other() { return engines().samplerLayers[1]; }

    /** The sounds a user shapes on a preset: the layer's chain, filter, envelope and the master chain. */
    struct Dress { int layerFx; float cutoff; float attack; int masterFx; };

    void dress (SamplerEngine& l, const Dress& d)
    {
        l.fxChain.slots[0].type = d.layerFx;
        l.fxChain.slots[0].enabled = d.layerFx != 0;
        l.voiceFx.filterCutoffHz = d.cutoff;
        l.env.enabled = true;
        l.env.attack = d.attack;
        engines().masterFxChain.slots[3].type = d.masterFx;
    }

    void expectDressed (SamplerEngine& l, const Dress& d, const char* when)
    {
        EXPECT_EQ (l.fxChain.slots[0].type.load(), d.layerFx) << when;
        EXPECT_EQ (l.fxChain.slots[0].enabled.load(), d.layerFx != 0) << when;
        EXPECT_EQ (l.voiceFx.filterCutoffHz.load(), d.cutoff) << when;
        EXPECT_EQ (l.env.attack.load(), d.attack) << when;
        EXPECT_EQ (engines().masterFxChain.slots[3].type.load(), d.masterFx) << when;
    }

    juce::String presetName (int i) { return juce::String (layer().parser.presets[(size_t) i].name); }

    std::unique_ptr<guitest::EditorHarness> h;
    juce::String bank;
};
} // namespace

TEST_F (PresetSwitchTest, LeavingAndComingBackRestoresThePresetsSounds)
{
    const Dress zero { 2, 800.0f, 0.25f, 5 }, five { 3, 1200.0f, 0.5f, 7 }, second { 4, 900.0f, 0.125f, 5 };
    dress (other(), second);
    dress (layer(), zero);
    const int counter = editing().stateChangeCounter.load();

    h->editor->getBankPanels().onSf2PresetChosen (5);
    EXPECT_EQ (layer().preset, 5);
    EXPECT_EQ (h->editor->getStatusLine().getText(), "Preset: " + presetName (5)) << "also with no snapshot";
    EXPECT_EQ (h->editor->getPresetBar().nameButton.getButtonText(), presetName (5)) << "the top bar names it too";
    EXPECT_EQ (editing().stateChangeCounter.load(), counter + 1);
    // A first visit: a clean layer (empty chain, default filter), the master chain kept.
    EXPECT_EQ (layer().fxChain.slots[0].type.load(), 0);
    EXPECT_EQ (layer().voiceFx.filterCutoffHz.load(), 20000.0f);
    EXPECT_EQ (engines().masterFxChain.slots[3].type.load(), 5);

    dress (layer(), five);
    h->editor->getBankPanels().onSf2PresetChosen (0);
    expectDressed (layer(), zero, "back on 0");
    EXPECT_EQ (h->editor->getStatusLine().getText(), "Preset: " + presetName (0));
    h->editor->getBankPanels().onSf2PresetChosen (5);
    expectDressed (layer(), five, "back on 5: the master chain follows the preset");

    // A click on the preset shown stores it and applies the same settings again.
    const auto before = editing().presetFxSnapshots.text (0, bank, 5);
    h->editor->getBankPanels().onSf2PresetChosen (5);
    expectDressed (layer(), five, "same preset");
    EXPECT_EQ (editing().presetFxSnapshots.text (0, bank, 5), before);

    // Layer 2 is not touched, and nothing is stored for it.
    expectDressed (other(), { 4, 900.0f, 0.125f, 7 }, "layer 2 (the master chain is shared)");
    EXPECT_FALSE (editing().presetFxSnapshots.contains (1, bank, 0));
    EXPECT_EQ (other().preset, 0);

    // The edited layer is the one switched.
    h->editor->getSamplerPage().layerBar.switchEditLayer (1);
    h->editor->getBankPanels().onSf2PresetChosen (2);
    EXPECT_EQ (other().preset, 2);
    EXPECT_EQ (layer().preset, 5);
    EXPECT_TRUE (editing().presetFxSnapshots.contains (1, bank, 0));
}

TEST_F (PresetSwitchTest, AnIndexOutsideThePresetListIsIgnored)
{
    dress (layer(), { 2, 800.0f, 0.25f, 5 });
    h->editor->getBankPanels().onSf2PresetChosen (3);
    const auto status = h->editor->getStatusLine().getText();
    const int counter = editing().stateChangeCounter.load();
    dress (layer(), { 6, 1500.0f, 0.75f, 6 });
    const int count = (int) layer().parser.presets.size();
    for (int index : { -1, count, 100000 })
    {
        h->editor->getBankPanels().onSf2PresetChosen (index);
        EXPECT_EQ (layer().preset, 3) << index;
        EXPECT_FALSE (editing().presetFxSnapshots.contains (0, bank, 3)) << index << ": nothing stored";
        EXPECT_EQ (editing().stateChangeCounter.load(), counter) << index;
        EXPECT_EQ (h->editor->getStatusLine().getText(), status) << index;
        expectDressed (layer(), { 6, 1500.0f, 0.75f, 6 }, "out of range");
    }
}

TEST_F (PresetSwitchTest, TheFilterModulationRecordNeedsItsGateAttribute)
{
    struct Case { const char* attributes; float lfo2; float cc74; };
    // "cutoffCc74" is the record's CC74 depth, read in any case; the record's other fields come
    // from the "cutoffModAll" group only when its gate attribute is there.
    const Case cases[] = {
        { "filterCutoffHz='500' cutoffCc74='0.5' cutoffModAllLfo2='0.75'", 0.3f, 0.5f },   // no gate: LFO 3 stays
        { "filterCutoffHz='500' cutoffCc74='0.5' cutoffModAllCc74='0.125' cutoffModAllLfo2='0.75'", 0.75f, 0.125f },
    };
    for (const auto& c : cases)
    {
        editing().presetFxSnapshots.store (0, bank, 7, juce::String ("<PresetFx><SamplerVoiceFx ") + c.attributes + "/></PresetFx>");
        layer().voiceFx.cutoffModAll.lfo[2] = 0.3f;
        layer().voiceFx.cutoffModAll.cc74 = 0.2f;
        h->editor->getBankPanels().onSf2PresetChosen (7);
        EXPECT_EQ (layer().voiceFx.filterCutoffHz.load(), 500.0f) << c.attributes;
        EXPECT_EQ (layer().voiceFx.cutoffModAll.lfo[2].load(), c.lfo2) << c.attributes;
        EXPECT_EQ (layer().voiceFx.cutoffModAll.cc74.load(), c.cc74) << c.attributes;
        h->editor->getBankPanels().onSf2PresetChosen (0);
    }
}

TEST (LayerBarActions, EditActionsChooseTheEditedLayersFromOutside)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    const auto json = testsupport::testHome().getChildFile ("layerbars.json");
    const auto r = testsupport::runProgram (ONDAVELL_APP_BINARY,
                                            { "--page", "synth", "--do", "edit-layer:3", "--do", "edit-synth-layer:9",
                                              "--do", "sf2-preset:5", "--dump-tree", json.getFullPathName(), "--quit" },
                                            30000);
    ASSERT_EQ (r.exitCode, 0) << r.output;
    // The layer holds no SoundFont: the preset index is outside its (empty) list and ignored.
    EXPECT_FALSE (r.output.contains ("Preset:")) << r.output;
    const auto tree = juce::JSON::parse (json);
    for (int i = 1; i <= 4; ++i)
    {
        EXPECT_EQ ((bool) guitest::treeNode (tree, "samplerLayerButton" + juce::String (i))["toggle"], i == 3) << i;
        EXPECT_EQ ((bool) guitest::treeNode (tree, "synthLayerButton" + juce::String (i))["toggle"], i == 4) << i;
    }
    EXPECT_EQ ((bool) guitest::treeNode (tree, "synthLayerButton2")["props"]["pastilleCouche"], true);

    // With a bank: the top preset bar names the picked preset, as the status line does.
    const auto tim = testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2");
    if (tim.existsAsFile())
    {
        SF2Parser parse;
        ASSERT_TRUE (parse.load (tim));
        ASSERT_GT (parse.presets.size(), 5u);
        const juce::String picked (parse.presets[5].name);
        const auto run = guitest::runBatch (ONDAVELL_APP_BINARY, { "--sf2", tim.getFullPathName(), "--size", "1000x700",
                                                                    "--page", "sampler", "--do", "sf2-preset:5" });
        ASSERT_EQ (run.code, 0) << run.out;
        EXPECT_EQ (guitest::treeNode (run.tree, "statusLabel")["text"].toString(), "Preset: " + picked);
        const auto bar = guitest::treeNode (run.tree, "presetBar");
        EXPECT_EQ (bar["props"]["current"].toString(), picked);
        EXPECT_EQ (guitest::treeNode (bar, "nameButton")["text"].toString(), picked);
    }

    const auto bad = testsupport::runProgram (ONDAVELL_APP_BINARY, { "--do", "edit-layer:two", "--quit" }, 30000);
    EXPECT_EQ (bad.exitCode, 2);
    EXPECT_TRUE (bad.output.contains ("edit-layer: \"two\" is not a number")) << bad.output;
}
