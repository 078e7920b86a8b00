// The MIDI page inside the real editor and alone in a window: its face after construction, the
// tick's readouts and tooltips, SYNC, the keys with Cmd as Ctrl, Save through the chooser seam,
// the File menu and its list of keys, dropped MIDI files, the piano roll's rows at the default
// size, and the folded column surviving a new editor.
#include "core/settings/PluginSettings.h"
#include "core/system/SystemeFichiers.h"
#include "instrument/SongParts.h"
#include "sequencing/SeqEngine.h"
#include "sequencing/SeqSong.h"
#include "ui/editor/PluginEditor.h"
#include "ui/midi/MidiPageEditor.h"
#include "support/EditorHarness.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
// The index that both switchTab and getPage take, so the tab that is shown and the page that is
// fetched are the same one.
constexpr int midiTab = 4;

// Brings the MIDI tab to the front, gives the message loop 50 ms to show it, then casts the page.
// A failed cast throws rather than returning null, because callers need a reference; GoogleTest
// reports the exception as a failure of the running test.
MidiPageEditor& midiPage (guitest::EditorHarness& h)
{
    h.editor->switchTab (midiTab);
    guitest::runFor (50);
    auto* page = dynamic_cast<MidiPageEditor*> (&h.editor->getPage (midiTab));
    if (page == nullptr)
        throw std::runtime_error ("the MIDI tab holds no MidiPageEditor");
    return *page;
}

/** A page alone in a window over its own song. */
struct Alone
{
    // The order of these members matters. They are built from top to bottom, so the song exists
    // before the engine that is given it, and both exist before the page made in the constructor.
    Seq::Song song;
    Seq::Engine engine { song };
    std::unique_ptr<MidiPageEditor> page;
    std::unique_ptr<guitest::TestWindow> window;

    explicit Alone (double bpm = 120.0, int width = 1200)
    {
        guitest::tolerateXErrors();
        // The tempo is set before the page is made, because the page's constructor is what limits
        // it to the allowed range.
        song.bpm = bpm;
        page = std::make_unique<MidiPageEditor> (song, engine);
        page->setSize (width, 700);
        window = std::make_unique<guitest::TestWindow> (*page, width, 700);
        guitest::runFor (50);
    }
    // The window shows the page by reference, so it goes first; the page goes next, while the song
    // and the engine it refers to are still alive.
    ~Alone()
    {
        window.reset();
        page.reset();
    }
    // Adds a clip to track 0 with one note on each beat from 0, each half a beat long, and returns
    // the clip's id. For example clip (0.0, 8.0, 4) puts notes at 0, 1, 2 and 3. The clip is not
    // selected and no undo checkpoint is made, so tests that need either do it themselves.
    int clip (double start, double length, int notes)
    {
        const juce::ScopedLock sl (song.lock);
        auto& c = song.addClip (0, start, length);
        for (int k = 0; k < notes; ++k)
        {
            Seq::Note n;
            n.start = k;
            n.length = 0.5;
            // Taking the number and stepping the counter gives each note an id of its own.
            n.id = song.nextNoteId++;
            c.notes.push_back (n);
        }
        // Reindexing happens under the same lock as the insertion, so no other holder of the lock
        // sees the new notes before it is done.
        song.reindex();
        return c.id;
    }
};

// Calls the page's handler directly, without keyboard focus or a window event. The result tells
// whether the page used the key; in JUCE a key that is not used goes on to the parent component.
bool key (MidiPageEditor& page, int code, juce::ModifierKeys mods = {})
{
    return page.keyPressed (juce::KeyPress (code, mods, 0));
}

/** A MIDI file of one track per key: each track plays its key for a beat. */
juce::File writeParts (const juce::File& file, std::initializer_list<int> keys)
{
    juce::MidiFile mf;
    mf.setTicksPerQuarterNote (480);
    for (int key : keys)
    {
        juce::MidiMessageSequence track;
        track.addEvent (juce::MidiMessage::noteOn (1, key, (juce::uint8) 100), 0.0);
        track.addEvent (juce::MidiMessage::noteOff (1, key), 480.0);
        mf.addTrack (track);
    }
    // FileOutputStream does not create missing folders, and it appends to a file that already
    // exists. So the folder is made first and an old file is removed, or a second call would leave
    // two files' bytes in one.
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream out (file);
    // Type 1 keeps the tracks apart and plays them together, which is what lets an import see
    // separate parts. The stream is closed on return, before the caller opens the file.
    mf.writeTo (out, 1);
    return file;
}

