// The chain editors in the full editor: the master chain on the FX tab, the edited layers' chains
// on the FX sub-tabs following the layer switches, the refresh after a whole-state change, the
// macro prefixes, the tree dump's row types and the batch actions on the page's chain.
#include "support/EditorHarness.h"
#include "instrument/EditingSide.h"
#include "instrument/SoundEngines.h"
#include "effects/FxSlotChain.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogEngine.h"
#include "support/TestSupport.h"
#include "core/settings/PluginSettings.h"
#include "state/FxChainFiles.h"
#include "ui/inspect/ComponentTree.h"
#include "ui/editor/FrameActions.h"
#include <gtest/gtest.h>
#include "effects/FxSlotParams.h"
#include "ui/sampler/SamplerPage.h"
#include "ui/synth/SynthPage.h"

namespace
{
// Each test gets its own editor harness. The settings file and the chain folder are cleared around
// it, so a chain saved by one test, such as "Grit", is not there for the next to find.
struct ChainWiringTest : ::testing::Test
{
    void SetUp() override
    {
        // The skip returns from SetUp at this point, so h stays null and the test body does not
        // run. TearDown still runs, and resetting an empty pointer does nothing.
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        // Both deletions come before the harness is built, so the editor starts up with neither
        // old settings nor old chain files on disk.
        PluginSettings::getSettingsFile().deleteFile();
        FxChainFiles::folder().deleteRecursively();
        h = std::make_unique<guitest::EditorHarness>();
    }
    void TearDown() override
    {
        // The editor goes first, so the chain folder is removed while no editor is alive.
        h = nullptr;
        FxChainFiles::folder().deleteRecursively();
    }
    OndavellEditor& ed() { return *h->editor; }
    /** The chain editor of a page, shown: 0 master (fx), 1 sampler layer (sampler/fx), 2 synth layer
        (synth/fx). */
    FxSlotChainEditor& fxPage (int which)
    {
        // The index is not checked, so it must be 0, 1 or 2. Every call really opens the page and
        // so changes which one is showing; the dereference below relies on that, as a page without
        // a chain gives a null chain editor.
        const char* names[] = { "fx", "sampler/fx", "synth/fx" };
        ed().getPageOpener().open (names[which]);
        return *ed().getLayerChains().pageChainEditor();
    }
    // This is a temporary built on each call, yet the tests write through it and keep references
    // to its chains after it is gone. That works only while its members refer to storage owned by
    // the processor.
    SoundEngines engines() { return h->processor; }
    EditingSide editing() { return h->processor; }
    std::unique_ptr<guitest::EditorHarness> h;
};
} // namespace

