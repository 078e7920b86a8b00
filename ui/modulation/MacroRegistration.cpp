/*
 * Walks a component tree and registers its knobs and macro buttons under ids drawn from a naming
 * scope. The ids depend on the order of the walk, so moving or inserting children can change the
 * numbered ones.
 */
#include "ui/modulation/MacroRegistration.h"
#include "core/modulation/MacroManager.h"
#include "ui/kit/FrameComponents.h"
#include "ui/modulation/MacroButton.h"
#include "ui/modulation/ModulatableSlider.h"

namespace
{
void parcourir (juce::Component& c, MacroTargetNaming& naming)
{
    const auto prefixe = c.getProperties().getWithDefault ("macroPrefixe", {}).toString();
    MacroTargetNaming scope (prefixe);
    // A non-empty prefix opens a fresh scope for this component and its descendants. Otherwise the
    // parent's scope is passed on by reference, so siblings continue one count.
    auto& n = prefixe.isNotEmpty() ? scope : naming;
    if (auto* knob = dynamic_cast<ModulatableSlider*> (&c))
    {
        juce::Component::SafePointer<ModulatableSlider> safe (knob);
        knob->macroHandle()->getRange = [safe]
        {
            // The range is read at the time of the call, so later changes to it are followed.
            return safe != nullptr ? safe->getRange() : juce::Range<double>();
        };
        MacroManager::get().registerSliderTarget (n.nextKnobId (knob->paramId), knob->macroHandle(), resolveDisplayName (*knob));
    }
    else if (auto* button = dynamic_cast<MacroButton*> (&c))
    {
        MacroManager::get().registerButtonTarget (n.nextButtonId(), button->macroHandle(), button->getButtonText());
    }
    for (auto* child : c.getChildren())
        parcourir (*child, n);
}
} // namespace

void registerAllMacroTargets (juce::Component& root)
{
    MacroTargetNaming naming;
    parcourir (root, naming);
}

juce::String resolveDisplayName (ModulatableSlider& knob)
{
    if (knob.target != nullptr && knob.target->name != nullptr && *knob.target->name != 0)
        return knob.target->name;
    return findNearbyLabelText (knob);
}
