#pragma once
#include "ui/midi/MidiPageLayout.h"
#include "ui/midi/MidiToolButton.h"
#include <juce_gui_basics/juce_gui_basics.h>

class MidiPageEditor;

/** The MIDI page's tool row and status line: the title, the transport (to start, play, stop,
    record, capture), the position readout, tempo, click, count-in, LOOP, SYNC, undo and redo,
    File and Save, and the status text along the bottom. Its widgets are the page's children; it
    sets the engine's transport values, and its readouts follow the engine and the song at every
    tick of the page. Thread: message. */
class MidiToolRow
{
public:
    explicit MidiToolRow (MidiPageEditor& owner) : page (owner) {}

    MidiToolButton toStartButton { {}, MidiToolButton::toStart }, playButton { {}, MidiToolButton::play },
        stopButton { {}, MidiToolButton::stop }, recordButton { {}, MidiToolButton::record },
        loopButton { {}, MidiToolButton::loop, "LOOP" }, syncButton { {}, 14, "SYNC" };
    juce::TextButton captureButton { "Capture" }, clickButton { "Click" }, undoButton { "Undo" }, redoButton { "Redo" },
        fileButton { "File" }, saveButton { "Save" };
    juce::ComboBox countInBox;
    juce::Slider tempoSlider;
    juce::Label titleLabel, positionLabel, statusLabel;

    /** Names the widgets, makes them the page's children in their order and wires them. */
    void build();
    /** Puts the widgets where the page's layout says. */
    void place (const MidiPageLayout&);
    /** The readouts of the moment: position (red in the count-in), play, record, capture, undo,
        redo, the loop's tooltip and a followed host's tempo. */
    void show (bool running);

private:
    void setTempoFromSlider();
    void syncClicked();

    MidiPageEditor& page;
};
