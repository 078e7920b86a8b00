// The SoundFont list's rows: search, chips, favourites and stable sorts over a made-up preset
// list with its .ondameta, and the selection kept by preset key across rebuilds.
#include "BankPanelFixture.h"
#include "library/BankRows.h"
#include "library/TagStore.h"
#include "support/GuiTestSupport.h"
#include <tuple>

namespace
{
// Checks the list at two levels over five made-up presets. rows() calls BankRows::build directly
// on the in-memory store, which tests filtering and order without a panel. The other tests call
// build(), which first saves the store beside the bank and then creates the panel, so records made
// with meta() must be in place before it. Panel edits are checked through saved(), which reads the
// file again. Rows, preset indices and preset keys are separate things, and the tests move rows
// about to show that edits follow the key.
struct BankRowsTest : BankPanelFixture
{
    void SetUp() override
    {
        BankPanelFixture::SetUp();
        // Comes before the meta() calls, which look up a preset by its index to get its key. Each
        // record below puts a search word in a different field: tags, designer or display name.
        presets ({ "Warm Pad", "Bass One", "Lead Saw", "Pad Strings", "Organ" });
        meta (1).tags = "pad, low";
        meta (2).soundDesigner = "Padilla";
        meta (4).displayName = "Church";
        meta (4).tags = "lukewarm";
        meta (1).favourite = true;
    }
    juce::String rows (const juce::String& search, const juce::String& chip, int sort = 0)
    {
        juce::StringArray names;
        // build() returns preset indices in display order, not names, so they are mapped back
        // through the parser's list.
        for (const int i : BankRows::build (layer->parser.presets, store, search, chip, sort))
            names.add (layer->parser.presets[(size_t) i].name);
        return names.joinIntoString (",");
    }
};

TEST_F (BankRowsTest, SearchAndChipsKeepTheRightPresets)
{
    const struct { const char* search; const char* chip; const char* expected; } cases[] = {
        { "", "All", "Warm Pad,Bass One,Lead Saw,Pad Strings,Organ" },
        { "  PAD ", "All", "Warm Pad,Bass One,Lead Saw,Pad Strings" },   // name, tags, designer, any case
        { "organ", "All", "" },                                          // the display name stands for the name
        { "church", "All", "Organ" },
        { "", "\xe2\x98\x85 Fav", "Bass One" },
        { "", "Favourites", "Bass One" },                                // a chip holding "Fav" is the favourites filter
        { "", "warm", "Warm Pad,Organ" },                                // a name and a tag "lukewarm"
        { "one", "low", "Bass One" },
        { "saw", "\xe2\x98\x85 Fav", "" },
    };
    // The favourites chip is spelled in UTF-8 bytes, which juce::String's plain char constructor
    // isn't meant for, so both strings are converted explicitly.
    for (const auto& c : cases)
        EXPECT_EQ (rows (juce::String::fromUTF8 (c.search), juce::String::fromUTF8 (c.chip)), c.expected)
            << c.search << " / " << c.chip;
}

TEST_F (BankRowsTest, SortsAreStable)
{
    meta (0).rating = 3;
    meta (1).rating = 5;
    meta (2).rating = 3;
    // Rating 5 leads, the two 3s keep their order (Warm Pad, then Lead Saw), and the two unrated
    // presets follow in theirs.
    EXPECT_EQ (rows ("", "All", 1), "Bass One,Warm Pad,Lead Saw,Pad Strings,Organ");
    meta (0).soundDesigner = "zed";
    meta (3).soundDesigner = "Anna";
    // Presets without a designer come first, in their old order (Bass One, Organ), then Anna,
    // Padilla and zed.
    EXPECT_EQ (rows ("", "All", 2), "Bass One,Organ,Pad Strings,Lead Saw,Warm Pad");
    EXPECT_EQ (BankRows::sortText (0), "A-Z");
    EXPECT_EQ (BankRows::nextSort (0), 1);
    EXPECT_EQ (BankRows::nextSort (2), 0);
}

TEST_F (BankRowsTest, UnderAToZTheRowsAscendByBankAndProgramAndTheButtonCyclesBackToIt)
{
    // File order descending, as in many General MIDI banks (drum kits of bank 128 first).
    layer->parser.presets.clear();
    // No order expected below matches this one, so a sort that left the file order alone would
    // fail in each case.
    for (const auto& [name, b, program] : { std::tuple { "Orchestra", 128, 48 }, { "Brush", 128, 40 }, { "Strings", 0, 48 },
                                            { "Flute", 0, 73 }, { "Piano", 0, 0 } })
    {
        SF2Preset p;
        p.name = name;
        p.bank = b;
        p.program = program;
        layer->parser.presets.push_back (p);
    }
    meta (0).rating = 5;
    meta (4).rating = 3;
    meta (1).rating = 3;
    meta (3).soundDesigner = "Anna";

    struct Case { int sort; const char* label; const char* expected; };
    // Under Designer the four presets with an empty field come first by bank and program, 0:0,
    // 0:48, 128:40, 128:48, and Flute with "Anna" comes last. Under Rating, Piano (0:0) and Brush
    // (128:40) tie at 3, so the lower bank goes first.
    const Case cases[] = {
        { 0, "A-Z", "Piano,Strings,Flute,Brush,Orchestra" },
        { 1, "\xe2\x98\x85 Rating", "Orchestra,Piano,Brush,Strings,Flute" },   // equal ratings in bank:program order
        { 2, "Designer", "Piano,Strings,Brush,Orchestra,Flute" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (rows ("", "All", c.sort), c.expected) << c.label;
        EXPECT_EQ (BankRows::sortText (c.sort), juce::String::fromUTF8 (c.label));
    }

    // The panel's button: each click shows the next label over that label's order, and back to "A-Z".
    auto& p = build();
    for (int click = 1; click <= 3; ++click)
    {
        // The panel starts in mode 0, so clicks 1, 2 and 3 look at cases 1, 2 and 0, since 3 % 3
        // is 0.
        const auto& c = cases[click % 3];
        p.sf2Page.sortButton.triggerClick();
        // The click is delivered by the message loop; the label and rows are read only once the
        // mode has changed.
        ASSERT_TRUE (guitest::runUntil ([&] { return p.sf2Page.getSortMode() == c.sort; }, 5000)) << "sort mode " << c.sort;
        EXPECT_EQ (p.sf2Page.sortButton.getButtonText(), juce::String::fromUTF8 (c.label));
        EXPECT_EQ (shown().joinIntoString (","), c.expected) << c.label;
    }
}

TEST_F (BankRowsTest, AfterASearchTheStarsAndHeartActOnTheSelectedPresetsOwnKey)
{
    auto& p = build();
    int chosen = -1;
    p.onPresetChosen = [&] (int i) { chosen = i; };
    p.sf2Page.clickRow (3, 40);   // "Pad Strings"
    EXPECT_EQ (chosen, 3);
    EXPECT_EQ (p.sf2Page.getSelectedRow(), 3);

    // The search moves the preset to row 1: the selection follows it.
    p.sf2Page.setSearchText ("pad");
    EXPECT_EQ (shown().joinIntoString (","), "Warm Pad,Bass One,Lead Saw,Pad Strings");
    // Now preset 3 stands on row 0. An edit that took the row number for a preset index would land
    // on Warm Pad, which is checked below.
    p.sf2Page.setSearchText ("strings");
    ASSERT_EQ (shown().joinIntoString (","), "Pad Strings");
    EXPECT_EQ (p.sf2Page.getSelectedRow(), 0);
    p.sf2Page.rateSelected (4);
    p.sf2Page.toggleSelectedFavourite();
    EXPECT_EQ (saved (3).rating, 4);
    EXPECT_TRUE (saved (3).favourite);
    EXPECT_EQ (saved (0).rating, 0) << "the preset that stood on the old row number";
    EXPECT_TRUE (p.sf2Page.starButtons[3].getToggleState());
    EXPECT_FALSE (p.sf2Page.starButtons[4].getToggleState());

    // Star 4 again clears; star 2 after it sets 2.
    p.sf2Page.rateSelected (4);
    EXPECT_EQ (saved (3).rating, 0);
    p.sf2Page.rateSelected (4);
    // Only the star that matches the current rating clears it; another star replaces the value, so
    // 4 followed by 2 gives 2.
    p.sf2Page.rateSelected (2);
    EXPECT_EQ (saved (3).rating, 2);

    // A search that hides it: no selection, the stars edit nothing.
    p.sf2Page.setSearchText ("organ church");
    p.sf2Page.setSearchText ("church");
    EXPECT_EQ (p.sf2Page.getSelectedRow(), -1);
    // Neither the one visible preset (4) nor the hidden, formerly selected one (3) may take this
    // rating.
    p.sf2Page.rateSelected (5);
    EXPECT_EQ (saved (4).rating, 0);
    EXPECT_EQ (saved (3).rating, 2);
    // Back in view: found again.
    p.sf2Page.clearSearchButton.triggerClick();
    // Runs the posted click. The selected preset's key outlives the time it was filtered out, so
    // its row is found again.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (p.sf2Page.getSelectedRow(), 3);
}

TEST_F (BankRowsTest, TheHeartZoneTogglesThatRowOnly)
{
    auto& p = build();
    int calls = 0;
    p.onPresetChosen = [&] (int) { ++calls; };
    p.sf2Page.clickRow (0, 20);
    // Five pixels from the right edge falls in the heart's zone, while the click at x = 20
    // selects. The heart click must neither move the selection nor call onPresetChosen, so calls
    // stays at 1.
    p.sf2Page.clickRow (2, p.sf2Page.presetList.getWidth() - 5);
    EXPECT_TRUE (saved (2).favourite);
    EXPECT_EQ (p.sf2Page.getSelectedRow(), 0);
    EXPECT_EQ (calls, 1);
    EXPECT_FALSE (p.sf2Page.favouriteButton.getToggleState()) << "the heart shows the selected preset";
}

TEST_F (BankRowsTest, AnotherBankClearsTheFiltersTheSameBankKeepsThem)
{
    // Learnt before the chips are rebuilt, so that there is a "warm" chip to choose.
    TagStore::learn ({ "warm" });
    auto& p = build();
    p.setEngine (layer.get());
    p.sf2Page.rebuildFilterChips();
    ASSERT_TRUE (p.sf2Page.chooseChip ("warm"));
    p.sf2Page.setSearchText ("pad");
    p.sf2Page.nextSort();

    // The same path in capitals counts as the same bank, so setEngine() must leave the search and
    // chip as they are.
    layer->sf2 = bank.getFullPathName().toUpperCase();
    p.setEngine (layer.get());
    EXPECT_EQ (p.sf2Page.searchBox.getText(), "pad");
    EXPECT_EQ (p.sf2Page.chipOn(), "warm");

    const auto other = folder.getChildFile ("Other.sf2");
    other.replaceWithText ("x");
    layer->sf2 = other.getFullPathName();
    p.setEngine (layer.get());
    EXPECT_EQ (p.sf2Page.searchBox.getText(), "");
    EXPECT_EQ (p.sf2Page.chipOn(), "All");
    EXPECT_EQ (p.sf2Page.getSortMode(), 1) << "the sort survives a bank change";
    EXPECT_EQ (p.sf2Page.getSelectedRow(), -1) << "the selection belongs to the other bank";
}

TEST_F (BankRowsTest, PreviewSoundsTheFirstZonesMiddleKeyAndReleasesIt1200msAfterTheLastClick)
{
    auto& p = build();
    juce::StringArray calls;
    p.onAuditionNote = [&] (int note, bool on) { calls.add (juce::String (note) + (on ? " on" : " off")); };
    // The key is the whole-number middle of the zone: (0 + 127) / 2 gives 63. For 100 to 127 the
    // middle would be 113, but the note is held to 108. The -1 pair means no zone at all, which
    // falls back to 60.
    const struct { int lo, hi, note; } cases[] = { { 0, 127, 63 }, { 100, 127, 108 }, { -1, -1, 60 } };
    for (const auto& c : cases)
    {
        layer->layerZones.clear();
        if (c.lo >= 0)
        {
            SF2Zone z;
            z.keyLo = c.lo;
            z.keyHi = c.hi;
            layer->layerZones.push_back (z);
        }
        p.sf2Page.audition();
        EXPECT_EQ (p.sf2Page.getPreviewNote(), c.note);
    }
    calls.clear();
    p.sf2Page.audition();
    // The second click falls inside the first one's 1200 ms. Were the release not put off, it
    // would come about 600 ms after that click and fail the elapsed check.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (600);
    p.sf2Page.audition();
    const auto second = juce::Time::getMillisecondCounter();
    // Turns the message loop in short slices so the release can fire, and gives up after 3 seconds
    // instead of hanging.
    while (! calls.contains ("60 off") && juce::Time::getMillisecondCounter() - second < 3000)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    const auto elapsed = juce::Time::getMillisecondCounter() - second;
    // A repeated click sends a second "on" with no "off" between, and a single release ends both.
    EXPECT_EQ (calls.joinIntoString (","), "60 on,60 on,60 off");
    // The 50 ms below 1200 allow for timing slack, as the clock is read just after the click has
    // been handled.
    EXPECT_GE (elapsed, 1150u);
}
} // namespace