// On Linux and Windows JUCE defines commandModifier as ctrlModifier, so these values also match
// code that tests for Cmd.
const auto ctrl = juce::ModifierKeys (juce::ModifierKeys::ctrlModifier);
const auto ctrlShift = juce::ModifierKeys (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier);
} // namespace

// Checks the page as the editor builds it, with an untouched song: no history, no file, no loop,
// and the piano roll hidden.
TEST (MidiPage, TheEditorsMidiTabIsThePageWithItsFace)
{
    // Without a display no window can be opened, so the test is skipped instead of failing. The
    // other tests here start the same way.
    if (! guitest::hasDisplay()) GTEST_SKIP();
    guitest::EditorHarness h;
    auto& page = midiPage (h);
    // Addresses are compared, not contents: the page must work on the processor's own song and
    // engine. A page over a copy would show the same empty face and still fail here.
    EXPECT_EQ (&page.song, &SongParts (h.processor).song);
    EXPECT_EQ (&page.engine, &SongParts (h.processor).songEngine);
    EXPECT_TRUE (page.isShowing());
    EXPECT_FALSE (page.pianoRoll.isVisible());
    EXPECT_EQ (page.toolRow.positionLabel.getText(), "001.1");
    EXPECT_EQ (page.toolRow.titleLabel.getText(), "Untitled  -  not saved") << "a song never saved";
    EXPECT_FALSE (page.toolRow.undoButton.isEnabled());
    EXPECT_EQ (page.toolRow.undoButton.getTooltip(), "Nothing to undo yet");
    EXPECT_EQ (page.toolRow.redoButton.getTooltip(), "Nothing to redo");
    EXPECT_TRUE (page.toolRow.loopButton.getTooltip().startsWith ("Loop is off."));
    EXPECT_EQ (page.toolRow.countInBox.getText(), "Count-in: 1 bar");
    EXPECT_EQ (page.toolRow.recordButton.getTooltip(), "Record (F9)");
    EXPECT_TRUE (page.toolRow.captureButton.isEnabled());
    EXPECT_EQ (page.toolRow.captureButton.getTooltip(), "Puts what you just played into the track (Shift+Ctrl+C)");
}

// The song keeps 20 to 300 BPM, while the slider covers only 40 to 240. A stored 12 becomes 20 in
// the song and the engine, and the slider rests at its end, 40. That the song still reads 20 shows
// that the slider does not write its own limit back.
TEST (MidiPage, TempoIsHeldAtConstructionWhileTheSliderStaysInItsRange)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    for (auto [stored, held, slider] : { std::tuple { 12.0, 20.0, 40.0 }, { 310.0, 300.0, 240.0 } })
    {
        Alone a (stored);
        EXPECT_EQ (a.song.bpm, held);
        EXPECT_EQ (a.engine.bpm.load(), held);
        EXPECT_EQ (a.page->toolRow.tempoSlider.getValue(), slider);
    }
}

