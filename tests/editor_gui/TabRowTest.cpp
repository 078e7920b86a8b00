// The tab row shows exactly one current tab, the one whose page is shown, whichever way the tab
// was changed: a click through the window's peer, switchTab, a page name, a detached window's
// return.
#include "support/EditorHarness.h"
#include "core/settings/PluginSettings.h"
#include "ui/style/Palette.h"
#include <gtest/gtest.h>

namespace
{
// Drives one editor through a list of tab changes and, after each, compares the current index, the
// lit button, the showing page and the painted underline with the expected tab. A tab's index
// links everything: it picks the entry in both name tables and is what switchTab, detachTab and
// the expected column use. The rows share one harness, so their order matters: each starts from
// the state the row before it left.
const char* const tabNames[12] = { "samplerTab", "synthTab", "mixerTab", "fxTab", "midiTab", "fractalTab",
                                   "modTab", "arpTab", "zonesTab", "physicalTab", "dnaTab", "fmTab" };
const char* const pageNames[12] = { "samplerPage", "synthPage", "mixerPage", "masterFxPage", "midiPage", "fractalPage",
                                    "modulationPage", "arpPage", "zonesPage", "physicalPage", "dnaPage", "fmPage" };

struct TabRowTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        // Done before the test body builds its editor, so settings stored by an earlier run are
        // not there when it starts.
        PluginSettings::getSettingsFile().deleteFile();
    }
};

/** What the row shows: the tabs that are lit, and whether each lit tab's page is showing. */
std::string litTabs (guitest::EditorHarness& h)
{
    // Two lit tabs would give "samplerTab synthTab" and none an empty string. Neither equals a
    // single tab name, so one comparison against the expected name also proves that no other tab
    // is lit.
    std::string lit;
    for (int t = 0; t < 12; ++t)
        if (auto* b = dynamic_cast<juce::Button*> (h.find (tabNames[t])); b != nullptr && b->getToggleState())
            lit += std::string (lit.empty() ? "" : " ") + tabNames[t];
    return lit;
}

/** The painted tab: the current tab has the accent underline, the others none. */
bool paintedAsCurrent (juce::Component& tab)
{
    const auto image = guitest::paint (tab);
    // The underline is looked for in the bottom pixel row, at mid-width.
    const int y = image.getHeight() - 1;
    return guitest::near (image.getPixelAt (image.getWidth() / 2, y), SynthUI::ACCENT, 8);
}
} // namespace

TEST_F (TabRowTest, ExactlyOneTabIsCurrentAfterEveryWayOfChangingIt)
{
    guitest::EditorHarness h;
    // These helpers only build the action. The component is looked up when the row runs, and the
    // result is dereferenced, so the tab must exist by then.
    auto clickTab = [&h] (int t) { return [&h, t] { guitest::click (*h.find (tabNames[t])); }; };
    auto viaSwitch = [&h] (int t) { return [&h, t] { h.editor->switchTab (t); }; };
    auto viaPage = [&h] (const char* page) { return [&h, page] { h.editor->getPageOpener().open (page); }; };

    const struct
    {
        const char* action;
        std::function<void()> run;
        // Index of the tab that must be current after run. Popping out ARP (7) falls back to 0,
        // and clicking its tab while it is out stays at 0; popping out tab 0 itself moves to 1.
        int expected;
    } cases[] = {
        { "start", [] {}, 0 },
        { "click ZONES", clickTab (8), 8 },
        { "click SAMPLER after ZONES", clickTab (0), 0 },
        { "click SAMPLER again", clickTab (0), 0 },
        { "click MIXER", clickTab (2), 2 },
        { "click SYNTH", clickTab (1), 1 },
        { "click MOD", clickTab (6), 6 },
        { "click FM", clickTab (11), 11 },
        { "switchTab(3)", viaSwitch (3), 3 },
        { "switchTab(0)", viaSwitch (0), 0 },
        { "page zones", viaPage ("zones"), 8 },
        { "page sampler/fx", viaPage ("sampler/fx"), 0 },
        { "page mod/lfo1", viaPage ("mod/lfo1"), 6 },
        { "page arp/demo", viaPage ("arp/demo"), 7 },
        { "pop out ARP", [&h] { guitest::click (*h.find ("popOutButton")); }, 0 },
        { "click the popped-out ARP tab", clickTab (7), 0 },
        { "click DNA", clickTab (10), 10 },
        { "ARP window returns", [&h] { h.editor->reattachTab (7); }, 7 },
        { "pop out SAMPLER", [&h] { h.editor->switchTab (0); h.editor->detachTab (0); }, 1 },
        { "SAMPLER window closes",
          [&h]
          {
              if (auto* w = h.editor->getSideWindows().getDetachedWindow (0))
                  w->closeButtonPressed();
              // Waits for the return to finish before the checks read the state.
              guitest::runUntil ([&h] { return ! h.editor->getSideWindows().isDetached (0); });
          },
          0 },
    };

    for (const auto& c : cases)
    {
        c.run();
        guitest::runFor (30);
        EXPECT_EQ (h.editor->getCurrentTab(), c.expected) << c.action;
        EXPECT_EQ (litTabs (h), tabNames[c.expected]) << c.action;
        auto shows = [&h] (const char* name) { auto* page = h.find (name); return page != nullptr && page->isShowing(); };
        // Tab 0 passes with either of two pages, because the "sampler/fx" row also expects tab 0.
        EXPECT_TRUE (shows (pageNames[c.expected]) || (c.expected == 0 && shows ("samplerFxPage")))
            << c.action << ": " << pageNames[c.expected] << " shows";
        // Checked both ways: the expected tab must have the underline and the others must lack it.
        for (int t = 0; t < 12; ++t)
            if (auto* tab = h.find (tabNames[t]))
                EXPECT_EQ (paintedAsCurrent (*tab), t == c.expected) << c.action << ": " << tabNames[t] << " painted";
    }
}