TEST_F (ChainWiringTest, EachPageEditsItsChainAndTheLayerPagesFollowTheEditedLayer)
{
    // Addresses are compared, not contents: the page must edit the very chain object the engine
    // holds, since an equal copy would let edits go nowhere.
    EXPECT_EQ (&fxPage (0).getChain(), &engines().masterFxChain);
    EXPECT_EQ (&fxPage (1).getChain(), &engines().samplerLayers[(size_t) editing().editLayer.load()].fxChain);
    EXPECT_EQ (&fxPage (2).getChain(), &engines().synthLayers[(size_t) editing().editSynthLayer.load()].chain);

    ed().getSamplerPage().layerBar.switchEditLayer (2);
    EXPECT_EQ (&fxPage (1).getChain(), &engines().samplerLayers[2].fxChain);
    // The rows hold their own reference to a slot, so a layer switch has to rebind them as well as
    // the chain; otherwise a row would go on editing the old layer.
    EXPECT_EQ (&fxPage (1).row (4)->params, &engines().samplerLayers[2].fxChain.slots[4]);
    ed().getSynthPage().layerBar.switchEditLayer (3);
    EXPECT_EQ (&fxPage (2).getChain(), &engines().synthLayers[3].chain);
    EXPECT_EQ (&fxPage (2).row (0)->params, &engines().synthLayers[3].chain.slots[0]);
    EXPECT_EQ (&fxPage (0).getChain(), &engines().masterFxChain);

    // The three chain editors are collected once, then each page is opened again and must give the
    // same object. The pages paired with nullptr have no chain of their own, so they must not
    // report the editor of the page shown before.
    const std::pair<const char*, FxSlotChainEditor*> pages[] = {
        { "fx", &fxPage (0) }, { "sampler/fx", &fxPage (1) }, { "synth/fx", &fxPage (2) },
        { "sampler", nullptr }, { "synth", nullptr }, { "mixer", nullptr },
    };
    for (auto [page, chainEditor] : pages)
    {
        ASSERT_TRUE (ed().getPageOpener().open (page)) << page;
        EXPECT_EQ (ed().getLayerChains().pageChainEditor(), chainEditor) << page;
        if (chainEditor != nullptr)
        {
            EXPECT_TRUE (chainEditor->isShowing()) << page;
            // A height above the header's means there is room left for the rows; an editor laid
            // out with only its header would still count as showing.
            EXPECT_GT (chainEditor->getHeight(), FxSlotChainEditor::headerHeight) << page;
        }
    }
    EXPECT_EQ (fxPage (0).getProperties()["macroPrefixe"].toString(), "masterFx_");
    EXPECT_EQ (fxPage (1).getProperties()["macroPrefixe"].toString(), "samplerFx_");
    EXPECT_EQ (fxPage (2).getProperties()["macroPrefixe"].toString(), "synthFx_");
}

TEST_F (ChainWiringTest, TheTreeDumpGivesEachRowsType)
{
    engines().masterFxChain.slots[2].type = 38;
    ASSERT_TRUE (ed().getPageOpener().open ("fx"));
    const auto tree = ComponentTree::dump (fxPage (0));
    // Row names count from 1 while slots count from 0, so slots[2] is found as fxRow3. fxRow1
    // stands for an untouched slot, whose type is 0.
    EXPECT_EQ ((int) guitest::treeNode (tree, "fxRow3")["type"], 38);
    EXPECT_EQ ((int) guitest::treeNode (tree, "fxRow1")["type"], 0);
}

TEST_F (ChainWiringTest, SaveAndLoadActionsWorkOnThePageChainAndRefuseBadArguments)
{
    juce::StringArray out;
    juce::String erreur;
    ASSERT_TRUE (ed().getPageOpener().open ("mixer"));
    // The mixer page has no chain editor, so the action has nothing to save and must fail with a
    // message.
    EXPECT_FALSE (FrameActions::run (ed(), "fxchain-save", "X", out, erreur));
    EXPECT_TRUE (erreur.contains ("no effect chain"));

    ASSERT_TRUE (ed().getPageOpener().open ("synth/fx"));
    auto& synthChain = engines().synthLayers[(size_t) editing().editSynthLayer.load()].chain;
    synthChain.slots[1].type = 19;
    synthChain.slots[1].enabled = true;
    ASSERT_TRUE (FrameActions::run (ed(), "fxchain-save", "Grit", out, erreur)) << erreur;
    EXPECT_TRUE (FxChainFiles::fileForName ("Grit").existsAsFile());
    EXPECT_EQ (fxPage (2).getPresetName(), "Grit");

    // A chain saved from a synth layer loads on the master chain.
    ASSERT_TRUE (ed().getPageOpener().open ("fx"));
    ASSERT_TRUE (FrameActions::run (ed(), "fxchain-load", "Grit", out, erreur)) << erreur;
    EXPECT_EQ (engines().masterFxChain.slots[1].type.load(), 19);
    EXPECT_TRUE (engines().masterFxChain.slots[1].enabled.load());
    EXPECT_EQ (fxPage (0).getPresetName(), "Grit");

    // Load names are case-sensitive, so "grit" does not find "Grit", and a blank name cannot be
    // saved. Moves read "from:to" and type changes "slot:type", with slots counted from 1 to 8 and
    // types ending at 43. The rest are a lone number without its partner and a slot that is not a
    // number.
    const std::pair<const char*, const char*> refused[] = {
        { "fxchain-load", "grit" }, { "fxchain-save", "  " }, { "fx-move", "0:3" }, { "fx-move", "2:9" },
        { "fx-move", "2" }, { "fx-type", "1:44" }, { "fx-type", "9:1" }, { "fx-type", "x:1" },
    };
    for (auto [name, arg] : refused)
    {
        // Clearing the text first keeps a message left by the previous case from satisfying the
        // check below.
        erreur.clear();
        EXPECT_FALSE (FrameActions::run (ed(), name, arg, out, erreur)) << name << ":" << arg;
        EXPECT_TRUE (erreur.isNotEmpty()) << name << ":" << arg;
    }
}

