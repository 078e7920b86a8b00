// The MPE monitor: which member-channel notes it counts and lists, its bar geometry, and the fold
// clicked through a real window's peer, written to the settings under the area's own HOME.
#include "support/GuiTestSupport.h"
#include "support/KeptPicture.h"
#include "core/settings/PluginSettings.h"
#include "instrument/LiveReadings.h"
#include "instrument/OwnedProcessor.h"
#include "ui/mixer/MPEVisualiser.h"
#include "ui/style/SynthUI.h"
#include <gtest/gtest.h>

namespace
{
// Each test gets its own processor and reading table. The tests write notes straight into that
// table through play(), with no audio or MIDI running, and check what the view makes of them
// through its properties.
struct MPEVisualiserTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        // The fold is kept in the settings and outlives a view: a fold test that stopped between
        // its two clicks would leave it true. Clearing it here gives the row and click tests an
        // unfolded start.
        PluginSettings::setPanneauPlie ("mpe", false);
    }
    // Channels are numbered from 1 and the table from 0, so channel 3 writes entry 2. A second
    // call on the same channel replaces the note but still adds one to the counter, so the total
    // counts note-ons and not held notes.
    void play (int channel, int note, float bend = 0.0f, float pressure = 0.0f, float timbre = 0.0f)
    {
        auto& c = readings.mpeChannels[(size_t) (channel - 1)];
        c.note = note;
        c.pitchbend = bend;
        c.pressure = pressure;
        c.cc74 = timbre;
        readings.noteOnCounter.fetch_add (1);
    }
    // Reads the rows the view last published as text. A missing property or one that is not an
    // array also gives an empty list.
    juce::StringArray rows (MPEVisualiser& v)
    {
        juce::StringArray out;
        if (auto* a = v.getProperties()["rows"].getArray())
            for (const auto& r : *a)
                out.add (r.toString());
        return out;
    }
    // Must stay above the readings, which are built from a reference to it: members are built in
    // this order and destroyed in reverse.
    OwnedProcessor owned;
    LiveReadings readings { *owned };
};

TEST_F (MPEVisualiserTest, CountsAndRowsFromTheTable)
{
    // The pairs are channel, then note number. The active count may exceed the rows, as in the
    // last case, where four notes sound and two are listed.
    struct Case { std::vector<std::pair<int, int>> notes; int active; juce::StringArray rows; };
    const Case cases[] = {
        { {}, 0, {} },
        { { { 1, 60 } }, 0, {} },                                      // channel 1: counted in TOTAL only
        { { { 9, 67 }, { 3, 61 } }, 2, { "C#4  ch3", "G4  ch9" } },    // channel order
        { { { 2, 48 }, { 5, 50 }, { 7, 52 }, { 16, 127 } }, 4, { "C3  ch2", "D3  ch5" } },   // two rows fit 88 px
    };
    for (const auto& c : cases)
    {
        MPEVisualiser v (readings);
        // The table is shared by all the cases, so notes of the case before must go. The free mark
        // is -1 because 0 is a valid MIDI note.
        for (auto& ch : readings.mpeChannels)
            ch.note = -1;
        // The counter is not reset between cases, so the expected total is relative: two notes
        // played give before + 2.
        const int before = readings.noteOnCounter.load();
        for (auto [channel, note] : c.notes)
            play (channel, note);
        // The height decides how many rows are listed, so it is set before the tick that builds
        // them. The view is in no window here, so the test ticks it by hand.
        v.setSize (1200, 88);
        v.tick();
        EXPECT_EQ ((int) v.getProperties()["active"], c.active);
        EXPECT_EQ ((int) v.getProperties()["total"], before + (int) c.notes.size());
        EXPECT_EQ (rows (v), c.rows);
    }
    EXPECT_EQ (MPEVisualiser::rowsFitting (88), 2);
    EXPECT_EQ (MPEVisualiser::rowsFitting (53), 0);
    EXPECT_EQ (MPEVisualiser::rowsFitting (140), 4);
}

TEST (MPEVisualiserBars, BendGrowsFromTheCentreAndPressureFromTheLeft)
{
    using R = juce::Rectangle<float>;
    // A bend of -1..1 is mapped to 0..1 with 0.5 as rest. Full down gives 0, so the fill runs from
    // the track's left edge at 100 to its centre at 200; full up gives 1 and fills 200 to 300.
    EXPECT_EQ (MPEVisualiser::barFill (100, 4, 200, -1.0f * 0.5f + 0.5f, true), R (100, 4, 100, 15));
    EXPECT_EQ (MPEVisualiser::barFill (100, 4, 200, 1.0f * 0.5f + 0.5f, true), R (200, 4, 100, 15));
    EXPECT_EQ (MPEVisualiser::barFill (100, 4, 200, 0.5f, true).getWidth(), 0.0f);
    EXPECT_EQ (MPEVisualiser::barFill (100, 4, 200, 1.0f, false), R (100, 4, 200, 15));
    // Values above 1 are clamped: 3.0 fills the 200 px track and not 600 px.
    EXPECT_EQ (MPEVisualiser::barFill (100, 4, 200, 3.0f, false), R (100, 4, 200, 15));
    EXPECT_EQ (MPEVisualiser::barFill (100, 4, -20, 0.7f, false).getWidth(), 0.0f);   // too narrow: nothing
}

