// The page table: every page is shown by its --page name, lays out in the page area at the design
// size and re-reads the processor's state on the poll; placeholders are rows like the others.
#include "support/EditorHarness.h"
#include "instrument/EditingSide.h"
#include "instrument/ModulationRecords.h"
#include "instrument/PerformanceSide.h"
#include "instrument/SoundEngines.h"
#include "effects/FxSlotChain.h"
#include "engines/synth/MoogEngine.h"
#include "sequencing/ArpData.h"
#include "ui/editor/PageTable.h"
#include "ui/effects/FxSlotChainEditor.h"
#include "ui/modulation/LfoPanel.h"
#include <gtest/gtest.h>
#include "effects/FxSlotParams.h"

namespace
{
using R = juce::Rectangle<int>;

/** The page area of the full view at 1200 x 880, in content coordinates. */
const R pageArea { 4, 76, 1492, 848 };

struct PageTableTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        h = std::make_unique<guitest::EditorHarness>();
    }
    OndavellEditor& editor() { return *h->editor; }
    std::unique_ptr<guitest::EditorHarness> h;
};

/** The effect type a chain page's row shows in its type menu. */
int rowType (juce::Component& page, int slot)
{
    auto* chain = dynamic_cast<FxSlotChainEditor*> (&page);
    return chain != nullptr && chain->row (slot) != nullptr ? chain->row (slot)->typeCombo.getSelectedId() - 1 : -1;
}
} // namespace

TEST_F (PageTableTest, EveryNameShowsItsRowsPageLaidOutInThePageArea)
{
    ASSERT_EQ (editor().getWidth(), 1200);
    ASSERT_EQ (editor().getHeight(), 880);
    // The SAMPLER and SYNTH pages arrange several pieces: the one shown by each name is named here.
    const std::pair<const char*, const char*> arranged[] = {
        { "sampler", "samplerPage" }, { "sampler/fx", "samplerFxPage" }, { "sampler/map", "samplerPage" }, { "sampler/matrix", "modMatrixPage" },
        { "sampler/regions", "samplerPage" }, { "sampler/tuner", "samplerPage" }, { "sampler/merge", "samplerPage" },
        { "sampler/loopfinder", "samplerPage" },
        { "synth", "synthPage" }, { "synth/fx", "synthFxPage" }, { "synth/noise", "synthPage" },
    };
    const auto& rows = pageRows();
    int names = 0;
    for (int i = 0; i < (int) rows.size(); ++i)
    {
        juce::StringArray pageNames { rows[(size_t) i].name };
        for (auto* sub : rows[(size_t) i].subPages)
            pageNames.add (juce::String (rows[(size_t) i].name) + "/" + sub);
        for (const auto& name : pageNames)
        {
            ++names;
            EXPECT_TRUE (allPageNames().contains (name)) << name;
            ASSERT_TRUE (editor().getPageOpener().open (name)) << name;
            EXPECT_EQ (editor().getCurrentTab(), i) << name;
            auto& page = editor().getPage (i);
            EXPECT_EQ (page.getPageName(), juce::String (rows[(size_t) i].name)) << name;
            EXPECT_TRUE (h->find (rows[(size_t) i].tabMember) != nullptr) << name;

            juce::Component* shown = &page.getPageComponent();
            for (auto [arrangedName, member] : arranged)
                if (name == arrangedName)
                    shown = h->find (member);
            ASSERT_NE (shown, nullptr) << name;
            EXPECT_TRUE (shown->isShowing()) << name;
            EXPECT_FALSE (shown->getBounds().isEmpty()) << name;
            EXPECT_TRUE (pageArea.contains (shown->getBounds())) << name << ": " << shown->getBounds().toString();
            if (shown == &page.getPageComponent())
                EXPECT_EQ (shown->getBounds(), pageArea) << name;
            EXPECT_TRUE (page.isDetachable()) << name;
        }
    }
    // "simple" is the face, "microtonal" the tuning strip under the pages, "perf" the CPU
    // profile over them, "bar/packs" and "bar/settings" the preset bar's panels, "bank" and "bank/edit"
    // the side panel's SoundFont list and "bank/full" and "bank/detail" the full-window bank
    // panel, "explorer" and "explorer/tags" the sound explorer over the editor, "presets" and
    // "presets/folded" the SAMPLER tab's side panel: not rows.
    EXPECT_EQ (names + 13, allPageNames().size());
}

