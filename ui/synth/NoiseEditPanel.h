#pragma once
#include "engines/synth/MoogEngine.h"
#include "ui/modulation/ModulatableSlider.h"
#include <array>

/** The advanced noise settings of one synth layer, shown in a call-out box beside the page's
    "EDIT" button: direct output, shared mono noise, key tracking, loop or one-shot playback of a
    Noise Box file, tuning, the built-in generator's colour, and a filter of its own. Every control
    writes one `MoogParams` field (an atomic store) when the user changes it; building the panel
    writes nothing. The look-and-feel given is the page's and must outlive the panel: the page
    dismisses the call-out box when it is destroyed or re-pointed. Thread: message. */
class NoiseEditPanel : public juce::Component
{
public:
    NoiseEditPanel (MoogEngine& engine, juce::LookAndFeel& laf);
    ~NoiseEditPanel() override;

    /** Enables the controls that apply: tuning, key tracking and loop / one shot only with a
        Noise Box file loaded, MONO only without key tracking, the filter's type, cutoff and
        resonance only with FILTER on. */
    void refreshEnablement();

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Label titleLabel;
    juce::TextButton directOutButton { "DIRECT OUT" }, monoButton { "MONO" }, keytrackButton { "KEYTRACK" },
        loopButton { "LOOP" }, oneShotButton { "ONE SHOT" }, filterButton { "FILTER" };
    juce::ComboBox colourBox, filterTypeBox;
    /** TUNE, FINE, CUTOFF, RESO. */
    std::array<ModulatableSlider, 4> knobs;
    std::array<juce::Label, 4> captions;

private:
    MoogEngine& engine;
};