// The title gets the width the other tools leave. From 1200 to 1248 pixels the page grows by 48
// and so does the label, from 152 to 200; at 900 nothing is left and the label is hidden.
TEST (MidiPage, TitleWidthsAndThePianoRollOnReturn)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    for (auto [w, title] : { std::pair { 900, 0 }, { 1200, 152 }, { 1248, 200 } })
    {
        Alone a (120.0, w);
        EXPECT_EQ (a.page->toolRow.titleLabel.getWidth(), title) << w;
        EXPECT_EQ (a.page->toolRow.titleLabel.isVisible(), title > 0) << w;
    }
    Alone a;
    EXPECT_TRUE (key (*a.page, juce::KeyPress::returnKey)) << "used even with nothing selected";
    EXPECT_FALSE (a.page->pianoRoll.isVisible());
    const int id = a.clip (0.0, 8.0, 4);
    {
        const juce::ScopedLock sl (a.song.lock);
        // The clip is looked up by its id under the lock, and selecting it is what gives Return
        // something to open.
        a.song.findClip (id)->selected = true;
    }
    EXPECT_TRUE (key (*a.page, juce::KeyPress::returnKey));
    EXPECT_TRUE (a.page->pianoRoll.isVisible());
    EXPECT_EQ (a.page->pianoRoll.clipId, id);
    // Integer arithmetic: 618 * 60 / 100 is 37080 / 100, which gives 370 pixels.
    EXPECT_EQ (a.page->pianoRoll.getHeight(), 618 * 60 / 100) << "60 % of the content area of a 700-pixel page";
    EXPECT_TRUE (a.page->pianoRollFocus);

    // The edited clip gone (an undo, a new song): the song's change notice hides the piano roll.
    {
        const juce::ScopedLock sl (a.song.lock);
        a.song.track.clips.clear();
        a.song.reindex();
    }
    // Clearing the clips above does not touch the page; this notice is what makes it look for the
    // edited clip. It is sent after the lock's block has closed, so the listeners do not run with
    // the lock held by this code.
    a.song.notifyChanged();
    EXPECT_FALSE (a.page->pianoRoll.isVisible());
    // With the piano roll hidden, the arrangement takes back the height down to 4 pixels above the
    // status line.
    EXPECT_EQ (a.page->arrangement.getBottom(), a.page->toolRow.statusLabel.getY() - 4);
}

// One song goes through all the commands in turn, so each step starts from what the one before
// left. The clip made at the start has to last until New song is confirmed.
TEST (MidiPage, KeysReachTheirCommandsWithCtrlAsCmd)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    guitest::FakeDialogs dialogs;
    Alone a;
    a.clip (0.0, 4.0, 2);
    // Gives Ctrl+Z exactly one step to take back. The checkpoint is made after the clip was added,
    // so undoing returns to a song that still holds the clip, which the loop and save steps below
    // need.
    a.song.checkpoint();

    EXPECT_TRUE (key (*a.page, juce::KeyPress::spaceKey));
    EXPECT_TRUE (a.engine.playing.load());
    EXPECT_TRUE (a.page->toolRow.playButton.getToggleState());
    EXPECT_TRUE (key (*a.page, juce::KeyPress::spaceKey));
    EXPECT_FALSE (a.engine.playing.load());

    EXPECT_TRUE (key (*a.page, 'Z', ctrl));
    EXPECT_EQ (a.song.undo.size(), 0u);
    EXPECT_EQ (a.song.redo.size(), 1u);
    EXPECT_TRUE (a.page->toolRow.redoButton.isEnabled());
    EXPECT_EQ (a.page->toolRow.redoButton.getTooltip(), "Redo what you just undid (Shift+Ctrl+Z)");
    EXPECT_TRUE (key (*a.page, 'Z', ctrlShift));
    EXPECT_EQ (a.song.undo.size(), 1u);

    // Cmd+L loops the selected clips; without a selection it says so.
    EXPECT_TRUE (key (*a.page, 'L', ctrl));
    // The key was used, yet the loop stays off, because clip() leaves its clip unselected.
    EXPECT_FALSE (a.engine.loop.load());
    {
        const juce::ScopedLock sl (a.song.lock);
        a.song.track.clips.front().selected = true;
    }
    EXPECT_TRUE (key (*a.page, 'L', ctrl));
    EXPECT_TRUE (a.engine.loop.load());
    // The loop ends where the selected clip does: start 0 plus length 4.
    EXPECT_EQ (a.song.loopEnd.load(), 4.0);
    EXPECT_TRUE (a.page->toolRow.loopButton.getTooltip().startsWith ("Loop is on"));

    // Cmd+S on an untitled song asks where, proposing Untitled.ondaseq in the MIDI folder.
    const auto out = testsupport::testHome().getChildFile ("Keys.txt");
    // The fake chooser hands this file back as the user's choice. Its .txt ending is there to be
    // replaced: the song must land in Keys.ondaseq.
    dialogs.file = out;
    EXPECT_TRUE (key (*a.page, 'S', ctrl));
    // An assertion rather than an expectation, because back() on an empty vector is undefined.
    ASSERT_FALSE (dialogs.asked.empty());
    EXPECT_EQ (dialogs.asked.back().kind, "chooseSaveFile");
    EXPECT_EQ (dialogs.lastStart.getFileName(), "Untitled.ondaseq");
    EXPECT_TRUE (out.withFileExtension ("ondaseq").existsAsFile()) << "a foreign extension saves a song file";
    EXPECT_EQ (a.page->toolRow.titleLabel.getText(), "Keys  -  saved");
    EXPECT_EQ (a.page->toolRow.statusLabel.getText(), "Saved: Keys.ondaseq");

    // Cmd+N on an unsaved song asks; Cancel keeps every clip.
    a.song.dirty = true;
    // False stands for Cancel in the fake question. The key still counts as used, but the song
    // must be left alone.
    dialogs.answer = false;
    EXPECT_TRUE (key (*a.page, 'N', ctrl));
    EXPECT_EQ (a.song.track.clips.size(), 1u);
    dialogs.answer = true;
    EXPECT_TRUE (key (*a.page, 'N', ctrl));
    EXPECT_TRUE (a.song.track.clips.empty());
    EXPECT_EQ (a.page->toolRow.titleLabel.getText(), "Untitled  -  not saved");

    // Shift+Cmd+C captures; with nothing played it says so.
    EXPECT_TRUE (key (*a.page, 'C', ctrlShift));
    EXPECT_EQ (a.page->toolRow.statusLabel.getText(), "Nothing to capture yet: play something on your controller first.");
    // The same letter without Shift has to be refused, so that the key can reach another
    // component.
    EXPECT_FALSE (key (*a.page, 'C', ctrl)) << "Cmd+C without Shift is not the page's";
    EXPECT_FALSE (key (*a.page, 'Q', ctrl));
}

