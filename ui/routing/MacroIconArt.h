#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** The four animated illustrations of the macro knobs, drawn into an area from the knob's value
    v (0..1) and a time t in seconds. Pure drawing: the same v and t give the same picture.
    Thread: message. */
struct MacroIconArt
{
    /** fr(sin(k) x 10000): the illustrations' fixed pseudo-random numbers. */
    static float hash (float k) noexcept;

    static void scatter (juce::Graphics&, juce::Rectangle<float> area, float v, float t);
    static void bars (juce::Graphics&, juce::Rectangle<float> area, float v, float t);
    static void stars (juce::Graphics&, juce::Rectangle<float> area, float v, float t);
    static void curve (juce::Graphics&, juce::Rectangle<float> area, float v, float t);

    /** Draws illustration `index` modulo 4. */
    static void draw (int index, juce::Graphics&, juce::Rectangle<float> area, float v, float t);
};
