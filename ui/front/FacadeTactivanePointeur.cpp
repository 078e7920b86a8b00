// The front panel's pointer: the painted hit areas and what each one calls.
#include "ui/front/FacadeTactivane.h"
#include "ui/front/FrontCanvas.h"
#include "ui/kit/SettingsPanel.h"
#include "ui/kit/MenuSeam.h"

void FacadeTactivane::mouseMove (const juce::MouseEvent& e)
{
    if (e.eventComponent != this)
        return;
    const auto p = e.position;
    dernierePosition = p;
    const bool main = FrontHeaderBand::montre (p, (bool) surLogo) || demoTakes.priseSous (p) >= 0;
    setMouseCursor (main ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
}

void FacadeTactivane::mouseDown (const juce::MouseEvent& e)
{
    if (e.eventComponent != this)
        return;
    cliquerA (e.position, e.mods);
}

void FacadeTactivane::cliquerA (juce::Point<float> p, juce::ModifierKeys mods)
{
    const bool menu = mods.isPopupMenu();
    const bool alt = mods.isAltDown();
    if (menu && ! alt)
    {
        MenuSeam::montrer (menuTaille(), juce::PopupMenu::Options().withTargetScreenArea (
                                             juce::Rectangle<int> (1, 1).withPosition (localPointToGlobal (p).toInt())),
                           apresMenuTaille());
        return;
    }

    using Part = FrontHeaderBand::Part;
    const auto partie = FrontHeaderBand::partieSous (p, (bool) surLogo);
    // 1. The logo, while someone listens to it.
    if (partie == Part::logo)
    {
        surLogo();
        return;
    }
    // 2. The gear: the window's settings place (the controller calibration is one of its rows).
    if (partie == Part::settings)
    {
        SettingsPanel::open (*this, "facade", largeur, hauteur);
        return;
    }
    // 3. Alt + menu click on a take place: its take menu, whatever the number of takes.
    if (menu && alt)
        for (int j = 0; j < 3; ++j)
            if (FrontCanvas::contient (FrontDemoTakes::zonePrise (j), p))
            {
                const auto cible = localAreaToGlobal (FrontDemoTakes::boutonPrise (j)).toNearestInt();
                MenuSeam::montrer (demoTakes.menuPrise (j), juce::PopupMenu::Options().withTargetScreenArea (cible),
                                   demoTakes.apresMenuPrise (*this, j));
                return;
            }
    // 4. The take buttons.
    if (const int j = demoTakes.priseSous (p); j >= 0)
    {
        demoTakes.jouerPrise (j);
        return;
    }
    // 5. The tuning words.
    if (tuningSwitch.offert() && ! menu)
        for (const bool standard : { false, true })
            if (FrontCanvas::contient (tuningSwitch.zoneMot (standard), p))
            {
                tuningSwitch.basculer (standard);
                return;
            }
    // 6. The capsule: previous, next, heart, name.
    if (partie == Part::previous)
        pas (-1);
    else if (partie == Part::next)
        pas (+1);
    else if (partie == Part::heart)
        basculerAime();
    else if (partie == Part::name)
    {
        if (alt)
            presetNavigator.getNavigateur().ouvrir();
        else if (ouvrirNavigateur)
            ouvrirNavigateur();
    }
}

void FacadeTactivane::mouseDoubleClick (const juce::MouseEvent& e)
{
    macroKnobs.commencerRenommage (macroKnobs.potardSous (e.getEventRelativeTo (this).position));
}
