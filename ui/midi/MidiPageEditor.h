#pragma once
#include "core/events/PollTicker.h"
#include "sequencing/SeqEngine.h"
#include "ui/kit/Page.h"
#include "ui/midi/Arrangement.h"
#include "ui/midi/MidiLibraryPanel.h"
#include "ui/midi/MidiToolRow.h"
#include "ui/midi/PanneauPrises.h"
#include "ui/midi/PianoRoll.h"
#include "ui/midi/SeqLookAndFeel.h"
#include "ui/midi/SongFileActions.h"
#include "ui/midi/TakeStore.h"
#include <functional>
#include <memory>

/** The MIDI tab: the transport and document tool row, the arrangement over the piano roll, the
    left column of takes and MIDI library (folding into a rail) and the status line, over the
    processor's song and song engine, which it never owns. Transport and edits reach the audio
    thread only through the engine's atomics and the song's try-lock. Thread: message. */
class MidiPageEditor : public juce::Component, public Page, public juce::FileDragAndDropTarget, private PollTicker::Client
{
public:
    MidiPageEditor (Seq::Song&, Seq::Engine&);
    ~MidiPageEditor() override;

    /** The file of demo take 0..4 of the current preset (none without a saved preset). */
    std::function<juce::File (int)> takeFileFor;
    std::function<void (int, const juce::File&)> onTakeStored;
    /** Told after every successful save. */
    std::function<void (const juce::File&)> onSongSaved;

    Seq::Song& song;
    Seq::Engine& engine;

private:
    Seq::LookAndFeel lookAndFeel;

public:
    Seq::Arrangement arrangement;
    Seq::PianoRoll pianoRoll;
    PanneauPrises takesPanel;
    MidiLibraryPanel library { SongFileActions::midiFolder() };
    bool takesFolded = false;
    bool unfoldHover = false;
    bool pianoRollFocus = false;
    juce::Rectangle<int> unfoldStrip;

    /** The tool row along the top and the status line along the bottom. */
    MidiToolRow toolRow { *this };
    /** New, open, save, export and the File menu. */
    SongFileActions files { *this };
    /** The take writers the takes panel calls. */
    TakeStore takes { *this };

    void refreshTitle();
    void refresh();
    /** A drop of .mid/.midi files: the first is opened as Open does, once the user agrees to lose
        unsaved changes. */
    bool isInterestedInFileDrag (const juce::StringArray& dropped) override;
    void filesDropped (const juce::StringArray& dropped, int x, int y) override;
    void setStatus (const juce::String& text) { toolRow.statusLabel.setText (text, juce::dontSendNotification); }

    // Tool row.
    void doCapture();
    void loopSelection();
    void openEditor (int track, int clipId);
    void setTakesFolded (bool folded);

    // Page.
    juce::Component& getPageComponent() override { return *this; }
    void refreshFromState() override { refresh(); }
    void showSubPage (const juce::String& sub) override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    /** Takes the played input, follows the transport and the song's changes; true when it drew
        something. Runs every `shownMs` while the page is visible, every `hiddenMs` while not (the
        input is still taken for a later capture). */
    bool poll();
    void visibilityChanged() override;
    static constexpr int shownMs = 33;
    static constexpr int hiddenMs = 250;

private:
    void wireViews();

    /** The part of the page a `--page` name chose ("open": the first clip in the piano roll). */
    juce::String subPage;
    friend class SongFileActions;
    bool frameTick() override { return poll(); }
};
