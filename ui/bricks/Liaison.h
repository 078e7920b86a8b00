#pragma once
#include "ui/modulation/ModulatableSlider.h"
#include <functional>

class PhysiqueEngine;

/** What the slider row and the knob cell share when they bind their slider to one parameter of a
    physical engine. Thread: message. */
namespace PhysiqueBriques
{
/** The end of every bound control's tooltip. */
extern const char* const finInfobulle;

/** The tooltip of a bound control: `tooltip` + " · " + the end; an empty tooltip gives the end
    alone, or with its leading separator when `separateurSeul`. */
juce::String infobulle (const juce::String& tooltip, bool separateurSeul);

/** True for an index of the engine's parameter record (0..256). */
bool indexValide (int paramIndex) noexcept;

/** Binds `slider` to parameter `paramIndex` of `engine`: the row's range (whole steps when
    `entier`), the model's start value on double-click or Alt-click, the engine's current value
    (set without notification), `target` filled from the row and pointed at, and the identifier
    idPrefix + id as help key, macro-target id and component name. The change handler is the
    caller's. Refuses an index outside the record: asserts, binds nothing and returns false. */
bool lier (ModulatableSlider& slider, ModulationTarget& target, PhysiqueEngine& engine,
           const juce::String& idPrefix, int paramIndex, bool entier);

/** The one write of a bound control: the value clamped to the row and stored with one atomic
    store. */
void ecrire (PhysiqueEngine& engine, int paramIndex, double value) noexcept;
} // namespace PhysiqueBriques
