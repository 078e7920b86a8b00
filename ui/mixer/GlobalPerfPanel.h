#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "core/modulation/GlobalPerformanceParams.h"
#include "ui/modulation/ModulatableSlider.h"
#include <array>

/** The mixer's right-hand column: the GLOBAL switch that puts every sampler and synth layer under
    one performance setting, and that setting (MONO, LEGATO, glide, transpose, fine tune). Each
    change is stored at once; the layers' own settings stay untouched. Thread: message. */
class GlobalPerfPanel : public juce::Component
{
public:
    explicit GlobalPerfPanel (GlobalPerformanceParams&);

    /** Shows the record's values again (after a preset or state load), without storing anything. */
    void syncFromParams();

    void paint (juce::Graphics&) override;
    void resized() override;
    void lookAndFeelChanged() override;

    GlobalPerformanceParams& params;
    juce::TextButton globalButton { "GLOBAL" }, monoButton { "MONO" }, legatoButton { "LEGATO" };
    /** Glide, tune and fine, in the order of GlobalPerformanceRows. */
    std::array<ModulatableSlider, 3> knobs;
    std::array<juce::Label, 3> labels;

private:
    /** The colours chosen from the palette of the style shown: at the build and at every style change. */
    void applyColours();
    void setupToggle (juce::TextButton&, const char* name, std::atomic<bool>& field);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlobalPerfPanel)
};
