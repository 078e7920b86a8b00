#pragma once
#include "sequencing/SeqSong.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>
#include <vector>

class MidiPageEditor;

/** What the MIDI page does with song files: new, open (also a dropped MIDI file), save, save as,
    export as a MIDI file, the export of a selection and the File menu. It holds the file chooser
    they open; a command that would lose unsaved changes asks first. Thread: message. */
class SongFileActions
{
public:
    explicit SongFileActions (MidiPageEditor& owner) : page (owner) {}

    /** The MIDI folder, made when missing. */
    static juce::File midiFolder();

    /** Runs the action now, or once the user agrees to lose unsaved changes. */
    void askToDiscard (std::function<void()> action);
    void newSong();
    void open();
    /** Loads a song or MIDI file; false (status line says why) when it could not be read. */
    bool openFile (const juce::File&);
    void save (bool asNew);
    bool saveTo (const juce::File&);
    void exportMidi();
    /** Exports notes and controllers (song times, from `start`) through a save chooser. */
    void exportNotes (std::vector<Seq::HeardNote> notes, std::vector<Seq::Cc> ccs, double start);

    /** The first of the dropped files that is a .mid/.midi file, none when there is none. */
    static juce::File firstMidiFile (const juce::StringArray& files);
    /** A drop: the first MIDI file is opened as Open does, once the user agrees to lose unsaved
        changes. */
    void filesDropped (const juce::StringArray& files);

    /** The File menu (document commands and the list of keys). */
    juce::PopupMenu fileMenu();
    /** Runs the File menu's item. */
    void fileMenuChosen (int itemId);

    /** Closes an open chooser (the page does before it goes). */
    void closeChooser() { chooser.reset(); }

private:
    /** Zooms the lanes so that the opened song fits their width. */
    void fitLanes();

    MidiPageEditor& page;
    std::unique_ptr<juce::FileChooser> chooser;
};
