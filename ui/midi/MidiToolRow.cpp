/*
 * Wires the MIDI page's tool row to the engine and the song, and keeps its readouts in step with
 * them. build sets up the widgets once, reading their first states from the engine; after that
 * clicks write to the engine or call the page. place only copies rectangles from a computed
 * layout, and show reads the engine and the song back into the widgets. Values set from code go in
 * without notification, so a readout never acts like a click. The song's tempo and its undo lists
 * are shared, so setTempoFromSlider and show hold the song's lock around them.
 */
#include "ui/midi/MidiToolRow.h"
#include "ui/kit/MenuSeam.h"
#include "sequencing/SongTransport.h"
#include "ui/midi/MidiPageEditor.h"
#include "ui/midi/SeqTheme.h"
#include "ui/midi/ShortcutText.h"
#include "ui/modulation/KnobBinding.h"
#include "ui/style/Palette.h"

namespace
{
const juce::Colour countInRed { 0xffe5484d };
} // namespace

// The widgets become children of the page, not of this object, which is no component itself. The
// page and its engine and song must be ready before the call, as the first toggle states and the
// tempo are read from them.
void MidiToolRow::build()
{
    const std::pair<juce::Component*, const char*> named[] = {
        { &toStartButton, "toStartButton" }, { &playButton, "playButton" }, { &stopButton, "stopButton" },
        { &recordButton, "recordButton" }, { &captureButton, "captureButton" }, { &clickButton, "clickButton" }, { &countInBox, "countInBox" },
        { &tempoSlider, "tempoSlider" }, { &loopButton, "loopButton" }, { &syncButton, "syncButton" },
        { &undoButton, "undoButton" }, { &redoButton, "redoButton" }, { &fileButton, "fileButton" },
        { &saveButton, "saveButton" }, { &titleLabel, "titleLabel" }, { &positionLabel, "positionLabel" },
        { &statusLabel, "statusLabel" },
    };
    for (auto [c, n] : named)
    {
        c->setName (n);
        // Without the focus, a widget that was just clicked does not receive key presses such as
        // Space itself.
        c->setWantsKeyboardFocus (false);
        page.addAndMakeVisible (*c);
    }
    // A MidiToolButton keeps its caption in its own text; its name is the member's, for the
    // batch run's tree.
    recordButton.redWhenOn = true;
    toStartButton.setTooltip ("Back to bar 1");
    playButton.setTooltip ("Play or stop (Space)");
    stopButton.setTooltip ("Stop - press again to go back to bar 1");
    recordButton.setTooltip ("Record (F9)");
    toStartButton.onClick = [this] { Seq::Transport::toStart (page.engine); page.refresh(); };
    // Play and record don't toggle themselves when clicked. Their lit state is set in show from
    // what is really running, so it is also right when the transport was started or stopped some
    // other way.
    playButton.onClick = [this] { Seq::Transport::playOrStop (page.engine); page.refresh(); };
    stopButton.onClick = [this] { Seq::Transport::stop (page.engine); page.refresh(); };
    recordButton.onClick = [this] { page.engine.record(); page.refresh(); };
    captureButton.setTooltip (Seq::shortcutText ("Puts what you just played into the track (Shift+Cmd+C)"));
    captureButton.onClick = [this] { page.doCapture(); };

    // Unlike play and record, this button holds its own state: the click has already flipped it
    // when onClick runs, and the handler copies it to the engine.
    clickButton.setClickingTogglesState (true);
    clickButton.setTooltip ("Metronome");
    clickButton.setToggleState (page.engine.metronome.load(), juce::dontSendNotification);
    clickButton.onClick = [this] { page.engine.metronome = clickButton.getToggleState(); };

    // Item ids start at 1 because a ComboBox uses 0 for no selection. The ids don't match the bar
    // counts (the last item is 4 bars), so Seq::Transport converts in both directions.
    countInBox.addItemList ({ "Count-in: none", "Count-in: 1 bar", "Count-in: 2 bars", "Count-in: 4 bars" }, 1);
    countInBox.setSelectedId (Seq::Transport::countInItem (page.engine.countInBars.load()), juce::dontSendNotification);
    countInBox.onChange = [this] { page.engine.countInBars = Seq::Transport::countInBars (countInBox.getSelectedId()); };

    loopButton.setClickingTogglesState (true);
    loopButton.setToggleState (page.engine.loop.load(), juce::dontSendNotification);
    loopButton.onClick = [this] { page.engine.loop = loopButton.getToggleState(); page.arrangement.lanes.repaint(); };
    syncButton.setClickingTogglesState (true);
    syncButton.setTooltip ("Follow the DAW: its Play, its tempo and its position");
    syncButton.setToggleState (page.engine.followHost.load(), juce::dontSendNotification);
    syncButton.onClick = [this] { syncClicked(); };

    tempoSlider.setSliderStyle (juce::Slider::LinearBar);
    tempoSlider.setColour (juce::Slider::trackColourId, SynthUI::CARD);
    tempoSlider.setColour (juce::Slider::textBoxTextColourId, SynthUI::TEXT_HI);
    {
        // The song's tempo: what the transport accepts, the new song's on double-click.
        static constexpr ParamDesc tempoRow { "bpm", "Tempo", "BPM", 120.0, 40.0, 240.0, false, 1.0 };
        KnobOptions options;
        options.tooltip = "The song's tempo (drag, or double-click: back to 120 BPM)";
        options.onValue = [this] (double) { setTempoFromSlider(); return true; };
        bindSlider (tempoSlider, { tempoRow, [this] { return (float) page.song.bpm; }, {}, nullptr }, {}, std::move (options));
    }
    // While the engine follows the host the tempo isn't the user's to set; syncClicked switches
    // this again on every change.
    tempoSlider.setEnabled (! page.engine.followHost.load());
    Seq::Transport::alignTempo (page.song, page.engine);

    // Undo and redo are the same exchange with the two lists swapped round.
    undoButton.onClick = [this] { page.song.swapWith (page.song.undo, page.song.redo); };
    redoButton.onClick = [this] { page.song.swapWith (page.song.redo, page.song.undo); };
    saveButton.onClick = [this] { page.files.save (false); };
    fileButton.onClick = [this]
    {
        // The menu answers later through the callback, and the page may have been closed by then.
        juce::Component::SafePointer<MidiPageEditor> safe (&page);
        MenuSeam::montrer (page.files.fileMenu(), juce::PopupMenu::Options().withTargetComponent (&fileButton),
                           [safe] (int id) { if (safe != nullptr) safe->files.fileMenuChosen (id); });
    };

    titleLabel.setFont (Seq::Theme::font (14.0f).boldened());
    titleLabel.setColour (juce::Label::textColourId, SynthUI::TEXT_HI);
    positionLabel.setFont (Seq::Theme::mono (18.0f));
    positionLabel.setJustificationType (juce::Justification::centred);
    statusLabel.setFont (Seq::Theme::font (12.0f));
    statusLabel.setColour (juce::Label::textColourId, SynthUI::TEXT_MID);
}