// SYNC hands the transport to the host. Switching it on must stop the page's own playback and lock
// the tempo slider; switching it off gives the slider back.
TEST (MidiPage, SyncStopsTheOwnTransportAndSaysWhatPlays)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    Alone a;
    a.engine.playing = true;
    a.engine.position = 3.0;
    ASSERT_TRUE (guitest::click (a.page->toolRow.syncButton));
    EXPECT_TRUE (a.engine.followHost.load());
    EXPECT_FALSE (a.engine.playing.load());
    EXPECT_FALSE (a.page->toolRow.tempoSlider.isEnabled());
    EXPECT_EQ (a.page->toolRow.statusLabel.getText(), "SYNC is on: press Play in your DAW. Record arms here, the DAW starts it.");
    // While SYNC is on, Space is still used by the page, so it does not pass on to the parent, but
    // it must not start the engine.
    EXPECT_TRUE (key (*a.page, juce::KeyPress::spaceKey));
    EXPECT_FALSE (a.engine.playing.load()) << "the host plays";
    ASSERT_TRUE (guitest::click (a.page->toolRow.syncButton));
    EXPECT_TRUE (a.page->toolRow.tempoSlider.isEnabled());
    EXPECT_EQ (a.page->toolRow.statusLabel.getText(), "SYNC is off: Space plays the song at its own tempo.");
}

// Checks the menu's wording, then calls the handler with item ids, as the menu would after a
// choice.
TEST (MidiPage, FileMenuItemsAndExport)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    guitest::FakeDialogs dialogs;
    Alone a;
    a.clip (0.0, 4.0, 3);
    const auto menu = guitest::items (a.page->files.fileMenu());
    juce::StringArray texts;
    for (const auto& item : menu)
        texts.add (item.text);
    for (auto* t : { "New song", "Open...", "Save", "Save As... (new title)", "Export as MIDI file...", "Keyboard shortcuts" })
        EXPECT_TRUE (texts.contains (t)) << t;
    a.song.dirty = true;
    // The title is rebuilt with the changed flag set, so the check after the export compares
    // against the title of an unsaved song.
    a.page->refreshTitle();
    dialogs.file = testsupport::testHome().getChildFile ("Whole.midi");
    // Item 5 is the export. The chosen Whole.midi is written as Whole.mid, and the song gets
    // neither a file nor a saved state from it.
    a.page->files.fileMenuChosen (5);
    EXPECT_EQ (dialogs.lastStart.getFileName(), "Untitled.mid");
    EXPECT_TRUE (testsupport::testHome().getChildFile ("Whole.mid").existsAsFile());
    EXPECT_EQ (a.page->toolRow.statusLabel.getText(), "Exported: Whole.mid");
    EXPECT_EQ (a.page->toolRow.titleLabel.getText(), "Untitled  -  not saved") << "an export leaves the document";
    // Two ids that must simply return: 901 is a row of the shortcut list, and 0 is what a JUCE
    // menu reports when it is closed without a choice.
    a.page->files.fileMenuChosen (901);
    a.page->files.fileMenuChosen (0);
}

