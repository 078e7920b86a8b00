// The MIDI page's document commands: title, refresh, new, open (also by a dropped MIDI file), save,
// export and the File menu.
#include "core/settings/Produits.h"
#include "sequencing/SongDocument.h"
#include "sequencing/SongTransport.h"
#include "ui/kit/Dialogs.h"
#include "ui/midi/MidiPageEditor.h"
#include "ui/midi/ShortcutText.h"

// Creates the folder on each call, so a dialog that starts here has a folder to show even on first
// use.
juce::File MidiPageEditor::midiFolder()
{
    auto folder = Produits::sousDossier ("MIDI");
    folder.createDirectory();
    return folder;
}

void MidiPageEditor::refreshTitle()
{
    // The text is built under the song lock and shown after its release, so that label work does
    // not lengthen the time the lock is held.
    juce::String text;
    {
        const juce::ScopedLock sl (song.lock);
        text = Seq::SongDocument::titleText (song);
    }
    titleLabel.setText (text, juce::dontSendNotification);
}

// Brings the views in line with the song after a change made elsewhere. It closes the piano roll
// when its clip no longer exists, and ends with a poll() so the transport display follows at once.
void MidiPageEditor::refresh()
{
    for (auto* h : arrangement.headers)
        h->refresh();
    arrangement.lanes.repaint();
    if (pianoRoll.isVisible())
    {
        // A roll on a track other than 0 counts as gone without a lookup. The answer is copied out
        // of the locked block, so the layout below runs without the lock.
        bool gone = pianoRoll.trackIndex != 0;
        {
            const juce::ScopedLock sl (song.lock);
            gone = gone || song.findClip (pianoRoll.clipId) == nullptr;
        }
        if (gone)
        {
            pianoRoll.setVisible (false);
            resized();
        }
        else
            pianoRoll.repaint();
    }
    // Without dontSendNotification the slider would report this value back as if the user had
    // moved it.
    tempoSlider.setValue (song.bpm, juce::dontSendNotification);
    refreshTitle();
    poll();
}

// Runs action at once when the song has no unsaved changes, otherwise only after the user
// confirms. In the second case this function returns before action has run, so callers put all
// follow-up work inside the action.
void MidiPageEditor::askToDiscard (std::function<void()> action)
{
    if (! song.dirty)
    {
        action();
        return;
    }
    // The page can be deleted while the question is open. The actions capture a bare this, so the
    // check on safe is what keeps them from running on a dead page.
    juce::Component::SafePointer<MidiPageEditor> safe (this);
    Dialogs::get().confirm ("MIDI", "Your song is not saved. Continue without saving?", "Continue",
                            [safe, action] (bool ok) { if (ok && safe != nullptr) action(); });
}

void MidiPageEditor::newSong()
{
    askToDiscard ([this]
    {
        // The roll is hidden before the song is replaced, since it shows a clip of the old one.
        pianoRoll.setVisible (false);
        Seq::SongDocument::newSong (song, engine);
        resized();
        refresh();
    });
}

void MidiPageEditor::open()
{
    askToDiscard ([this]
    {
        // A second guard is needed here: askToDiscard() covers only the wait for its own answer,
        // while the file chooser stays open after this action has returned.
        juce::Component::SafePointer<MidiPageEditor> safe (this);
        Dialogs::get().chooseFile (chooser, "Open a song or a MIDI file", midiFolder(), "*.ondaseq;*.mid;*.midi", false,
                                   [safe] (juce::File f) { if (safe != nullptr && f != juce::File()) safe->openFile (f); });
    });
}

bool MidiPageEditor::openFile (const juce::File& file)
{
    // The roll closes whether or not the file opens, and a failed open does not bring it back.
    pianoRoll.setVisible (false);
    const auto result = Seq::SongDocument::openFile (song, engine, file);
    if (result.ok)
    {
        tempoSlider.setValue (song.bpm, juce::dontSendNotification);
        // Layout comes before fitLanes(), which divides by the width of the lanes and so needs
        // their final size.
        resized();
        refresh();
        fitLanes();
        // A page that was asked to start with a clip open does the same for the first clip of the
        // newly opened song.
        if (subPage == "open")
            showSubPage (subPage);
    }
    setStatus (result.status);
    return result.ok;
}

