/*
 * Opens the menus and call-out boxes reached from a modulatable knob. A menu choice comes back as
 * an id to a function that applies it; the slot pickers turn that id into a slot number and open a
 * depth box, and the add-modulator catalogue leads to those pickers or to the controls popup. A
 * choice can arrive after the knob is gone, so callbacks hold it through a SafePointer and reach
 * this object only through the knob.
 */
#include "ui/modulation/KnobMenus.h"
#include "ui/kit/MenuSeam.h"
#include "ui/modulation/AddModulatorMenu.h"
#include "ui/modulation/DepthPopups.h"
#include "ui/modulation/ModulatableSlider.h"
#include "ui/modulation/ModulationMenus.h"
#include "ui/modulation/ModulationPopup.h"

namespace
{
// appliquer is a plain function pointer, so a lambda passed here cannot capture anything and gets
// the knob as an argument. An empty menu is not shown, and id 0, a dismissed JUCE menu, is
// dropped.
void showButtonMenu (ModulatableSlider& k, const juce::PopupMenu& menu, void (*appliquer) (ModulatableSlider&, int))
{
    if (menu.getNumItems() == 0)
        return;
    juce::Component::SafePointer<ModulatableSlider> safe (&k);
    MenuSeam::montrer (menu, juce::PopupMenu::Options().withTargetScreenArea (k.getScreenBounds()),
                       [safe, appliquer] (int id)
                       {
                           if (safe != nullptr && id != 0)
                               appliquer (*safe, id);
                       });
}
} // namespace

void KnobMenus::ouvrirMenuModulation()
{
    if (knob.target == nullptr || knob.target->amounts == nullptr)
        return;
    showButtonMenu (knob, ModulationMenus::modulation (knob), ModulationMenus::applyModulation);
}

void KnobMenus::openMacroMenu()
{
    showButtonMenu (knob, ModulationMenus::macro (knob), ModulationMenus::applyMacro);
}

void KnobMenus::showLfoSlotPicker()
{
    // Ids 100 to 103 map to LFO slots 0 to 3, so 102 opens the depth box of slot 2.
    showButtonMenu (knob, ModulationMenus::slots (false),
                         [] (ModulatableSlider& k, int id) { if (id >= 100 && id < 104) k.menus.showLfoDepthPopup (id - 100); });
}

void KnobMenus::showEnvSlotPicker()
{
    // Envelope slots have their own id range: 203 opens slot 3.
    showButtonMenu (knob, ModulationMenus::slots (true),
                         [] (ModulatableSlider& k, int id) { if (id >= 200 && id < 204) k.menus.showEnvDepthPopup (id - 200); });
}

void KnobMenus::showLfoDepthPopup (int n)
{
    // The target is dereferenced to build the box, so null must be caught first.
    if (knob.target != nullptr && knob.target->amounts != nullptr)
        callOuts.lancerBulle (knob, std::make_unique<ModulatableSlider::LfoDepthBox> (*knob.target, n, false, &knob));
}

void KnobMenus::showEnvDepthPopup (int n)
{
    if (knob.target != nullptr && knob.target->amounts != nullptr)
        callOuts.lancerBulle (knob, std::make_unique<ModulatableSlider::LfoDepthBox> (*knob.target, n, true, &knob));
}

void KnobMenus::showMacroRangePopup (int n)
{
    // Unlike the depth boxes, this one needs no target, so it also opens on a knob bound without a
    // record.
    if (n >= 0 && n < 4)
        callOuts.lancerBulle (knob, std::make_unique<ModulatableSlider::MacroRangeBox> (knob, n));
}

void KnobMenus::showAddModulatorMenu()
{
    if (knob.target == nullptr)
        return;
    juce::Component::SafePointer<ModulatableSlider> safe (&knob);
    auto controles = [safe]
    {
        // Checked again at click time, because bindKnob may have cleared the target while the
        // catalogue was open.
        if (safe != nullptr && safe->target != nullptr)
            safe->menus.callOuts.lancerBulle (*safe, std::make_unique<ModulationPopup> (*safe->target, safe.getComponent()));
    };
    // Turns a KnobMenus method into a guarded callback that captures the SafePointer instead of
    // this.
    auto with = [safe] (void (KnobMenus::*f)())
    {
        return [safe, f] { if (safe != nullptr) (safe->menus.*f)(); };
    };
    using Item = AddModulatorMenu::Item;
    std::vector<AddModulatorMenu::Category> cats {
        { "Shapes", { Item { "Envelope", with (&KnobMenus::showEnvSlotPicker) },
                      Item { "LFO", with (&KnobMenus::showLfoSlotPicker) },
                      Item { "LFO Table", {} }, Item { "Curve", {} }, Item { "Random", {} } } },
        { "MIDI", { Item { "Note", controles }, Item { "Pressure", controles }, Item { "Velocity", controles },
                    Item { "Pitch Wheel", controles }, Item { "Note Gate", {} }, Item { "MIDI CC", controles },
                    Item { "MPE Timbre", controles } } },
        { "Utilities", { Item { "Remap", {} }, Item { "Lower Limit", {} }, Item { "Upper Limit", {} }, Item { "Scale", {} },
                         Item { "Sample & Hold", {} }, Item { "Slew Limiter", controles } } },
        { "Audio", { Item { "Audio Follower", {} }, Item { "Pitch Tracker", {} } } },
        { "Groups", { Item { "New Group", {} } } },
    };
    callOuts.lancerBulle (knob, std::make_unique<AddModulatorMenu> (std::move (cats)));
}
