#include "ui/front/FrontPointer.h"
#include "ui/front/FacadeTactivane.h"
#include "ui/front/FrontCanvas.h"
#include "ui/kit/MenuSeam.h"
#include "ui/kit/RegleTactivane.h"
#include "ui/kit/SettingsPanel.h"
#include "ui/kit/TailleFenetre.h"

void FrontPointer::survoler (juce::Point<float> p)
{
    dernierePosition = p;
    const bool main = FrontHeaderBand::montre (p, (bool) panel.surLogo) || panel.getDemoTakes().priseSous (p) >= 0;
    panel.setMouseCursor (main ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
}

juce::String FrontPointer::tooltip() const
{
    // The ruler and its labels under it.
    if (FrontCanvas::boite ("pr.regle").withTrimmedBottom (-8.0f).contains (dernierePosition))
        return RegleTactivane::aide();
    return FrontHeaderBand::tooltip (dernierePosition, (bool) panel.surLogo);
}

void FrontPointer::cliquerA (juce::Point<float> p, juce::ModifierKeys mods)
{
    const bool menu = mods.isPopupMenu();
    const bool alt = mods.isAltDown();
    if (menu && ! alt)
    {
        MenuSeam::montrer (menuTaille(), juce::PopupMenu::Options().withTargetScreenArea (
                                             juce::Rectangle<int> (1, 1).withPosition (panel.localPointToGlobal (p).toInt())),
                           apresMenuTaille());
        return;
    }

    using Part = FrontHeaderBand::Part;
    const auto partie = FrontHeaderBand::partieSous (p, (bool) panel.surLogo);
    // 1. The logo, while someone listens to it.
    if (partie == Part::logo)
    {
        panel.surLogo();
        return;
    }
    // 2. The gear: the window's settings place (the controller calibration is one of its rows).
    if (partie == Part::settings)
    {
        SettingsPanel::open (panel, "facade", panel.largeur, panel.hauteur);
        return;
    }
    // 3. Alt + menu click on a take place: its take menu, whatever the number of takes.
    auto& demoTakes = panel.getDemoTakes();
    if (menu && alt)
        for (int j = 0; j < 3; ++j)
            if (FrontCanvas::contient (FrontDemoTakes::zonePrise (j), p))
            {
                const auto cible = panel.localAreaToGlobal (FrontDemoTakes::boutonPrise (j)).toNearestInt();
                MenuSeam::montrer (demoTakes.menuPrise (j), juce::PopupMenu::Options().withTargetScreenArea (cible),
                                   demoTakes.apresMenuPrise (panel, j));
                return;
            }
    // 4. The take buttons.
    if (const int j = demoTakes.priseSous (p); j >= 0)
    {
        demoTakes.jouerPrise (j);
        return;
    }
    // 5. The tuning words.
    auto& tuningSwitch = panel.getTuningSwitch();
    if (tuningSwitch.offert() && ! menu)
        for (const bool standard : { false, true })
            if (FrontCanvas::contient (tuningSwitch.zoneMot (standard), p))
            {
                tuningSwitch.basculer (standard);
                return;
            }
    // 6. The capsule: previous, next, heart, name.
    if (partie == Part::previous)
        panel.pas (-1);
    else if (partie == Part::next)
        panel.pas (+1);
    else if (partie == Part::heart)
        panel.basculerAime();
    else if (partie == Part::name)
    {
        if (alt)
            panel.getPresetNavigator().open();
        else if (panel.ouvrirNavigateur)
            panel.ouvrirNavigateur();
    }
}

juce::PopupMenu FrontPointer::menuTaille() const
{
    juce::PopupMenu m;
    m.addSectionHeader ("Window size");
    const auto echelles = TailleFenetre::numberedMenu ("facade", panel.largeur, panel.hauteur, &panel);
    for (juce::PopupMenu::MenuItemIterator it (echelles); it.next();)
        m.addItem (it.getItem());
    return m;
}

std::function<void (int)> FrontPointer::apresMenuTaille()
{
    return [] (int id) { TailleFenetre::chooseNumbered ("facade", id); };
}