// Writes the limited tempo to both places that hold one: the song, under its lock and marked as
// changed, and the engine. The lock is released before the engine and the title are touched, and
// the title is refreshed last, when the song is already marked.
void MidiToolRow::setTempoFromSlider()
{
    const double t = Seq::Transport::limitTempo (tempoSlider.getValue());
    {
        const juce::ScopedLock sl (page.song.lock);
        page.song.bpm = t;
        page.song.dirty = true;
    }
    page.engine.bpm = t;
    page.refreshTitle();
}

void MidiToolRow::syncClicked()
{
    // Stops before the mode changes, so playing that began under one clock does not run on under
    // the other. The button has already flipped by now, so its state is the new one.
    Seq::Transport::stop (page.engine);
    const bool on = syncButton.getToggleState();
    page.engine.followHost = on;
    tempoSlider.setEnabled (! on);
    page.setStatus (on ? "SYNC is on: press Play in your DAW. Record arms here, the DAW starts it."
                       : "SYNC is off: Space plays the song at its own tempo.");
    page.refresh();
}

// Expects a layout computed for the page's current size. The title gets its bounds even when
// hidden, so it is already in place when it shows again.
void MidiToolRow::place (const MidiPageLayout& l)
{
    titleLabel.setBounds (l.title);
    titleLabel.setVisible (l.titleShown);
    toStartButton.setBounds (l.toStart);
    playButton.setBounds (l.play);
    stopButton.setBounds (l.stop);
    recordButton.setBounds (l.record);
    captureButton.setBounds (l.capture);
    positionLabel.setBounds (l.position);
    tempoSlider.setBounds (l.tempo);
    clickButton.setBounds (l.click);
    countInBox.setBounds (l.countIn);
    loopButton.setBounds (l.loop);
    syncButton.setBounds (l.sync);
    undoButton.setBounds (l.undo);
    redoButton.setBounds (l.redo);
    fileButton.setBounds (l.file);
    saveButton.setBounds (l.save);
    statusLabel.setBounds (l.status);
}

void MidiToolRow::show (bool running)
{
    // The position is below zero during the count-in, which is what turns the text red.
    const double p = Seq::Transport::shownPosition (page.engine);
    positionLabel.setText (Seq::Transport::positionText (p), juce::dontSendNotification);
    positionLabel.setColour (juce::Label::textColourId, p < 0.0 ? countInRed : SynthUI::TEXT_HI);
    playButton.setToggleState (running, juce::dontSendNotification);
    recordButton.setToggleState (page.engine.recording.load(), juce::dontSendNotification);
    // Capture is off during a recording.
    captureButton.setEnabled (! page.engine.recording.load());
    bool canUndo = false, canRedo = false;
    {
        // The lock covers just the two looks at the undo lists; the widgets are updated from the
        // copies after it is released.
        const juce::ScopedLock sl (page.song.lock);
        canUndo = ! page.song.undo.empty();
        canRedo = ! page.song.redo.empty();
    }
    undoButton.setEnabled (canUndo);
    undoButton.setTooltip (canUndo ? Seq::shortcutText ("Undo your last change to clips and notes (Cmd+Z)") : juce::String ("Nothing to undo yet"));
    redoButton.setEnabled (canRedo);
    redoButton.setTooltip (canRedo ? Seq::shortcutText ("Redo what you just undid (Shift+Cmd+Z)") : juce::String ("Nothing to redo"));
    loopButton.setTooltip (loopButton.getToggleState()
                               ? juce::String ("Loop is on: plays L to R again and again. Click to turn off.")
                               : Seq::shortcutText ("Loop is off. Click to play L to R again and again. Drag L and R in the ruler; Cmd+L loops the selected clips."));
    // A playing host's tempo is shown on the slider only. Without dontSendNotification the change
    // would reach setTempoFromSlider, which would write the host's tempo into the song and mark it
    // as changed.
    if (page.engine.followHost.load() && page.engine.hostPlaying.load())
        tempoSlider.setValue (page.engine.bpm.load(), juce::dontSendNotification);
}
