// The takes panel with fake callbacks over preset and MIDI files in the area's home: the tick
// following the preset, renderings leaving on their WAV or on a preset change, both menus item
// by item, the LISTEN order, clearing a take, a late file chooser and previews without a bank
// panel.
#include "core/settings/Produits.h"
#include "core/system/SystemeFichiers.h"
#include "library/DemoTakes.h"
#include "ui/midi/PanneauPrises.h"
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "ui/kit/MenuSeam.h"
#include <gtest/gtest.h>

namespace
{
// Nothing here empties the folder and the tests share it, so each test picks file names of its
// own.
juce::File folder (const char* name)
{
    auto dir = testsupport::testHome().getChildFile ("takes-panel").getChildFile (name);
    dir.createDirectory();
    return dir;
}

/** A one-track MIDI file with one note lasting `seconds` (120 bpm). */
juce::File midiFile (const juce::String& name, double seconds)
{
    juce::MidiMessageSequence track;
    // 500000 microseconds per quarter note make two quarter notes a second. The note-off below
    // counts on this: 59.5 s gives 59.5 x 960 x 2 = 114240 ticks, and its 960 must stay equal to
    // the file's ticks per quarter note.
    track.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0);
    track.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    track.addEvent (juce::MidiMessage::noteOff (1, 60), seconds * 960.0 * 2.0);
    track.updateMatchedPairs();
    juce::MidiFile mf;
    mf.setTicksPerQuarterNote (960);
    mf.addTrack (track);
    const auto f = folder ("midi").getChildFile (name);
    // juce::FileOutputStream opens an existing file at its end, so one left by an earlier run has
    // to go first or the new data would be appended to it.
    f.deleteFile();
    juce::FileOutputStream out (f);
    mf.writeTo (out);
    return f;
}

/** A preset naming its takes (slot -> file) with its default take and LISTEN list. */
juce::File presetFile (const juce::String& name, std::map<int, juce::File> takes, int defaultTake = 0, const juce::String& listen = {})
{
    juce::XmlElement root ("OndavellPreset");
    // Map keys count slots from 0 while the preset counts takes from 1: slot 3 is written as
    // demoMidiPath4. The default take and the LISTEN list are passed as the preset stores them,
    // also from 1.
    for (auto& [slot, f] : takes)
        root.setAttribute ("demoMidiPath" + juce::String (slot + 1), f.getFullPathName());
    if (defaultTake > 0)
        root.setAttribute ("demoDefaultTake", defaultTake);
    if (listen.isNotEmpty())
        root.setAttribute ("demoListen", listen);
    const auto f = folder ("presets").getChildFile (name + ".xml");
    root.writeTo (f);
    return f;
}

void touchWav (const juce::File& preset, int slot)
{
    // The tests need this file to exist, not to be playable: its presence is what ends a
    // rendering.
    PresetPreviewRenderer::previewWavFileFor (preset, slot).replaceWithText ("RIFF");
}

/** A panel whose callbacks record what they were asked. */
struct Panel
{
    PanneauPrises panel;
    juce::File current;
    std::vector<std::pair<juce::File, int>> renders;
    std::vector<juce::File> played, opened;
    std::vector<int> stored;
    int selected = 0, folds = 0;
    bool previews = true;

    Panel()
    {
        panel.setSize (252, 248);
        // Read at each call, so a test changes preset by assigning current and then ticking. The
        // callbacks capture this, so a Panel must stay where it was built.
        panel.presetCourant = [this] { return current; };
        panel.nbNotesChoisies = [this] { return selected; };
        panel.rangerSelection = [this] (int s) { stored.push_back (s); };
        // Patterns are recorded with 10 added, so one list tells both kinds of storing apart: 2 is
        // the selection put in slot 2, 14 the pattern put in slot 4.
        panel.rangerMotif = [this] (int s) { stored.push_back (10 + s); };
        panel.ouvrirMidi = [this] (const juce::File& f) { opened.push_back (f); };
        panel.jouerWav = [this] (const juce::File& f) { played.push_back (f); };
        // The last file played counts as playing for good, so a take can still read as playing
        // after a trip to another preset.
        panel.wavEnLecture = [this] (const juce::File& f) { return ! played.empty() && played.back() == f; };
        // Notes the request and writes no WAV: the take stays rendering until the test calls
        // touchWav and ticks, or changes preset.
        panel.rendreApercu = [this] (const juce::File& p, int s) { renders.push_back ({ p, s }); };
        panel.previewsAvailable = [this] { return previews; };
        panel.plier = [this] { ++folds; };
    }
    juce::String slots() const { return panel.getProperties()["slots"].toString(); }
    void tick() { panel.poll(); }
};

