#pragma once
#include "core/params/ParamDesc.h"
#include "ui/modulation/ModulatableSlider.h"
#include <functional>

class PhysiqueEngine;

namespace PhysiqueBriques
{
/** The captioned knob of the physical pages, bound at construction to one engine parameter:
    caption on top, knob, value text under it (94 px tall). `inactive` dims the caption and reads
    "no effect"; `highlight` draws the value in the accent colour (a key's own value). A
    `valueHook` returning true takes the write over; a `valueFormatter` replaces the parameter's
    own value text. Thread: message. */
class Cellule : public juce::Component
{
public:
    /** Binds the knob to parameter `paramIndex` of `engine` (whole steps for the tuning
        parameters; `midValue` > 0 puts that value at mid-travel; the tooltip `tooltip` + " · " + the
        right-click end, the end alone when `tooltip` is empty, on a modulatable row). An index
        outside the record is refused: an assertion, and the knob stays unbound (no child, no
        write). */
    Cellule (PhysiqueEngine& engine, const juce::String& idPrefix, std::function<void (int)> onChange,
             const juce::String& caption, int paramIndex, double midValue, const juce::String& tooltip);

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Binds the knob again: to the engine's parameter (null), or to another row whose value is
        `value` (a value of the parameter's own edit, written by `valueHook`; no modulation). */
    void bindRow (const ParamDesc* row, float value = 0.0f);

    /** True for the parameters whose knob rests on whole numbers (tunings, root, counts). */
    static bool isWholeStep (int paramIndex) noexcept;

    juce::String caption;
    int paramIndex;
    bool inactive = false;
    bool highlight = false;
    std::function<bool (float)> valueHook;
    std::function<juce::String (float)> valueFormatter;
    ModulatableSlider slider;

private:
    PhysiqueEngine& engine;
    const juce::String idPrefix, tooltip;
    const std::function<void (int)> onChange;
    const double midValue;
};
} // namespace PhysiqueBriques
