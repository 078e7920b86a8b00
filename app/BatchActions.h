#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

class OndavellEditor;
class OndavellProcessor;
class FacadeEditor;
class PublishHost;
class InstrumentService;

/** The batch run's --do actions, one at a time, on the scene the run shows:
      click:NAME[/NAME...], click-at:X:Y (design coordinates of the face shown), style:N,
      menu:NAME[:ID] (prints the menu NAME opens, one line per item, then chooses ID),
      info:PATH (the INFO panel as if the mouse rested on PATH), the editor's actions (the frame's
      own and each page's, through the page table: FrameActions.h), the calibration view's, the
      song actions (SongActions.h; on the MIDI page through its own commands), the sound
      browser's, the publish window's, the save dialog's, and the preset actions
      (PresetActions.h).
    Refused arguments end the run with 2; an action that was tried and failed with 1.
    Thread: message. */
class BatchActions
{
public:
    /** What the actions reach. `racine` is the component the names are found under; a click
        that opens the full editor over the front panel moves it there. */
    struct Scene
    {
        juce::Component& content;
        juce::Component* racine = nullptr;
        OndavellEditor* editor = nullptr;
        FacadeEditor* facade = nullptr;
        OndavellProcessor* processor = nullptr;
        PublishHost* publishHost = nullptr;
        /** The batch window the waits watch. */
        const juce::Component* window = nullptr;
        /** The whole-instrument service of a page without the editor (null without the processor). */
        std::function<InstrumentService*()> service;
    };

    explicit BatchActions (Scene& s) : scene (s) {}

    /** Runs one action (NAME[:ARG...]) and prints what it answers; 0 when it ran, else the exit
        code the run ends with. */
    int run (const juce::String& action);

private:
    Scene& scene;
};