juce::PopupMenu subMenu (const juce::PopupMenu& menu, const juce::String& text)
{
    // The sub-menu is copied out, so it does not depend on a parent that was a temporary. Without
    // a matching item that has one, an empty menu comes back.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == text && it.getItem().subMenu != nullptr)
            return *it.getItem().subMenu;
    return {};
}
} // namespace

TEST (TakesPanel, TickFollowsThePresetAndRenderingsLeaveOnTheirWavOrAPresetChange)
{
    Panel p;
    p.tick();
    EXPECT_EQ (p.panel.getProperties()["preset"].toString(), "");
    EXPECT_EQ (p.slots(), "none none none none none");

    const auto a = presetFile ("Alpha", { { 0, midiFile ("a1.mid", 2.0) }, { 3, midiFile ("a4.mid", 59.5) } });
    p.current = a;
    p.tick();
    EXPECT_EQ (p.panel.getProperties()["preset"].toString(), "Alpha");
    EXPECT_EQ (p.slots(), "midi none none midi none");
    EXPECT_NEAR (p.panel.etat.prises[3].length, 59.5, 0.01);
    EXPECT_EQ (p.panel.lecteurs, juce::Array<int> ({ 0, 3 }));

    p.panel.jouer (3);  // notes, no preview: rendered
    ASSERT_EQ (p.renders.size(), 1u);
    EXPECT_EQ (p.renders[0].second, 3);
    EXPECT_EQ (p.slots(), "midi none none rendering none");
    p.tick();
    EXPECT_EQ (p.slots(), "midi none none rendering none");
    touchWav (a, 3);
    p.tick();
    EXPECT_EQ (p.slots(), "midi none none preview none");
    p.panel.jouer (3);  // the preview exists: played, and the tick sees it playing
    ASSERT_EQ (p.played.size(), 1u);
    p.tick();
    EXPECT_EQ (p.slots(), "midi none none playing none");

    p.panel.jouer (1);  // an empty take has nothing to play
    EXPECT_EQ (p.renders.size(), 1u);
    p.panel.jouer (0);
    EXPECT_EQ (p.slots(), "rendering none none playing none");
    const auto b = presetFile ("Beta", {});
    p.current = b;
    p.tick();  // another preset: the rendering of Alpha's take is no longer shown
    EXPECT_FALSE (p.panel.enRendu.waiting (0));
    EXPECT_EQ (p.slots(), "none none none none none");
    // Back on Alpha, slot 0 reads midi instead of resuming its rendering, as the wait was dropped
    // with the preset. Slot 3 reads playing because its WAV is still the last one the fake player
    // got.
    p.current = a;
    p.tick();
    EXPECT_EQ (p.slots(), "midi none none playing none");
}

