#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** The undo (backward) and redo (forward) arrows of the preset bar: a text button painted with
    an arch and an arrowhead at its end, faded when disabled. Thread: message. */
class FlecheHistorique : public juce::TextButton
{
public:
    explicit FlecheHistorique (bool forward) : versAvant (forward) {}
    void paintButton (juce::Graphics&, bool over, bool down) override;
    const bool versAvant;
};
