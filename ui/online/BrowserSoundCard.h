#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class NavigateurTactivane;

/** The sound card of the browser: the chosen sound's picture strip, name, state, heart,
    classification, comment, style and character chips, and its live gauges. Painted onto the
    browser, adding the browser's click targets. Thread: message (painting). */
struct BrowserSoundCard
{
    static void dessiner (NavigateurTactivane&, juce::Graphics&);
    /** The strip key of a sound: name, cover path and time, framing. */
    static juce::String stripKey (const juce::String& nom, const juce::String& couverture, float x, float y, float zoom);
};
