#pragma once
#include "ui/modulation/ModulatableSlider.h"
#include <functional>

class PhysiqueEngine;

namespace PhysiqueBriques
{
/** The labelled slider row of the physical pages: a caption line (dim, bright, dim) with a value
    text on the right, a slider bound to one engine parameter, and two end texts under it.
    53 px tall with end texts: caption 14, slider 26, end texts 13. Unbound until reglerGlissiere.
    Thread: message. */
class Glissiere : public juce::Component
{
public:
    Glissiere();

    void paint (juce::Graphics&) override;
    void resized() override;

    std::function<juce::String()> valueText, leftText, rightText;
    juce::String captionBefore, caption, captionAfter;
    int paramIndex = 0;
    ModulatableSlider slider;
};

/** Binds `row` to parameter `paramIndex` of `engine` through lier: range, start value on
    double-click, current value, tooltip (`tooltip` + " · right-click: ...", the separator kept
    when `tooltip` is empty), modulation target and identifier idPrefix + id.
    Every notified change stores the clamped value (one PhysiqueParams::set), repaints the row,
    then calls onChange(paramIndex). `fill` false draws the track without the accent fill.
    An index outside the record is refused: an assertion, and the row stays unbound. */
void reglerGlissiere (Glissiere& row, PhysiqueEngine& engine, const juce::String& idPrefix,
                      std::function<void (int)> onChange, int paramIndex, const juce::String& captionBefore,
                      const juce::String& caption, const juce::String& captionAfter,
                      std::function<juce::String()> valueText, std::function<juce::String()> leftText,
                      std::function<juce::String()> rightText, bool fill, const juce::String& tooltip);
} // namespace PhysiqueBriques
