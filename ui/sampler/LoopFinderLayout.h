#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>

class LoopFinderView;

/** The loop finder's layout: places the header's close button, the rows of buttons and steppers
    and the knob, and holds the areas the drawing fills and the mouse reads. Thread: message. */
class LoopFinderLayout
{
public:
    /** Lays out the window's controls and areas for its size. */
    void place (LoopFinderView&);

    juce::Rectangle<int> waveRect, seamRect, qualityRect, infoRect;
    /** The captions of the two stepper rows and of the crossfade knob. */
    juce::Rectangle<int> startCaptionRect, endCaptionRect, crossfadeCaptionRect;

private:
    /** Lays out a stepper row after its caption; returns the caption's area. */
    static juce::Rectangle<int> layoutSteppers (juce::Rectangle<int> row, std::array<juce::TextButton, 8>& steppers, juce::TextButton& snap);
};
