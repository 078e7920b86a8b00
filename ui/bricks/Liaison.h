#pragma once
#include "ui/modulation/KnobBinding.h"
#include "ui/modulation/ModulatableSlider.h"
#include <functional>

class PhysiqueEngine;

/** What the slider row and the knob cell share when they bind their slider to one parameter of a
    physical engine. Thread: message. */
namespace PhysiqueBriques
{

/** True for an index of the engine's parameter record (0..256). */
bool isValidIndex (int paramIndex) noexcept;

/** Binds `slider` to parameter `paramIndex` of `engine` through bindKnob: the row's range (whole
    steps when `entier`), the model's start value on double-click or Alt-click (unless `options.resetValue` names one), the engine's
    current value (set without notification), the row's modulation target, the value text of
    PhysiqueUI::formater, and the identifier idPrefix + id as help key, macro-target id and
    component name. Every move is stored with one PhysiqueParams::set (unless `options.onValue`
    takes it over), then `onChanged`. Refuses an index outside the record: asserts, binds nothing
    and returns false. */
bool lier (ModulatableSlider& slider, PhysiqueEngine& engine, const juce::String& idPrefix, int paramIndex, bool entier,
           std::function<void()> onChanged = {}, KnobOptions options = {});

/** The tooltip of a bound control: `tooltip` + " · " + the right-click end; an empty tooltip
    gives the end alone, or with its leading separator when `separatorAlone`. */
juce::String boundTooltip (const juce::String& tooltip, bool separatorAlone);

/** The one write of a bound control: the value clamped to the row and stored with one atomic
    store. */
void ecrire (PhysiqueEngine& engine, int paramIndex, double value) noexcept;
} // namespace PhysiqueBriques