TEST (TakesPanel, TakeMenuItemByItem)
{
    Panel p;
    // Default take 2 and LISTEN entry 2 count from 1, so both mean slot 1, the one buildTakeMenu
    // (1) describes.
    const auto a = presetFile ("Menus", { { 0, midiFile ("m1.mid", 1.0) }, { 1, midiFile ("m2.mid", 1.0) } }, 2, "2");
    p.current = a;
    p.tick();
    touchWav (a, 1);
    p.tick();

    struct Row { const char* text; bool enabled, ticked; };
    // Items without text, such as separators, are dropped before comparing. The size check keeps
    // the loop from indexing past a shorter menu; a failure there leaves the lambda, not the test.
    auto check = [] (const juce::PopupMenu& m, std::vector<Row> rows)
    {
        std::vector<guitest::MenuItem> shown;
        for (auto& i : guitest::items (m))
            if (i.text.isNotEmpty())
                shown.push_back (i);
        ASSERT_EQ (shown.size(), rows.size());
        for (size_t k = 0; k < rows.size(); ++k)
        {
            EXPECT_EQ (shown[k].text, juce::String::fromUTF8 (rows[k].text));
            EXPECT_EQ (shown[k].enabled, rows[k].enabled) << rows[k].text;
            EXPECT_EQ (shown[k].ticked, rows[k].ticked) << rows[k].text;
        }
    };
    // Take 2: MIDI with notes and its preview, default take and L1.
    const auto m2 = p.panel.menus.buildTakeMenu (1);
    check (m2, { { "Take 2", true, false }, { "Play preview", true, false }, { "Open in piano roll", true, false },
                 { "Put whole pattern here", true, false }, { "Put selection here", false, false },
                 { "Choose .mid file\xe2\x80\xa6", true, false }, { "Tactivane LISTEN player", true, false },
                 { "Site default", true, true }, { "Render preview again", true, false },
                 { "Show in file manager", true, false }, { "Clear this take", true, false } });
    const auto listen = guitest::items (subMenu (m2, "Tactivane LISTEN player"));
    ASSERT_EQ (listen.size(), 3u);
    EXPECT_TRUE (listen[0].ticked);
    EXPECT_FALSE (listen[1].ticked);
    // Take 3: nothing there.
    p.selected = 2;
    p.tick();
    check (p.panel.menus.buildTakeMenu (2),
           { { "Take 3", true, false }, { "Play preview", false, false }, { "Open in piano roll", false, false },
             { "Put whole pattern here", true, false }, { "Put selection here", true, false },
             { "Choose .mid file\xe2\x80\xa6", true, false }, { "Tactivane LISTEN player", false, false },
             { "Site default", true, false }, { "Render preview again", false, false },
             { "Show in file manager", false, false }, { "Clear this take", false, false } });
    // Without a bank panel the preview entries are disabled and say where previews happen.
    p.previews = false;
    // No tick comes between the change and this menu, so availability is asked when the menu is
    // built. Take 2 still has its WAV, and its preview entries are disabled all the same.
    check (p.panel.menus.buildTakeMenu (1),
           { { "Take 2", true, false }, { "Play preview", false, false }, { "Open in piano roll", true, false },
             { "Put whole pattern here", true, false }, { "Put selection here", true, false },
             { "Choose .mid file\xe2\x80\xa6", true, false }, { "Tactivane LISTEN player", true, false },
             { "Site default", true, true }, { "Render preview again", false, false },
             { "Show in file manager", true, false }, { "Clear this take", true, false } });
    check (p.panel.menus.buildHeaderMenu(), { { "Menus", true, false }, { "Render all previews", false, false },
                                           { "Show preset in file manager", true, false } });
    p.selected = 0;
    p.tick();
    p.panel.survol = 1;
    EXPECT_EQ (p.panel.getTooltip(), "Previews play and render in the bank panel");
    // The WAV of slot 1 exists, so the missing bank panel is what keeps it from playing.
    p.panel.jouer (1);
    EXPECT_TRUE (p.played.empty());
    p.previews = true;
    EXPECT_EQ (p.panel.getTooltip(), "");
    check (p.panel.menus.buildHeaderMenu(), { { "Menus", true, false }, { "Render all previews", true, false },
                                           { "Show preset in file manager", true, false } });
}

