#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** The small picture of an ADSR envelope on the synth page: ramps scaled by the square root of
    their times (attack and decay over 10 s, release over 15 s, each at least 3 % of a
    ramp's room), a plateau at the sustain level and a dashed sustain line. Thread: message. */
namespace EnvelopeSketch
{
/** The five corners of the shape inside `area` (times in seconds, sustain 0..1, clamped). */
juce::Path shape (juce::Rectangle<float> area, float attack, float decay, float sustain, float release);

/** Draws the sketch; nothing when the area is narrower or lower than 1 px. */
void draw (juce::Graphics&, juce::Rectangle<int> area, float attack, float decay, float sustain, float release);
} // namespace EnvelopeSketch
