#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <initializer_list>

class SynthEditor;

/** Lays the SYNTH page out: the header band, the cards in four rows, the controls in each card,
    the envelope drawings and the captions the page paints. Runs from the page's resized.
    Thread: message. */
class SynthPageLayout
{
public:
    explicit SynthPageLayout (SynthEditor& page) : page (page) {}
    /** Places every control of the page for its current size and fills its cards and captions. */
    void apply();

private:
    juce::Rectangle<int> addCard (juce::Rectangle<int> area, const juce::String& title);
    void placeKnob (int row, juce::Rectangle<int> column, juce::Rectangle<int> content);
    juce::Rectangle<int> knobColumns (juce::Rectangle<int> c, std::initializer_list<int> rows);

    SynthEditor& page;
};
