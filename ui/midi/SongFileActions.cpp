/*
 * Carries out the MIDI page's file commands and builds the menu that starts them. Whatever
 * replaces the song by menu or drop passes through askToDiscard first. File choosers answer
 * through callbacks, which hold a SafePointer to the page and do nothing once it is gone. The work
 * itself is done by SongDocument or the song, after which the page's views and status are brought
 * up to date.
 */
#include "ui/midi/SongFileActions.h"
#include "core/settings/Produits.h"
#include "sequencing/SongDocument.h"
#include "sequencing/SongTransport.h"
#include "sequencing/TakeWriter.h"
#include "ui/kit/Dialogs.h"
#include "ui/midi/MidiPageEditor.h"
#include "ui/midi/ShortcutText.h"

juce::File SongFileActions::midiFolder()
{
    auto folder = Produits::sousDossier ("MIDI");
    // Succeeds without changing anything when the folder is already there, so it can run at each
    // call.
    folder.createDirectory();
    return folder;
}

void SongFileActions::askToDiscard (std::function<void()> action)
{
    // With nothing unsaved the action runs before this returns; otherwise it waits for the answer.
    // Callers must therefore put all that follows the question inside the action.
    if (! page.song.dirty)
    {
        action();
        return;
    }
    // The actions capture this object directly, and it is reached through the page, so the page
    // must be tested before the action is called.
    juce::Component::SafePointer<MidiPageEditor> safe (&page);
    Dialogs::get().confirm ("MIDI", "Your song is not saved. Continue without saving?", "Continue",
                            [safe, action] (bool ok) { if (ok && safe != nullptr) action(); });
}

void SongFileActions::newSong()
{
    askToDiscard ([this]
    {
        // Hidden before the song is replaced, so the roll is not left showing a clip of the old
        // song.
        page.pianoRoll.setVisible (false);
        Seq::SongDocument::newSong (page.song, page.engine);
        page.resized();
        page.refresh();
    });
}

void SongFileActions::open()
{
    askToDiscard ([this]
    {
        juce::Component::SafePointer<MidiPageEditor> safe (&page);
        // The chooser opens only once discarding is settled. A cancelled choice arrives as an
        // empty File and leaves the song alone.
        Dialogs::get().chooseFile (chooser, "Open a song or a MIDI file", midiFolder(), "*.ondaseq;*.mid;*.midi", false,
                                   [safe] (juce::File f) { if (safe != nullptr && f != juce::File()) safe->files.openFile (f); });
    });
}

bool SongFileActions::openFile (const juce::File& file)
{
    page.pianoRoll.setVisible (false);
    const auto result = Seq::SongDocument::openFile (page.song, page.engine, file);
    if (result.ok)
    {
        // Set without notification, so the slider's listeners do not take the loaded tempo for a
        // change made by hand.
        page.toolRow.tempoSlider.setValue (page.song.bpm, juce::dontSendNotification);
        page.resized();
        page.refresh();
        // Comes after resized() because the fit is worked out from the lanes' current width.
        fitLanes();
        if (page.subPage == "open")
            page.showSubPage (page.subPage);
    }
    // Reached on success and failure alike, so a refused file still gets its status shown.
    page.setStatus (result.status);
    return result.ok;
}

juce::File SongFileActions::firstMidiFile (const juce::StringArray& files)
{
    // The absolute path test comes first because juce::File expects a full path and asserts on a
    // relative one.
    for (const auto& path : files)
        if (juce::File::isAbsolutePath (path) && Seq::SongDocument::isMidiFile (juce::File (path)))
            return juce::File (path);
    return {};
}

void SongFileActions::filesDropped (const juce::StringArray& files)
{
    const auto file = firstMidiFile (files);
    // A drop without a MIDI file ends here, before any question about unsaved work. When several
    // are dropped, only the first is opened.
    if (file != juce::File())
        askToDiscard ([this, file] { openFile (file); });
}

void SongFileActions::fitLanes()
{
    auto& lanes = page.arrangement.lanes;
    auto& song = page.song;
    const double w = lanes.getWidth();
    double extent = 16.0 * 1.1;
    int bars = 64;
    {
        const juce::ScopedLock sl (song.lock);
        extent = Seq::SongDocument::fitBeats (song);
        // At least one bar, which keeps the divisor below from being zero.
        bars = std::max (1, song.bars);
    }
    // The zoom fits `extent` beats into the width, capped at maxPixelsPerBeat, but never goes
    // below the zoom that fits all bars at four beats each. With w = 801 and 50 bars the floor is
    // 800 / 200 = 4: an extent of 100 asks for 8.01, while one of 250 asks for 3.2 and is raised
    // to 4.
    lanes.pixelsPerBeat = std::max ((w - 1.0) / (4.0 * bars), std::min (Seq::Lanes::maxPixelsPerBeat, w / extent));
    lanes.viewStart = 0.0;
    // Clamped last, once both the zoom and the start are in place.
    lanes.clampView();
    lanes.repaint();
}

