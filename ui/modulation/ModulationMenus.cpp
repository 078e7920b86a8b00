#include "ui/modulation/ModulationMenus.h"
#include "core/modulation/MacroManager.h"
#include "ui/kit/MenuSeam.h"
#include "ui/modulation/DepthPopups.h"
#include "ui/modulation/ModulatableSlider.h"
#include "ui/modulation/ModulationPopup.h"
#include "ui/modulation/MpeControlBox.h"

namespace ModulationMenus
{
namespace
{
std::atomic<float>* champSource (ModAmounts& m, int i)
{
    std::atomic<float>* const champs[7] = { &m.cc74, &m.pressure, &m.pitchbend, &m.velocity, &m.modWheel, &m.keyTrack, &m.keyFollow };
    return champs[i];
}

const char* const nomsSources[7] = { "Timbre", "Pressure", "Pitch bend", "Velocity", "Mod wheel", "Note (key track)",
                                     "Key follow (curve)" };

juce::PopupMenu sousMenuMacro (ModulatableSlider& k)
{
    juce::PopupMenu m;
    const int courant = MacroManager::get().getMacroForSlider (k.macroHandle());
    for (int i = 0; i < 4; ++i)
        m.addItem (macroItem + i, "Macro " + juce::String (i + 1), true, courant == i);
    return m;
}

void ajouterMacro (juce::PopupMenu& menu, ModulatableSlider& k)
{
    menu.addSubMenu ("Add to Macro", sousMenuMacro (k));
    const int courant = MacroManager::get().getMacroForSlider (k.macroHandle());
    if (courant >= 0)
        menu.addItem (removeFromMacro, "Remove from Macro " + juce::String (courant + 1));
}

void changer (ModulatableSlider& k)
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
    for (int i = 0; i < 7; ++i)
        if (present (champSource (m, i)->load()))
        {
            remove.addItem (removeTimbre + i, nomsSources[i]);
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
    if (any)
    {
        remove.addSeparator();
        remove.addItem (removeAll, "Remove all");
    }

    juce::PopupMenu lfo, env;
    for (int i = 0; i < 4; ++i)
    {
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
        ajouterMacro (main, k);
    if (k.addExtraMenuItems)
    {
        main.addSeparator();
        k.addExtraMenuItems (main);
    }
    return main;
}

void appliquerModulation (ModulatableSlider& k, int id)
{
    if (id == 0)
        return;
    if (id >= extraFirst && k.onExtraMenuItem)
    {
        k.onExtraMenuItem (id);
        return;
    }
    if (id == playControls)
    {
        if (k.target != nullptr)
            k.bulles.lancerBulle (k, std::make_unique<ModulationPopup> (*k.target, &k));
        return;
    }
    if (id == addModulator)
    {
        k.showAddModulatorMenu();
        return;
    }
    if (id == pinMpeBox)
    {
        if (auto* layer = MpeBoxLayer::current; layer != nullptr && k.target != nullptr)
            layer->epingler (*k.target, k);
        return;
    }
    if (id >= lfoDepth && id < lfoDepth + 4) { k.showLfoDepthPopup (id - lfoDepth); return; }
    if (id >= envDepth && id < envDepth + 4) { k.showEnvDepthPopup (id - envDepth); return; }
    if (id >= macroItem && id < macroItem + 4) { k.showMacroRangePopup (id - macroItem); return; }
    if (id == removeFromMacro)
    {
        MacroManager::get().removeSliderFromAll (k.macroHandle());
        k.repaint();
        return;
    }
    if (k.target == nullptr || k.target->amounts == nullptr)
        return;
    auto& m = *k.target->amounts;
    if (id >= removeLfo && id < removeLfo + 4) { m.lfo[(size_t) (id - removeLfo)].store (0.0f); changer (k); }
    else if (id >= removeEnv && id < removeEnv + 4) { m.env[(size_t) (id - removeEnv)].store (0.0f); changer (k); }
    else if (id >= removeTimbre && id <= removeKeyFollow) { champSource (m, id - removeTimbre)->store (0.0f); changer (k); }
    else if (id == removeAll) { m.reset(); changer (k); }
}

juce::PopupMenu macro (ModulatableSlider& k)
{
    juce::PopupMenu menu;
    if (! k.hideMacroItems)
        ajouterMacro (menu, k);
    return menu;
}

void appliquerMacro (ModulatableSlider& k, int id)
{
    if (id >= macroItem && id < macroItem + 4)
        k.showMacroRangePopup (id - macroItem);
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
    for (int i = 0; i < 4; ++i)
        menu.addItem ((enveloppes ? envDepth : lfoDepth) + i, juce::String (enveloppes ? "ENV " : "LFO ") + juce::String (i + 1));
    return menu;
}
} // namespace ModulationMenus

//==============================================================================
namespace
{
void montrerMenuDuBouton (ModulatableSlider& k, const juce::PopupMenu& menu, void (*appliquer) (ModulatableSlider&, int))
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

void ModulatableSlider::ouvrirMenuModulation()
{
    if (target == nullptr || target->amounts == nullptr)
        return;
    montrerMenuDuBouton (*this, ModulationMenus::modulation (*this), ModulationMenus::appliquerModulation);
}

void ModulatableSlider::ouvrirMenuMacro()
{
    montrerMenuDuBouton (*this, ModulationMenus::macro (*this), ModulationMenus::appliquerMacro);
}

void ModulatableSlider::showLfoSlotPicker()
{
    montrerMenuDuBouton (*this, ModulationMenus::slots (false),
                         [] (ModulatableSlider& k, int id) { if (id >= 100 && id < 104) k.showLfoDepthPopup (id - 100); });
}

void ModulatableSlider::showEnvSlotPicker()
{
    montrerMenuDuBouton (*this, ModulationMenus::slots (true),
                         [] (ModulatableSlider& k, int id) { if (id >= 200 && id < 204) k.showEnvDepthPopup (id - 200); });
}

void ModulatableSlider::showLfoDepthPopup (int n)
{
    if (target != nullptr && target->amounts != nullptr)
        bulles.lancerBulle (*this, std::make_unique<LfoDepthBox> (*target, n, false, this));
}

void ModulatableSlider::showEnvDepthPopup (int n)
{
    if (target != nullptr && target->amounts != nullptr)
        bulles.lancerBulle (*this, std::make_unique<LfoDepthBox> (*target, n, true, this));
}

void ModulatableSlider::showMacroRangePopup (int n)
{
    if (n >= 0 && n < 4)
        bulles.lancerBulle (*this, std::make_unique<MacroRangeBox> (*this, n));
}
