#pragma once
#include "engines/dna/DNAInstrument.h"
#include "engines/dna/DNAProfile.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

/** The DNA tab's inspector: for the selected zone, what the analysis measured in its reference
    sample (waveform, envelope with the attack window, partial amplitudes and decay times, the
    inharmonicity against the stiff-string curve), a line of measures and the analysis notes; a
    message while no analysis is loaded. Only paints; the tab fills it. Thread: message. */
class DNAInspectorView : public juce::Component
{
public:
    DNAInspectorView();
    void paint (juce::Graphics&) override;

    /** The frame of a plot with its title; returns the plot area inside. */
    static juce::Rectangle<int> cadre (juce::Graphics&, juce::Rectangle<int> r, const juce::String& title);
    /** A small label, never shortened. */
    static void etiquette (juce::Graphics&, juce::Rectangle<int> r, const juce::String& text, juce::Justification j);
    /** The measure line under the plots. */
    juce::String measuresLine() const;

    std::shared_ptr<const DNAInstrument> instrument;
    int zone = -1;
    juce::String message { "Select a zone." };
    bool analysed = false;
    DNAProfile profile;
    std::vector<float> samples;
    /** The identity of the analysis file and sample read into profile and samples. */
    juce::String analysisKey;

private:
    void drawWave (juce::Graphics&, juce::Rectangle<int>);
    void enveloppe (juce::Graphics&, juce::Rectangle<int>);
    void amplitudes (juce::Graphics&, juce::Rectangle<int>);
    void drawDecays (juce::Graphics&, juce::Rectangle<int>);
    void drawInharmonicity (juce::Graphics&, juce::Rectangle<int>);
};
