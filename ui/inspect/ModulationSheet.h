#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/modulation/KeyCurveEditor.h"
#include "ui/modulation/ModulatableSlider.h"
#include "ui/modulation/MpeControlBox.h"
#include "ui/style/IconButtons.h"
#include "ui/style/SingleLooks.h"

/** The modulation part of the widget sheet: a knob with every source at depth 0.5, a cutoff knob
    in octaves, a fader with a pressure depth, a key-curve editor, the icon buttons, a rail, the
    filmstrip knob and the thin and ghost sliders. Its records are its own. Thread: message. */
class ModulationSheet : public juce::Component
{
public:
    ModulationSheet();
    ~ModulationSheet() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    ModAmounts allAmounts, cutoffAmounts, faderAmounts, curveAmounts;
    ModulationTarget allTarget, cutoffTarget, faderTarget;
    LookFantome fantome;
    ModulatableSlider sheetAll, sheetCutoff, sheetFader;
    juce::Label allLabel, cutoffLabel, faderLabel;
    KeyCurveEditor keyCurve;
    MenuIconButton menuButton;
    SaveIconButton saveButton;
    SynthChevronButton previousButton { false }, nextButton { true };
    juce::Slider filmstrip, thinSlider, ghostSlider;
    juce::Rectangle<int> railArea;
};
