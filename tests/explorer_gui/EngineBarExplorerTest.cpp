// An engine preset bar's explorer: the bar's files through the sound explorer, choosing loads
// through the bar, and the title menu ends with the bar's "New".
#include "ExplorerFixture.h"
#include "ui/editor/EngineBarExplorer.h"
#include "ui/kit/MenuSeam.h"
#include "ui/kit/MoogEnginePresetBar.h"
#include <gtest/gtest.h>

// Drives the explorer of an engine preset bar against a real bar and a two-sound folder. Choosing
// a row must change the bar's own current name, and the "New" item must come back through the
// bar's onNew callback. The bar and the explorer are declared before the window, so the window is
// destroyed first.
TEST (EngineBarExplorer, ListsTheBarsFilesLoadsThroughItAndOffersNew)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    const auto folder = testsupport::testHome().getChildFile ("engine-bar");
    explorertest::writeSounds (folder, { { "Fat Saw", "Bass", false, "" }, { "Soft Sine", "Pad", true, "" } });
    MoogEnginePresetBar bar;
    bar.setPresetDir (folder);
    juce::StringArray loaded;
    int news = 0;
    bar.onLoad = [&] (const juce::File& f) { loaded.add (f.getFileName()); };
    bar.onNew = [&] { ++news; };
    auto made = EngineBarExplorer::make (bar);
    auto* explorer = dynamic_cast<EngineBarExplorer*> (made.get());
    ASSERT_NE (explorer, nullptr);
    guitest::TestWindow window (*explorer, 340, 500);
    auto& n = *explorer->navigateur;
    EXPECT_TRUE (n.isCompact());
    EXPECT_EQ ((int) n.getProperties()["count"], 2);

    // Rows count from 0 in name order, so with "Fat Saw" at 0, row 1 is "Soft Sine".
    n.choisirLigne (1);
    EXPECT_EQ (bar.currentName, "Soft Sine");

    std::vector<juce::PopupMenu> menus;
    // The seam hands the menu over instead of showing it, and the copy kept here can still have
    // its items chosen after the seam is reset.
    MenuSeam::intercepter ([&] (const juce::PopupMenu& m, std::function<void (int)>) { menus.push_back (m); });
    ASSERT_TRUE (guitest::click (n, { 60, 17 }));
    MenuSeam::intercepter ({});
    ASSERT_EQ (menus.size(), 1u);
    const auto items = guitest::items (menus[0]);
    EXPECT_EQ (items.back().text, "New");
    ASSERT_TRUE (guitest::choose (menus[0], "New"));
    EXPECT_EQ (news, 1);
}