namespace
{
juce::File firstMidiFile (const juce::StringArray& files)
{
    // The first match in drop order wins and the rest are ignored. The absolute path test comes
    // first because juce::File expects a full path; an empty File means no match.
    for (const auto& path : files)
        if (juce::File::isAbsolutePath (path) && Seq::SongDocument::isMidiFile (juce::File (path)))
            return juce::File (path);
    return {};
}
} // namespace

bool MidiPageEditor::isInterestedInFileDrag (const juce::StringArray& files)
{
    return firstMidiFile (files) != juce::File();
}

void MidiPageEditor::filesDropped (const juce::StringArray& files, int, int)
{
    const auto file = firstMidiFile (files);
    if (file != juce::File())
        askToDiscard ([this, file] { openFile (file); });
}

// Zooms so that the beats given by fitBeats() fill the lanes, then goes back to the start. The
// zoom is capped at maxPixelsPerBeat but never drops below the scale at which all bars fit. With
// lanes 961 px wide and 64 bars, that floor is 960 / 256 = 3.75 px per beat; an extent of 31 beats
// asks for 961 / 31 = 31 px and is used if the cap allows it.
void MidiPageEditor::fitLanes()
{
    auto& lanes = arrangement.lanes;
    const double w = lanes.getWidth();
    double extent = 16.0 * 1.1;
    int bars = 64;
    {
        const juce::ScopedLock sl (song.lock);
        extent = Seq::SongDocument::fitBeats (song);
        // At least one bar, so the division below cannot be by zero.
        bars = std::max (1, song.bars);
    }
    lanes.pixelsPerBeat = std::max ((w - 1.0) / (4.0 * bars), std::min (Seq::Lanes::maxPixelsPerBeat, w / extent));
    lanes.viewStart = 0.0;
    // Clamped last, because the limits of the view depend on the new zoom.
    lanes.clampView();
    lanes.repaint();
}

// Writes straight to the song's own file when it has one. A song without a file goes through the
// dialog even for a plain Save, exactly as Save As does.
void MidiPageEditor::save (bool asNew)
{
    if (! asNew && song.file != juce::File())
    {
        saveTo (song.file);
        return;
    }
    juce::File proposed;
    {
        const juce::ScopedLock sl (song.lock);
        proposed = Seq::SongDocument::proposedSaveFile (song, midiFolder());
    }
    juce::Component::SafePointer<MidiPageEditor> safe (this);
    Dialogs::get().chooseSaveFile (chooser, "Save the song", proposed, "*.ondaseq;*.mid",
                                   [safe] (juce::File f)
                                   {
                                       // A cancelled dialog returns an empty File, which leaves
                                       // the song unsaved.
                                       if (safe != nullptr && f != juce::File())
                                           safe->saveTo (Seq::SongDocument::saveChoice (f));
                                   });
}

// The title and status are updated on failure too. The file listings are re-read and onSongSaved
// is told only on success, after the panels.
bool MidiPageEditor::saveTo (const juce::File& file)
{
    const auto result = Seq::SongDocument::saveTo (song, file);
    refreshTitle();
    setStatus (result.status);
    if (result.ok)
    {
        library.refresh();
        takesPanel.relireBientot();
    }
    if (result.ok && onSongSaved)
        onSongSaved (file);
    return result.ok;
}