TEST (MidiPage, TheKeysOfTheFileMenuAndItsShortcutListNameCtrl)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    Alone a;
    // The menu is kept in a local variable because the list pointer below points into a submenu it
    // owns; it must outlive every use of that pointer.
    const auto menu = a.page->files.fileMenu();
    juce::StringArray main;
    const juce::PopupMenu* list = nullptr;
    // The iterator does not enter submenus by default, so the shortcut rows do not mix with the
    // File menu's own items. next() has to be called before the first getItem().
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.text == "Keyboard shortcuts")
        {
            list = item.subMenu.get();
            EXPECT_TRUE (item.isEnabled);
        }
        else if (item.shortcutKeyDescription.isNotEmpty())
            main.add (item.text + " = " + item.shortcutKeyDescription);
    }
    // Only items with a key are collected, so the export, which has none, is absent. Joining them
    // checks the order as well as the text.
    EXPECT_EQ (main.joinIntoString ("; "), "New song = Ctrl+N; Open... = Ctrl+O; Save = Ctrl+S; Save As... (new title) = Shift+Ctrl+S");
    ASSERT_NE (list, nullptr);

    // Section headers are written "# title"; every row is "text = key" with its item id.
    const char* const expected[] = {
        "# Transport", "900 Play or stop = Space", "901 Record = F9", "902 Capture what you just played = Shift+Ctrl+C",
        "# Clips", "903 Select all = Ctrl+A", "904 Duplicate = Ctrl+D", "905 Cut at the marker = Ctrl+E",
        "906 Join into one clip = Ctrl+J", "907 Loop the selection = Ctrl+L", "908 Open the clip = Return",
        "909 Delete = Delete", "910 Zoom in or out = +  -",
        "# Notes", "911 Pencil = B", "912 Quantize = Ctrl+U", "913 Copy = Ctrl+C", "914 Paste = Ctrl+V",
        "915 Finer or coarser grid = Ctrl+1  Ctrl+2", "916 Move by one grid step = \xe2\x86\x90  \xe2\x86\x92",
        "917 Transpose = \xe2\x86\x91  \xe2\x86\x93", "918 Transpose by an octave = Shift+\xe2\x86\x91  \xe2\x86\x93",
        "# Everywhere", "919 Undo = Ctrl+Z", "920 Redo = Shift+Ctrl+Z",
    };
    std::vector<juce::String> rows;
    for (juce::PopupMenu::MenuItemIterator it (*list); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSectionHeader)
            rows.push_back ("# " + item.text);
        else
        {
            // The rows do nothing when chosen, yet they must stay enabled, or the list would be
            // drawn greyed out.
            EXPECT_TRUE (item.isEnabled) << item.text;
            EXPECT_FALSE (item.isTicked) << item.text;
            rows.push_back (juce::String (item.itemID) + " " + item.text + " = " + item.shortcutKeyDescription);
        }
    }
    // There are 4 headers and 21 rows with ids 900 to 920, so 25 entries. The loop below indexes
    // both lists by the size of the first, so a difference in length has to stop the test here.
    ASSERT_EQ (rows.size(), std::size (expected));
    // The arrows are written as UTF-8 bytes, so the expected text goes through fromUTF8; the plain
    // juce::String constructor is meant for ASCII only.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ (rows[i], juce::String::fromUTF8 (expected[i])) << "row " << i;

    // A reference row does nothing.
    const auto clips = a.song.track.clips.size();
    a.page->files.fileMenuChosen (910);
    EXPECT_EQ (a.song.track.clips.size(), clips);
    EXPECT_FALSE (a.song.dirty);
}