TEST_F (MPEVisualiserTest, AHeaderClickFoldsWritesTheSettingAndCountsStayLive)
{
    MPEVisualiser v (readings);
    int calls = 0;
    v.onFoldChanged = [&] { ++calls; };
    guitest::TestWindow window (v, 600, 88);
    guitest::runFor (50);
    // The header takes clicks at y 0 to 23. This one at 24 is the first pixel below it and must
    // change nothing; the next, at 23, is the last that folds.
    guitest::click (v, { 300, 24 });
    EXPECT_FALSE (v.folded);
    EXPECT_EQ (calls, 0);
    guitest::click (v, { 300, 23 });
    EXPECT_TRUE (v.folded);
    EXPECT_EQ (calls, 1);
    EXPECT_TRUE (PluginSettings::getPanneauPlie ("mpe"));
    play (4, 64);
    // No tick is called here: the view in the window has to pick the note up by itself, even while
    // folded.
    EXPECT_TRUE (guitest::waitFor ("the folded card counting one active note", [&] { return (int) v.getProperties()["active"] == 1; }));
    EXPECT_TRUE (rows (v).isEmpty()) << "folded: no rows";
    guitest::click (v, { 300, 5 });
    EXPECT_FALSE (v.folded);
    EXPECT_FALSE (PluginSettings::getPanneauPlie ("mpe"));
    EXPECT_EQ (calls, 2);
    // A new view agrees with the setting the second click wrote.
    MPEVisualiser again (readings);
    EXPECT_FALSE (again.folded);
}
// A monitor that shows from the start follows the notes without a click, whatever made it show:
// the window it was put in before the window showed, or the face it sits in shown afterwards, as
// the application shows its full editor.
TEST_F (MPEVisualiserTest, AMonitorShownAtTheStartCountsWithoutAClick)
{
    struct Case { const char* what; bool faceShownLater; };
    for (const auto& c : { Case { "put in the window before it showed", false }, Case { "under a face shown later", true } })
    {
        SCOPED_TRACE (c.what);
        for (auto& ch : readings.mpeChannels)
            ch.note = -1;
        juce::Component holder, face;
        MPEVisualiser v (readings);
        face.addAndMakeVisible (v);
        // Added without being made visible, so the next line alone decides whether the face shows
        // before the window exists.
        holder.addChildComponent (face);
        face.setVisible (! c.faceShownLater);
        face.setBounds (0, 0, 600, 88);
        v.setBounds (0, 0, 600, 88);
        guitest::TestWindow window (holder, 600, 88);
        if (c.faceShownLater)
            face.setVisible (true);
        // Taken before the notes are played, as the view may tick at any time once the wait
        // begins.
        const int total = readings.noteOnCounter.load() + 3;
        play (2, 60);
        play (3, 64);
        play (4, 67);
        EXPECT_TRUE (guitest::waitFor ("the monitor counting three held notes", [&]
        {
            return (int) v.getProperties()["active"] == 3 && (int) v.getProperties()["total"] == total;
        }));
        // Detaches the holder while it, the face and the monitor are all still alive; the next
        // round builds new ones.
        window.setContentNonOwned (nullptr, false);
    }
}

TEST_F (MPEVisualiserTest, KeptCardShowsEveryChange)
{
    // The card is kept as a picture: after each change and tick (each kept from the change
    // before) it shows what drawing it afresh shows.
    const auto accent = SynthUI::ACCENT;
    for (auto& ch : readings.mpeChannels)
        ch.note = -1;
    MPEVisualiser v (readings);
    // The order matters, as each change starts from what the ones before left. At 88 px two rows
    // fit, so the note on channel 12 alters the counts but not the rows listed, until the card
    // grows to 140 px, where four fit.
    std::vector<guitest::Change> changes {
        { "no notes", [] {} },
        { "a note", [&] { play (3, 61, 0.2f, 0.5f, 0.1f); } },
        { "its bend", [&] { readings.mpeChannels[2].pitchbend = -0.7f; } },
        { "its pressure", [&] { readings.mpeChannels[2].pressure = 0.9f; } },
        { "its timbre", [&] { readings.mpeChannels[2].cc74 = 0.6f; } },
        { "a second note", [&] { play (9, 67, 0.0f, 0.3f, 0.3f); } },
        { "a third, under the rows shown", [&] { play (12, 70); } },
        { "folded", [&] { v.folded = true; } },
        { "unfolded", [&] { v.folded = false; } },
        { "another accent", [&] { SynthUI::ACCENT = juce::Colour (0xff3fa7d6); } },
        { "taller", [&] { v.setSize (900, 140); } },
        { "all released", [&] { for (auto& ch : readings.mpeChannels) ch.note = -1; } },
    };
    // The card shows what a tick read.
    for (auto& c : changes)
        c.apply = [change = c.apply, &v] { change(); v.tick(); };
    for (float scale : { 1.0f, 0.8f, 1.6f })
    {
        // The round before left the changed accent and the 140 px height behind, so both are put
        // back. Its last change already released the notes.
        SynthUI::ACCENT = accent;
        v.setSize (900, 88);
        // The last argument drops the kept picture, which forces the fresh drawing that the kept
        // one is compared with.
        guitest::expectKeptShowsEveryChange (v, scale, changes, [&] { v.forgetPicture(); });
    }
    // The accent is shared by the whole program, so tests that run later would otherwise see the
    // changed colour.
    SynthUI::ACCENT = accent;
}
} // namespace