void SongFileActions::save (bool asNew)
{
    auto& song = page.song;
    // A song that already has a file is saved there with no dialog; Save As, or a song without a
    // file, goes on to the chooser.
    if (! asNew && song.file != juce::File())
    {
        saveTo (song.file);
        return;
    }
    juce::File proposed;
    {
        // The lock covers only working out the proposal and is released before the dialog opens.
        const juce::ScopedLock sl (song.lock);
        proposed = Seq::SongDocument::proposedSaveFile (song, midiFolder());
    }
    juce::Component::SafePointer<MidiPageEditor> safe (&page);
    Dialogs::get().chooseSaveFile (chooser, "Save the song", proposed, "*.ondaseq;*.mid",
                                   [safe] (juce::File f)
                                   {
                                       if (safe != nullptr && f != juce::File())
                                           safe->files.saveTo (Seq::SongDocument::saveChoice (f));
                                   });
}

bool SongFileActions::saveTo (const juce::File& file)
{
    const auto result = Seq::SongDocument::saveTo (page.song, file);
    page.refreshTitle();
    page.setStatus (result.status);
    // The title and status are updated whatever the outcome, but the library and the takes are
    // reread only when a file was written.
    if (result.ok)
    {
        page.library.refresh();
        page.takesPanel.rereadSoon();
    }
    // Tested because calling an empty std::function throws.
    if (result.ok && page.onSongSaved)
        page.onSongSaved (file);
    return result.ok;
}

void SongFileActions::exportMidi()
{
    juce::File proposed;
    {
        const juce::ScopedLock sl (page.song.lock);
        // A song's name may hold characters a file name cannot, so these are removed before the
        // extension is added.
        proposed = midiFolder().getChildFile (juce::File::createLegalFileName (Seq::SongDocument::name (page.song)) + ".mid");
    }
    juce::Component::SafePointer<MidiPageEditor> safe (&page);
    Dialogs::get().chooseSaveFile (chooser, "Export the song as a MIDI file", proposed, "*.mid",
                                   [safe] (juce::File f)
                                   {
                                       if (safe == nullptr || f == juce::File())
                                           return;
                                       const auto r = Seq::SongDocument::exportMidi (safe->song, Seq::SongDocument::exportChoice (f));
                                       safe->setStatus (r.status);
                                       if (r.ok)
                                           safe->library.refresh();
                                   });
}

void SongFileActions::exportNotes (std::vector<Seq::HeardNote> notes, std::vector<Seq::Cc> ccs, double start)
{
    juce::Component::SafePointer<MidiPageEditor> safe (&page);
    // The selection is moved into shared storage that lives until the chooser has answered. The
    // file thus holds the notes as they were handed in, even if the song is edited meanwhile, and
    // copies of the callback share one selection.
    auto held = std::make_shared<Seq::TakeWriter::Selection> (Seq::TakeWriter::Selection { std::move (notes), std::move (ccs), start });
    Dialogs::get().chooseSaveFile (chooser, "Export the selection as a MIDI file", midiFolder(), "*.mid",
                                   [safe, held] (juce::File f)
                                   {
                                       if (safe == nullptr || f == juce::File())
                                           return;
                                       const auto file = Seq::SongDocument::exportChoice (f);
                                       if (! safe->song.exportMidi (file, held->notes, held->controllers, held->start))
                                       {
                                           safe->setStatus ("Could not export " + file.getFullPathName());
                                           return;
                                       }
                                       safe->library.refresh();
                                   });
}

juce::PopupMenu SongFileActions::fileMenu()
{
    juce::PopupMenu menu;
    auto add = [] (juce::PopupMenu& to, int id, const juce::String& text, const juce::String& keys)
    {
        juce::PopupMenu::Item item (text);
        item.itemID = id;
        // This is only the text shown beside the item; it binds no key.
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
    // Reference rows are numbered from 900 up, clear of the command ids 1 to 5, so fileMenuChosen
    // lets them fall to its default.
    int next = 900;
    // The arrows are written as UTF-8 bytes, which need fromUTF8 because a plain juce::String from
    // char* expects ASCII. `next` is captured by reference, so the rows get 900, 901 and so on.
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

void SongFileActions::fileMenuChosen (int id)
{
    // These ids must match those given in fileMenu. Closing the menu without a choice gives 0,
    // which does nothing.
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