TEST (TakesPanel, MenuActionsWriteThePresetTheyWereBuiltFor)
{
    Panel p;
    const auto m1 = midiFile ("l1.mid", 1.0), m3 = midiFile ("l3.mid", 1.0), m4 = midiFile ("l4.mid", 1.0);
    const auto a = presetFile ("Listen", { { 0, m1 }, { 2, m3 }, { 3, m4 } }, 0, "2,1,3");
    p.current = a;
    p.tick();
    // The list 2,1,3 means slots 1, 0 and 2. Slot 3 holds a take but is not listed, so it follows
    // at the end: 0, 2, 3.
    ASSERT_EQ (p.panel.lecteurs, juce::Array<int> ({ 0, 2, 3 }));  // slot 1 has no take: skipped
    // Slot 3 at L1 swaps with slot 0.
    EXPECT_TRUE (guitest::choose (subMenu (p.panel.menus.buildTakeMenu (3), "Tactivane LISTEN player"), "L1"));
    // An insertion would have given 3, 0, 2. File and panel are both checked without a tick, so
    // the action itself must update the two.
    EXPECT_EQ (PresetPreviewRenderer::lireEtatPrises (a).listen, juce::Array<int> ({ 3, 2, 0 }));
    EXPECT_EQ (p.panel.lecteurs, juce::Array<int> ({ 3, 2, 0 }));

    EXPECT_TRUE (guitest::choose (p.panel.menus.buildTakeMenu (2), "Site default"));
    // The panel counts the default take from 0, unlike the preset attribute, so take 3 reads as 2.
    EXPECT_EQ (p.panel.etat.defaultTake, 2);

    // Render all previews: only the takes holding notes, each marked rendering.
    touchWav (a, 0);
    p.tick();
    EXPECT_TRUE (guitest::choose (p.panel.menus.buildHeaderMenu(), "Render all previews"));
    ASSERT_EQ (p.renders.size(), 3u);
    EXPECT_EQ (p.slots(), "rendering none rendering rendering none");
    // The old preview goes when its new rendering is asked for. Left in place, it would look like
    // the finished result and end the wait at once.
    EXPECT_FALSE (PresetPreviewRenderer::previewWavFileFor (a, 0).exists());

    // Clearing a take empties its attribute and its preview, never its MIDI file.
    touchWav (a, 2);
    p.tick();
    EXPECT_TRUE (guitest::choose (p.panel.menus.buildTakeMenu (2), "Clear this take"));
    EXPECT_TRUE (m3.existsAsFile());
    EXPECT_FALSE (PresetPreviewRenderer::previewWavFileFor (a, 2).exists());
    EXPECT_EQ (p.slots(), "rendering none none rendering none");

    // A menu built before a preset change stores nothing.
    const auto stale = p.panel.menus.buildTakeMenu (4);
    p.current = presetFile ("Other", {});
    p.tick();
    // The entry can still be chosen, yet its action must notice that Listen is no longer the
    // preset shown and leave the storing callback alone.
    EXPECT_TRUE (guitest::choose (stale, "Put whole pattern here"));
    EXPECT_TRUE (p.stored.empty());
    EXPECT_TRUE (guitest::choose (p.panel.menus.buildTakeMenu (4), "Put whole pattern here"));
    // 14 is the pattern mark 10 plus slot 4. The slot reads as rendering right away, although the
    // fake wrote nothing to the preset.
    EXPECT_EQ (p.stored, std::vector<int> ({ 14 }));
    EXPECT_EQ (p.slots(), "none none none none rendering");
}

namespace
{
/** Keeps the chooser's answer until the test gives it. */
struct LateChooser : guitest::FakeDialogs
{
    std::function<void (juce::File)> pending;
    juce::String title;
    // No real dialog is made, so the chooser pointer is left untouched. Keeping the callback
    // instead of calling it lets a test change preset between the question and the answer.
    void chooseFile (std::unique_ptr<juce::FileChooser>&, const juce::String& t, const juce::File& start, const juce::String&, bool,
                     std::function<void (juce::File)> done) override
    {
        title = t;
        lastStart = start;
        pending = std::move (done);
    }
};
} // namespace

TEST (TakesPanel, ChosenMidiFileIsIgnoredOnceAnotherPresetIsShown)
{
    LateChooser dialogs;
    Panel p;
    const auto chosen = midiFile ("chosen.mid", 3.0);
    const auto a = presetFile ("Chooser", {});
    p.current = a;
    p.tick();

    EXPECT_TRUE (guitest::choose (p.panel.menus.buildTakeMenu (1), juce::String::fromUTF8 ("Choose .mid file\xe2\x80\xa6")));
    EXPECT_EQ (dialogs.title, "Choose the MIDI file of take 2");
    EXPECT_EQ (dialogs.lastStart, Produits::sousDossier ("MIDI"));
    p.current = presetFile ("Elsewhere", {});
    p.tick();
    // The question was asked for Chooser, so that preset's file is read back to show that the late
    // answer did not write to it.
    dialogs.pending (chosen);
    EXPECT_EQ (PresetPreviewRenderer::lireEtatPrises (a).prises[1].midi, juce::File());

    p.current = a;
    p.tick();
    EXPECT_TRUE (guitest::choose (p.panel.menus.buildTakeMenu (1), juce::String::fromUTF8 ("Choose .mid file\xe2\x80\xa6")));
    dialogs.pending (chosen);
    EXPECT_EQ (PresetPreviewRenderer::lireEtatPrises (a).prises[1].midi, chosen);
    EXPECT_EQ (p.slots(), "none rendering none none none");
    ASSERT_FALSE (p.renders.empty());
    EXPECT_EQ (p.renders.back().second, 1);
}

