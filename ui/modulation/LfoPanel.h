#pragma once
#include "core/modulation/ModLfoData.h"
#include "ui/modulation/LfoPreview.h"
#include "ui/modulation/ModulatableSlider.h"
#include "ui/modulation/ModulationTarget.h"
#include "ui/modulation/PhaseSlider.h"
#include <array>
#include <functional>

/** The page of one global LFO (LFO 1 to LFO 4): waveform buttons, the shape tools, direction and
    grid, the live preview and shape editor, tempo sync with its division, the trigger mode and
    five modulatable knobs (rate or division, depth, phase, smooth, delay). It edits the record
    its owner hands it and calls onChange after every edit (never for a tool choice);
    syncFromData shows the record again without calling it. Thread: message. */
class LfoPanel : public juce::Component
{
public:
    LfoPanel (ModLfoData& data, int index);

    /** Shows the record's current contents; calls nothing, keeps the tool and the snapping. */
    void syncFromData();
    /** Shows the rate or the division controls after `synced`. */
    void updateSyncMode();
    void resized() override;

    /** Knob value of a division (reversed, so that clockwise is faster) and back. */
    static double knobForDivision (int division) noexcept;
    static int divisionForKnob (double value) noexcept;
    /** The division knob's text of a value, and the value of a typed text. */
    static juce::String divisionText (double value);
    static double divisionValue (const juce::String& text);

    std::function<void()> onChange;
    ModLfoData& data;
    LfoPreview preview;
    std::array<juce::TextButton, 6> waveButtons;
    ModulatableSlider smoothKnob, delayKnob;
    ModulatableSlider rateKnob, syncDivKnob, depthKnob;
    PhaseSlider phaseKnob;
    juce::TextButton syncButton { "SYNC" };
    std::array<juce::TextButton, 3> trigButtons;
    std::array<juce::TextButton, 4> toolButtons;
    juce::ComboBox syncDivBox, gridBox, directionBox;
    juce::Label rateLabel, depthLabel, phaseLabel, smoothLabel, delayLabel, hintLabel, gridLabel;

private:
    void changed() { if (onChange) onChange(); }
    void applyPhase (bool fromSnapSwitch);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoPanel)
};