// Follows a drop through its stages: whether the page wants the files, a file that cannot be read,
// the question about unsaved changes, and the import that replaces the song.
TEST (MidiPage, ADroppedMidiFileIsImportedPartByPartAndABrokenOneSaysWhy)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    guitest::FakeDialogs dialogs;
    Alone a;
    a.clip (0.0, 4.0, 3);
    const auto dir = testsupport::testHome().getChildFile ("drops");
    const auto good = writeParts (dir.getChildFile ("Two parts.mid"), { 36, 72 });
    const auto broken = dir.getChildFile ("Broken.midi");
    broken.replaceWithText ("not a MIDI file");
    const auto text = dir.getChildFile ("notes.txt");
    text.replaceWithText ("notes");

    EXPECT_FALSE (a.page->isInterestedInFileDrag ({ text.getFullPathName() }));
    // One MIDI file among the dragged files is enough; the text file beside it does not spoil the
    // drop.
    EXPECT_TRUE (a.page->isInterestedInFileDrag ({ text.getFullPathName(), good.getFullPathName() }));

    // A broken file: the status line names it and says why; the song stays as it was.
    a.page->filesDropped ({ broken.getFullPathName() }, 10, 10);
    EXPECT_EQ (a.page->toolRow.statusLabel.getText(), "Could not open Broken.midi: The file is not a MIDI file (no MThd header)");
    // The clip count is asserted first because the next line indexes the clips. Three notes still
    // there show that the song was not cleared before the file had been read.
    ASSERT_EQ (a.song.track.clips.size(), 1u);
    EXPECT_EQ (a.song.track.clips[0].notes.size(), 3u);

    // Unsaved changes: the drop asks first, and Cancel keeps them.
    a.song.dirty = true;
    dialogs.answer = false;
    a.page->filesDropped ({ text.getFullPathName(), good.getFullPathName() }, 10, 10);
    EXPECT_EQ (a.song.track.clips.size(), 1u);
    EXPECT_TRUE (a.song.dirty);

    dialogs.answer = true;
    a.page->filesDropped ({ text.getFullPathName(), good.getFullPathName() }, 10, 10);
    // Two clips, not three: the import replaces the clip that was there instead of adding to it.
    ASSERT_EQ (a.song.track.clips.size(), 2u) << "one clip for each part";
    // The clips follow the order of the file's tracks. at() throws on an empty list, where an
    // index would read past its end.
    EXPECT_EQ (a.song.track.clips[0].notes.at (0).pitch, 36);
    EXPECT_EQ (a.song.track.clips[1].notes.at (0).pitch, 72);
    EXPECT_TRUE (a.page->toolRow.statusLabel.getText().startsWith ("Opened Two parts.mid."));
    EXPECT_EQ (a.page->toolRow.titleLabel.getText(), "Two parts  -  not saved") << "imported, never saved as a song";
}