TEST_F (PageTableTest, APageRowGoesIntoItsOwnWindowAndComesBack)
{
    ASSERT_TRUE (editor().getPageOpener().open ("dna"));
    const int tab = editor().getCurrentTab();
    auto& page = editor().getPage (tab).getPageComponent();
    // The DNA page scrolls when the window is short: the row shows it through its viewport.
    auto* shown = dynamic_cast<juce::Viewport*> (&page) != nullptr ? static_cast<juce::Viewport&> (page).getViewedComponent() : &page;
    ASSERT_NE (shown, nullptr);
    EXPECT_EQ (shown->getName(), "dnaPage");
    EXPECT_EQ (page.getBounds(), pageArea);
    // It re-reads with the others and can go into its own window and come back.
    editor().refreshAllFromState (true);
    editor().detachTab (tab);
    ASSERT_NE (editor().getSideWindows().getDetachedWindow (tab), nullptr);
    EXPECT_EQ (editor().getSideWindows().getDetachedWindow (tab)->getContentComponent(), &page);
    editor().reattachTab (tab);
    EXPECT_EQ (page.getParentComponent(), h->find ("content"));
    EXPECT_EQ (editor().getCurrentTab(), tab);
}

TEST_F (PageTableTest, PagesReReadTheStateOnThePollAfterAChange)
{
    const SoundEngines engines (h->processor);
    const EditingSide editing (h->processor);
    const PerformanceSide performance (h->processor);
    const ModulationRecords records (h->processor);
    struct Case
    {
        const char* page;
        std::function<void()> change;
        std::function<bool()> shown;
    };
    const bool latch = ! performance.arpData.latch.get();
    auto& synthChain = engines.synthLayers[(size_t) editing.editSynthLayer.load()].chain;
    const Case cases[] = {
        { "mod/lfo1", [&] { records.modLfos[0].rate = 7.0f; },
          [&] { auto* lfo = dynamic_cast<LfoPanel*> (h->find ("lfoPanel1"));
                return lfo != nullptr && std::abs (lfo->rateKnob.getValue() - 7.0) < 1e-3; } },
        { "arp", [&] { performance.arpData.latch = latch; },
          [&] { auto* b = dynamic_cast<juce::Button*> (h->find ("latchButton"));
                return b != nullptr && b->getToggleState() == latch; } },
        { "fx", [&] { engines.masterFxChain.slots[2].type = 38; },
          [&] { return rowType (*h->find ("masterFxPage"), 2) == 38; } },
        { "synth/fx", [&] { synthChain.slots[1].type = 19; },
          [&] { return rowType (*h->find ("synthFxPage"), 1) == 19; } },
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE (editor().getPageOpener().open (c.page)) << c.page;
        c.change();
        EXPECT_FALSE (c.shown()) << c.page << ": shown before the poll saw the change";
        editing.stateChangeCounter += 1;
        editor().pollNow();
        EXPECT_TRUE (c.shown()) << c.page;
    }
}

TEST_F (PageTableTest, EveryPageIsToldOfTheFramesLookAsItIsPlaced)
{
    // The pages' components join the content after the frame took its look. Each slider's text box
    // must be the one the look the slider has now makes (its colours), not the one the look of the
    // moment it was built made.
    auto* content = h->find ("content");
    ASSERT_NE (content, nullptr);
    juce::StringArray seenPages;
    std::function<void (juce::Component&, const juce::String&)> walk = [&] (juce::Component& c, const juce::String& path)
    {
        if (auto* slider = dynamic_cast<juce::Slider*> (&c))
            for (auto* child : slider->getChildren())
                if (auto* box = dynamic_cast<juce::Label*> (child))
                {
                    seenPages.addIfNotAlreadyThere (path.upToFirstOccurrenceOf ("/", false, false));
                    const std::unique_ptr<juce::Label> made (slider->getLookAndFeel().createSliderTextBox (*slider));
                    for (auto id : { juce::Label::textColourId, juce::Label::backgroundColourId, juce::Label::outlineColourId })
                        EXPECT_EQ (box->findColour (id).getARGB(), made->findColour (id).getARGB()) << path << " colour " << id;
                }
        for (auto* child : c.getChildren())
            walk (*child, path.isEmpty() ? child->getName() : path + "/" + child->getName());
    };
    walk (*content, {});
    // Among them the pages built before the frame's look reached them.
    for (auto* page : { "samplerPage", "envelopeEditor", "synthPage", "voiceFxPage", "mixerPage" })
        EXPECT_TRUE (seenPages.contains (page)) << page << " shows no slider text box";
}
