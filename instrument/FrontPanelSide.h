#pragma once
#include <juce_core/juce_core.h>
#include "instrument/LiveReadings.h"
#include <functional>

class EcouteHote;
class MicrotonalTuning;
class MidiFilePlayer;
class OndavellProcessor;

/** What the front panel reaches of one processor: the preset it shows and the first start's
    state, the audition and demo players, the tuning, besides the live readings (the scope ring
    and the MPE table). A view of the processor's own members and of the two calls the panel makes
    (same names); it holds references, so the processor outlives it. Thread: message. */
struct FrontPanelSide : LiveReadings
{
    /** The front-panel side of `processor`. Not explicit: the panel takes the processor where it
        takes its side. */
    FrontPanelSide (OndavellProcessor& processor) noexcept;

    /** The preset file the front panel shows (a full path, or empty). */
    juce::String& presetFacade;
    /** Set once a panel on this processor picked its first sound. */
    bool& facadeStarted;
    /** The application's start-up step, while it has not run. */
    std::function<void()>& startupStep;
    EcouteHote& auditionPlayer;
    MidiFilePlayer& demoPlayer;
    MicrotonalTuning& tuning;

    /** Hands the tuning (or none, when it is off) to the voices. */
    void propagateTuning() const;
    /** Loads a demo MIDI file into the demo player and starts it; false when it cannot be read. */
    bool jouerDemo (const juce::File& file) const;

private:
    OndavellProcessor& processor;
};
