#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

/** The calibration view shown alone as the page "calibration", and its batch actions:
    `calib-set:NAME=VALUE[,...]` moves knobs (names without "Knob") as a finished drag would;
    `calib-raw:P[:V]` receives a raw pressure P (and a note-on velocity V) as the audio road
    records an incoming message. Thread: message. */
namespace CalibrationPage
{
inline const juce::String name { "calibration" };

std::unique_ptr<juce::Component> build();

const juce::StringArray& names();
/** Runs an action on the page's view; false (with the reason) for a refused argument or another
    page. */
bool run (juce::Component& content, const juce::String& action, const juce::String& arg, juce::String& erreur);

/** Records a raw pressure (and, when v > 0, a note-on velocity) as the audio road does. */
void receive (int pressure, int velocity);
} // namespace CalibrationPage
