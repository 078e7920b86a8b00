/*
 * Builds a knob's right-click menus and carries out the id that comes back, the ids being the only
 * link between the two halves. Building reads the knob, its modulation record and MacroManager
 * without changing a depth. Applying a choice either opens one of the knob's pop-ups, changes its
 * macro membership or clears depths in the record, after which the target's onChanged runs and the
 * knob is repainted. The target and its record are looked up afresh when a choice is applied, so
 * nothing is kept from the building step.
 */
#include "ui/modulation/ModulationMenus.h"
#include "core/modulation/MacroManager.h"
#include "ui/modulation/ModulatableSlider.h"
#include "ui/modulation/ModulationPopup.h"
#include "ui/modulation/MpeControlBox.h"

namespace ModulationMenus
{
namespace
{
// The order must match sourceNames and the ids from removeTimbre to removeKeyFollow, since one
// index serves all three: id 803 gives index 3, the velocity depth, listed as "Velocity". There is
// no range check, so i must be 0 to 6.
std::atomic<float>* sourceField (ModAmounts& m, int i)
{
    std::atomic<float>* const fields[7] = { &m.cc74, &m.pressure, &m.pitchbend, &m.velocity, &m.modWheel, &m.keyTrack, &m.keyFollow };
    return fields[i];
}

const char* const sourceNames[7] = { "Timbre", "Pressure", "Pitch bend", "Velocity", "Mod wheel", "Note (key track)",
                                     "Key follow (curve)" };

juce::PopupMenu macroSubMenu (ModulatableSlider& k)
{
    juce::PopupMenu m;
    // A negative answer means the knob is in no macro; it equals no i, so no entry is ticked.
    const int courant = MacroManager::get().getMacroForSlider (k.macroHandle());
    for (int i = 0; i < 4; ++i)
        m.addItem (macroItem + i, "Macro " + juce::String (i + 1), true, courant == i);
    return m;
}

void addMacroItems (juce::PopupMenu& menu, ModulatableSlider& k)
{
    menu.addSubMenu ("Add to Macro", macroSubMenu (k));
    const int courant = MacroManager::get().getMacroForSlider (k.macroHandle());
    if (courant >= 0)
        menu.addItem (removeFromMacro, "Remove from Macro " + juce::String (courant + 1));
}

void notifyChanged (ModulatableSlider& k)
{
    if (k.target != nullptr && k.target->onChanged)
        k.target->onChanged();
    k.repaint();
}
} // namespace

juce::PopupMenu modulation (ModulatableSlider& k)
{
    juce::PopupMenu main;
    if (k.target == nullptr || k.target->amounts == nullptr)
        return main;
    auto& m = *k.target->amounts;
    using ModulationDepth::present;

    juce::PopupMenu remove;
    bool sources = false, any = false;
    // Depths within 0.001 of zero get no entry, so a leftover 0.0005 is not offered for removal.
    for (int i = 0; i < 7; ++i)
        if (present (sourceField (m, i)->load()))
        {
            remove.addItem (removeTimbre + i, sourceNames[i]);
            sources = any = true;
        }
    if (sources)
        remove.addSeparator();
    for (int i = 0; i < 4; ++i)
        if (present (m.lfo[(size_t) i].load()))
        {
            remove.addItem (removeLfo + i, "LFO " + juce::String (i + 1));
            any = true;
        }
    for (int i = 0; i < 4; ++i)
        if (present (m.env[(size_t) i].load()))
        {
            remove.addItem (removeEnv + i, "ENV " + juce::String (i + 1));
            any = true;
        }
    // The same flag decides further down whether the "Remove modulation" submenu is enabled.
    if (any)
    {
        remove.addSeparator();
        remove.addItem (removeAll, "Remove all");
    }

    juce::PopupMenu lfo, env;
    for (int i = 0; i < 4; ++i)
    {
        // A tick marks a depth that is already present; the other slots stay enabled, as an unused
        // one can be chosen too.
        lfo.addItem (lfoDepth + i, "LFO " + juce::String (i + 1), true, present (m.lfo[(size_t) i].load()));
        env.addItem (envDepth + i, "ENV " + juce::String (i + 1), true, present (m.env[(size_t) i].load()));
    }

    main.addSubMenu ("LFO", lfo);
    main.addSubMenu ("Envelope", env);
    main.addItem (playControls, "Play controls (pressure, velocity...)...");
    main.addSeparator();
    main.addItem (addModulator, "+ Add Modulator...");
    main.addItem (pinMpeBox, "Pin MPE Box");
    main.addSeparator();
    main.addSubMenu ("Remove modulation", remove, any);
    main.addSeparator();
    if (! k.hideMacroItems)
        addMacroItems (main, k);
    if (k.addExtraMenuItems)
    {
        main.addSeparator();
        k.addExtraMenuItems (main);
    }
    return main;
}

void applyModulation (ModulatableSlider& k, int id)
{
    if (id == 0)
        return;
    // Ids from 900 up are left to the entries that addExtraMenuItems puts in. Without a handler
    // such an id matches none of the tests below and nothing happens.
    if (id >= extraFirst && k.onExtraMenuItem)
    {
        k.onExtraMenuItem (id);
        return;
    }
    if (id == playControls)
    {
        if (k.target != nullptr)
            k.menus.callOuts.lancerBulle (k, std::make_unique<ModulationPopup> (*k.target, &k));
        return;
    }
    if (id == addModulator)
    {
        k.menus.showAddModulatorMenu();
        return;
    }
    if (id == pinMpeBox)
    {
        if (auto* layer = MpeBoxLayer::current; layer != nullptr && k.target != nullptr)
            layer->pin (*k.target, k);
        return;
    }
    if (id >= lfoDepth && id < lfoDepth + 4) { k.menus.showLfoDepthPopup (id - lfoDepth); return; }
    if (id >= envDepth && id < envDepth + 4) { k.menus.showEnvDepthPopup (id - envDepth); return; }
    // Macro choices are handled before the record is tested, because they do not need one.
    if (id >= macroItem && id < macroItem + 4) { k.menus.showMacroRangePopup (id - macroItem); return; }
    if (id == removeFromMacro)
    {
        MacroManager::get().removeSliderFromAll (k.macroHandle());
        k.repaint();
        return;
    }
    if (k.target == nullptr || k.target->amounts == nullptr)
        return;
    auto& m = *k.target->amounts;
    // Subtracting the base id gives the slot: 302 clears lfo[2], the entry shown as "LFO 3".
    if (id >= removeLfo && id < removeLfo + 4) { m.lfo[(size_t) (id - removeLfo)].store (0.0f); notifyChanged (k); }
    else if (id >= removeEnv && id < removeEnv + 4) { m.env[(size_t) (id - removeEnv)].store (0.0f); notifyChanged (k); }
    else if (id >= removeTimbre && id <= removeKeyFollow) { sourceField (m, id - removeTimbre)->store (0.0f); notifyChanged (k); }
    else if (id == removeAll) { m.reset(); notifyChanged (k); }
}

juce::PopupMenu macro (ModulatableSlider& k)
{
    juce::PopupMenu menu;
    if (! k.hideMacroItems)
        addMacroItems (menu, k);
    return menu;
}

void applyMacro (ModulatableSlider& k, int id)
{
    if (id >= macroItem && id < macroItem + 4)
        k.menus.showMacroRangePopup (id - macroItem);
    else if (id == removeFromMacro)
    {
        for (int i = 0; i < 4; ++i)
            MacroManager::get().removeSlider (i, k.macroHandle());
        k.repaint();
    }
}

juce::PopupMenu slots (bool enveloppes)
{
    juce::PopupMenu menu;
    // The ids are those of the modulation menu, so 102 means "LFO 3" here as well.
    for (int i = 0; i < 4; ++i)
        menu.addItem ((enveloppes ? envDepth : lfoDepth) + i, juce::String (enveloppes ? "ENV " : "LFO ") + juce::String (i + 1));
    return menu;
}
} // namespace ModulationMenus