TEST (TakesPanel, ClicksFoldStoreInStoreModeAndOpenTheMenuOnTheDots)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    guitest::tolerateXErrors();
    Panel p;
    p.current = presetFile ("Clicks", { { 0, midiFile ("c1.mid", 1.0) } });
    p.tick();
    guitest::TestWindow window (p.panel, 252, 248);
    guitest::runFor (50);
    // Rows are 32 pixels apart: row 2 is hit at y = 82 + 64 + 12 = 158. The x chooses between the
    // row's body (60) and its dots (237).
    const auto row = [] (int r, int x) { return juce::Point<int> (x, 82 + 32 * r + 12); };

    guitest::click (p.panel, { 10, 10 });
    EXPECT_EQ (p.folds, 1);
    p.selected = 3;
    p.tick();
    guitest::click (p.panel, row (2, 60));  // store mode: the click stores the selection
    EXPECT_EQ (p.stored, std::vector<int> ({ 2 }));
    EXPECT_EQ (p.slots(), "midi none rendering none none");
    // The row's dots open its menu, even in store mode. The menu is taken at the seam: a real popup
    // under a bare X server may lose its focus and close before it can be seen.
    std::vector<juce::StringArray> menus;
    MenuSeam::intercepter ([&menus] (const juce::PopupMenu& m, std::function<void (int)>) { menus.push_back (MenuSeam::lignes (m)); });
    guitest::click (p.panel, row (1, 252 - 15));
    // Removed before the assertion, which could otherwise end the test with an interceptor still
    // referring to the local list.
    MenuSeam::intercepter ({});
    ASSERT_EQ (menus.size(), 1u) << "no menu opened";
    EXPECT_EQ (menus[0], MenuSeam::lignes (p.panel.menus.buildTakeMenu (1)));
    EXPECT_EQ (p.stored.size(), 1u);
    p.selected = 0;
    p.tick();
    guitest::click (p.panel, row (0, 60));  // notes, no preview: rendered
    // This click alone reaches rendreApercu. Storing the selection also made its row read as
    // rendering, but without a request through this callback.
    ASSERT_EQ (p.renders.size(), 1u);
    EXPECT_EQ (p.renders[0].second, 0);
}

TEST (TakesPanel, ShowItemsOpenTheFoldersInTheFileManagerWithoutAShell)
{
    std::vector<juce::StringArray> launched;
    SystemeFichiers::installerLanceur ([&] (const juce::StringArray& a) { launched.push_back (a); return true; });
    Panel p;
    // The name holds a shell command substitution. The expected commands are argument lists
    // carrying the folder, so no part of this name may show up in them.
    const auto take = midiFile ("show $(touch x).mid", 1.0);
    p.current = presetFile ("Show", { { 0, take } });
    p.tick();
    EXPECT_TRUE (guitest::choose (p.panel.menus.buildTakeMenu (0), "Show in file manager"));
    EXPECT_TRUE (guitest::choose (p.panel.menus.buildHeaderMenu(), "Show preset in file manager"));
    // The launcher refers to the local list, so it is removed before an assertion can end the
    // test.
    SystemeFichiers::installerLanceur ({});
    ASSERT_EQ (launched.size(), 2u);
    EXPECT_EQ (launched[0].joinIntoString ("|"), "xdg-open|" + take.getParentDirectory().getFullPathName());
    EXPECT_EQ (launched[1].joinIntoString ("|"), "xdg-open|" + p.current.getParentDirectory().getFullPathName());
}