void MidiPageEditor::exportMidi()
{
    juce::File proposed;
    {
        const juce::ScopedLock sl (song.lock);
        // Characters that are illegal in file names are dropped from the song name, so "A/B"
        // proposes "AB.mid" instead of a file B inside a folder A.
        proposed = midiFolder().getChildFile (juce::File::createLegalFileName (Seq::SongDocument::name (song)) + ".mid");
    }
    juce::Component::SafePointer<MidiPageEditor> safe (this);
    Dialogs::get().chooseSaveFile (chooser, "Export the song as a MIDI file", proposed, "*.mid",
                                   [safe] (juce::File f)
                                   {
                                       if (safe == nullptr || f == juce::File())
                                           return;
                                       const auto r = Seq::SongDocument::exportMidi (safe->song, Seq::SongDocument::exportChoice (f));
                                       safe->setStatus (r.status);
                                       // An export adds a file to the library but does not count
                                       // as a save: the title is not refreshed and onSongSaved is
                                       // not called.
                                       if (r.ok)
                                           safe->library.refresh();
                                   });
}

// The ids 1 to 5 must match the cases in fileMenuChosen().
juce::PopupMenu MidiPageEditor::fileMenu()
{
    juce::PopupMenu menu;
    auto add = [] (juce::PopupMenu& to, int id, const juce::String& text, const juce::String& keys)
    {
        juce::PopupMenu::Item item (text);
        item.itemID = id;
        item.shortcutKeyDescription = Seq::shortcutText (keys);
        to.addItem (item);
    };
    add (menu, 1, "New song", "Cmd+N");
    add (menu, 2, "Open...", "Cmd+O");
    menu.addSeparator();
    add (menu, 3, "Save", "Cmd+S");
    add (menu, 4, "Save As... (new title)", "Shift+Cmd+S");
    add (menu, 5, "Export as MIDI file...", {});
    menu.addSeparator();
    // The keys of the page, the lanes and the piano roll, as a reference: choosing a row does nothing.
    juce::PopupMenu keys;
    // Reference rows take the ids 900 to 920, well clear of the commands, so choosing one lands in
    // the default case of fileMenuChosen(). The ids are not 0 because a popup menu reports 0 when
    // it is dismissed.
    int next = 900;
    // The arrow keys are written as UTF-8 byte escapes, so the key text has to be decoded with
    // fromUTF8.
    auto addReference = [&] (const char* text, const char* key) { add (keys, next++, text, juce::String::fromUTF8 (key)); };
    keys.addSectionHeader ("Transport");
    addReference ("Play or stop", "Space");
    addReference ("Record", "F9");
    addReference ("Capture what you just played", "Shift+Cmd+C");
    keys.addSectionHeader ("Clips");
    addReference ("Select all", "Cmd+A");
    addReference ("Duplicate", "Cmd+D");
    addReference ("Cut at the marker", "Cmd+E");
    addReference ("Join into one clip", "Cmd+J");
    addReference ("Loop the selection", "Cmd+L");
    addReference ("Open the clip", "Return");
    addReference ("Delete", "Delete");
    addReference ("Zoom in or out", "+  -");
    keys.addSectionHeader ("Notes");
    addReference ("Pencil", "B");
    addReference ("Quantize", "Cmd+U");
    addReference ("Copy", "Cmd+C");
    addReference ("Paste", "Cmd+V");
    addReference ("Finer or coarser grid", "Cmd+1  Cmd+2");
    addReference ("Move by one grid step", "\xe2\x86\x90  \xe2\x86\x92");
    addReference ("Transpose", "\xe2\x86\x91  \xe2\x86\x93");
    addReference ("Transpose by an octave", "Shift+\xe2\x86\x91  \xe2\x86\x93");
    keys.addSectionHeader ("Everywhere");
    addReference ("Undo", "Cmd+Z");
    addReference ("Redo", "Shift+Cmd+Z");
    menu.addSubMenu ("Keyboard shortcuts", keys);
    return menu;
}

void MidiPageEditor::fileMenuChosen (int id)
{
    switch (id)
    {
        case 1: newSong(); break;
        case 2: open(); break;
        case 3: save (false); break;
        case 4: save (true); break;
        case 5: exportMidi(); break;
        default: break;
    }
}