TEST_F (ChainWiringTest, TypeAndMoveActionsGoThroughTheComboAndTheGrip)
{
    ASSERT_TRUE (ed().getPageOpener().open ("fx"));
    guitest::runFor (50);
    juce::StringArray out;
    juce::String erreur;
    // The argument is the slot counted from 1, then the type, so "2:38" sets slots[1] to type 38.
    ASSERT_TRUE (FrameActions::run (ed(), "fx-type", "2:38", out, erreur)) << erreur;
    auto& chain = engines().masterFxChain;
    EXPECT_EQ (chain.slots[1].type.load(), 38);
    EXPECT_FLOAT_EQ (chain.slots[1].mix.load(), 0.5f);   // the type change's defaults came with it
    // Combo ids are the type plus one, because JUCE keeps id 0 for "nothing selected" and type 0
    // needs an id as well. Type 38 is therefore id 39.
    EXPECT_EQ (fxPage (0).row (1)->typeCombo.getSelectedId(), 39);
    // A second, different type in slots[4] acts as a marker that shows how the move below treats
    // the slots in between.
    ASSERT_TRUE (FrameActions::run (ed(), "fx-type", "5:2", out, erreur)) << erreur;

    // Slot 2 is taken out and put back as slot 6: slots[1] goes to slots[5], and slots[2] to
    // slots[5] each drop by one. The marker goes from slots[4] to slots[3], and the empty slots[2]
    // ends in slots[1]. A plain swap would have left the marker where it was.
    ASSERT_TRUE (FrameActions::run (ed(), "fx-move", "2:6", out, erreur)) << erreur;
    EXPECT_EQ (chain.slots[5].type.load(), 38);
    EXPECT_EQ (chain.slots[3].type.load(), 2);   // the rows between moved up by one
    EXPECT_EQ (chain.slots[1].type.load(), 0);
    EXPECT_EQ (fxPage (0).row (5)->typeCombo.getSelectedId(), 39);
}
TEST_F (ChainWiringTest, AWholeStateChangeMakesEveryRowReReadItsSlot)
{
    ASSERT_TRUE (ed().getPageOpener().open ("fx"));
    // The count is read before the change, so a refresh that comes early cannot be missed by the
    // wait below.
    const int before = ed().getRefreshCount();
    engines().masterFxChain.slots[0].type = 16;
    // The slot was written directly, behind the row's back. Raising this counter is what tells the
    // editor that the whole state changed and that the rows must read their slots again.
    editing().stateChangeCounter.fetch_add (1);
    ASSERT_TRUE (guitest::runUntil ([&] { return ed().getRefreshCount() > before; }));
    EXPECT_EQ (fxPage (0).row (0)->typeCombo.getSelectedId(), 17);
    // The layer pages re-read too.
    auto& synthPage = fxPage (2);
    auto& synthChain = synthPage.getChain();
    synthChain.slots[7].type = 21;
    editing().stateChangeCounter.fetch_add (1);
    // The wait is on the combo itself rather than on the refresh count, so it ends only once this
    // row shows type 21 as id 22.
    ASSERT_TRUE (guitest::runUntil ([&] { return synthPage.row (7)->typeCombo.getSelectedId() == 22; }));
}