TEST (MidiPage, ThePianoRollOpensOnSeveralOctavesAtTheDefaultWindowSize)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    guitest::EditorHarness h;
    auto& page = midiPage (h);
    struct Case { const char* what; std::vector<int> pitches; int wantLow, wantHigh; };
    // The wanted ranges are a middle pitch with 20 keys each side. For the empty clip 72 gives 52
    // to 92; for 64, 67 and 71 the middle is 67, which gives 47 to 87.
    const Case cases[] = {
        { "an empty clip: around the middle of C2 to C6", {}, 52, 92 },
        { "a melody: its middle with 20 keys each side", { 64, 67, 71 }, 47, 87 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        int id = -1;
        {
            const juce::ScopedLock sl (page.song.lock);
            // Each case starts with an empty track, so the clip under test is the only one the
            // roll can show.
            page.song.track.clips.clear();
            auto& clip = page.song.addClip (0, 0.0, 4.0);
            for (int p : c.pitches)
            {
                Seq::Note n;
                n.pitch = p;
                n.id = page.song.nextNoteId++;
                clip.notes.push_back (n);
            }
            id = clip.id;
            page.song.reindex();
        }
        // The roll is hidden and the page laid out again first, so that openEditor opens it from
        // the closed state in the second case too.
        page.pianoRoll.setVisible (false);
        page.resized();
        page.openEditor (0, id);
        const auto& roll = page.pianoRoll;
        ASSERT_GT (roll.gridHeight(), 0);
        // Integer division, so only whole rows count.
        const int shown = roll.gridHeight() / roll.rowHeight;
        EXPECT_GE (roll.rowHeight, Seq::PianoRoll::minFitRowHeight);
        EXPECT_GE (shown, 42) << "three and a half octaves at least, at " << roll.rowHeight << " pixels a row";
        EXPECT_GE (roll.topPitch, c.wantHigh);
        // The lowest row shown is top - shown + 1. With a top of 92 and 42 rows it is 51, so 52 is
        // still in view.
        EXPECT_LE (roll.topPitch - shown + 1, c.wantLow);
    }
}

TEST (MidiPage, TheFoldedColumnSurvivesANewEditorAndTheRailUnfoldsIt)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    // The setting is stored outside any editor and outlives it, so it is put into a known state
    // before the first editor reads it.
    PluginSettings::setPanneauPlie ("prises", false);
    {
        guitest::EditorHarness h;
        auto& page = midiPage (h);
        EXPECT_TRUE (page.takesPanel.isVisible());
        // Ctrl+Alt+B goes to the editor's key handler, not the page's; each press flips the fold
        // and stores the new state.
        const juce::KeyPress ctrlAltB ('B', juce::ModifierKeys (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier), 0);
        EXPECT_TRUE (h.editor->keyPressed (ctrlAltB));
        EXPECT_TRUE (page.takesFolded);
        EXPECT_TRUE (PluginSettings::getPanneauPlie ("prises"));
        EXPECT_TRUE (h.editor->keyPressed (ctrlAltB));
        EXPECT_FALSE (PluginSettings::getPanneauPlie ("prises"));
        // Leaves the column folded. The block then destroys this editor, so the next one can learn
        // of the fold only from the stored setting.
        page.setTakesFolded (true);
    }
    guitest::EditorHarness h;
    auto& page = midiPage (h);
    EXPECT_TRUE (page.takesFolded);
    EXPECT_FALSE (page.takesPanel.isVisible());
    EXPECT_EQ (page.unfoldStrip.getWidth(), 22);
    // The strip is a rectangle in the page's coordinates, not a component, so the click is sent to
    // the page at its centre. Unfolding also stores the open state for the tests that follow.
    ASSERT_TRUE (guitest::click (page, page.unfoldStrip.getCentre()));
    EXPECT_FALSE (page.takesFolded);
    EXPECT_TRUE (page.takesPanel.isVisible());
    EXPECT_FALSE (PluginSettings::getPanneauPlie ("prises"));
}

