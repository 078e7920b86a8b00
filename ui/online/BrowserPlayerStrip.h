#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class NavigateurTactivane;

/** The browser's player strip: the sound last auditioned (or loaded), its play button, take
    chips, load or get button, waveform with progress and time; and the cover thumbnail that the
    strip and the search dropdown draw. Thread: message (painting). */
struct BrowserPlayerStrip
{
    static void dessiner (NavigateurTactivane&, juce::Graphics&);
    static void dessinerVignette (const NavigateurTactivane&, juce::Graphics&, juce::Rectangle<float> r,
                                  const juce::String& nom, float arrondi);
    /** Bars of a waveform area of width wv: wv / 3, and 8 when that is below 9; 0 at 20 or less. */
    static int barres (float wv);
};