// Saves a song, finds it in the library's list and opens it again by double click, with a refused
// and an accepted question in between.
TEST (MidiPage, TheLibraryFollowsSavesAndOpensADoubleClickedFile)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    guitest::FakeDialogs dialogs;
    Alone a;
    a.clip (0.0, 4.0, 3);
    const auto file = SongFileActions::midiFolder().getChildFile ("Library song.ondaseq");
    ASSERT_TRUE (a.page->files.saveTo (file));
    // A reference to the model's own list, so the later rows.size() reads its current length.
    auto& rows = a.page->library.model.visible;
    const int row = rows.indexOf (file);
    // indexOf gives -1 for a missing file, and the double clicks below need a real row.
    ASSERT_GE (row, 0) << "a save re-reads the folder";
    EXPECT_EQ ((int) a.page->library.getProperties()["files"], rows.size());

    auto& lb = a.page->library.list;
    const auto now = juce::Time::getCurrentTime();
    // A hand-made event with two clicks and no drag. The row is passed separately, so the zero
    // position does not matter.
    const juce::MouseEvent twice (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &lb, &lb,
                                  now, {}, now, 2, false);
    // Empties the song without deleting the saved file. The changed flag is then set by hand so
    // that opening has to ask first.
    a.page->files.newSong();
    a.song.dirty = true;
    dialogs.answer = false;
    a.page->library.model.listBoxItemDoubleClicked (row, twice);
    EXPECT_TRUE (a.song.track.clips.empty()) << "Cancel keeps the unsaved song";
    dialogs.answer = true;
    a.page->library.model.listBoxItemDoubleClicked (row, twice);
    EXPECT_EQ (a.song.file, file);
    EXPECT_EQ (a.song.track.clips.size(), 1u);
    EXPECT_EQ (a.page->toolRow.statusLabel.getText(), "Opened Library song.ondaseq.");
    // The index one past the last row must be ignored.
    a.page->library.model.listBoxItemDoubleClicked (rows.size(), twice);
    file.deleteFile();

    // The folder button hands the folder to the file manager as one argument, no shell.
    juce::StringArray launched;
    // From here the launcher only records its arguments and reports success. The lambda holds a
    // reference to the local array, so it is replaced below before that array goes away.
    SystemeFichiers::installerLanceur ([&launched] (const juce::StringArray& args) { launched = args; return true; });
    a.page->library.folderButton.triggerClick();
    // triggerClick posts the click as a message, so the message loop has to run before the result
    // can be read.
    guitest::runFor (50);
    SystemeFichiers::installerLanceur ({});
    EXPECT_EQ (launched, juce::StringArray (juce::String ("xdg-open"), SongFileActions::midiFolder().getFullPathName()));
}

TEST (MidiPage, TakesGoToTheEditorsFileOrToTheExportChooser)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    guitest::FakeDialogs dialogs;
    Alone a;
    a.clip (0.0, 4.0, 3);
    {
        const juce::ScopedLock sl (a.song.lock);
        a.song.track.clips.front().selected = true;
    }
    // The count is of notes, not clips: one selected clip holds three.
    EXPECT_EQ (a.page->takes.selectionCount(), 3);
    a.page->takes.storeSong (0);
    EXPECT_TRUE (dialogs.asked.empty()) << "without a saved preset storing the song does nothing";

    // No saved preset: the selection goes to the export chooser; a failed export says so.
    const auto blocker = testsupport::testHome().getChildFile ("not-a-folder");
    // An ordinary file stands where a folder would have to be, so no file can be created below it
    // and the export is bound to fail.
    blocker.replaceWithText ("x");
    dialogs.file = blocker.getChildFile ("sel.mid");
    a.page->takes.storeSelection (1);
    ASSERT_FALSE (dialogs.asked.empty());
    EXPECT_EQ (dialogs.asked.back().title, "Export the selection as a MIDI file");
    EXPECT_EQ (a.page->toolRow.statusLabel.getText(), "Could not export " + dialogs.file.getFullPathName());

    const auto take = SongFileActions::midiFolder().getChildFile ("Pad_take2.mid");
    int storedSlot = -1;
    // From here every slot has a file, so storing writes straight to it without a chooser. Slots
    // count from 0 in code and from 1 on screen: slot 1 is reported as Take 2.
    a.page->takeFileFor = [take] (int) { return take; };
    a.page->onTakeStored = [&storedSlot] (int slot, const juce::File&) { storedSlot = slot; };
    a.page->takes.storeSelection (1);
    EXPECT_EQ (storedSlot, 1);
    EXPECT_EQ (a.page->toolRow.statusLabel.getText(), "Take 2: 3 notes stored.");
    EXPECT_TRUE (take.existsAsFile());
    take.deleteFile();
}

TEST (MidiPage, TheEditorFillsTheTakeCallbacks)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    guitest::EditorHarness h;
    auto& page = midiPage (h);
    // Asserted because the last check calls it, and calling an empty std::function throws.
    ASSERT_TRUE (page.takeFileFor != nullptr);
    EXPECT_TRUE (page.onTakeStored != nullptr);
    EXPECT_TRUE (page.onSongSaved != nullptr);
    EXPECT_EQ (page.takeFileFor (0), juce::File()) << "no saved preset: no take file";
}
