// The front panel's pointer: the painted hit areas and what each one calls.
#include "ui/front/FacadeTactivane.h"
#include "ui/kit/SettingsPanel.h"
#include "ui/style/TactivaneCouleurs.h"
#include "ui/kit/MenuSeam.h"

namespace
{
bool contient (juce::Rectangle<float> r, juce::Point<float> p)
{
    return r.getX() <= p.x && p.x < r.getRight() && r.getY() <= p.y && p.y < r.getBottom();
}

juce::Rectangle<float> unionNonVide (juce::Rectangle<float> a, juce::Rectangle<float> b)
{
    if (a.getWidth() <= 0.0f || a.getHeight() <= 0.0f) return b;
    if (b.getWidth() <= 0.0f || b.getHeight() <= 0.0f) return a;
    return a.getUnion (b);
}
} // namespace

void FacadeTactivane::mouseMove (const juce::MouseEvent& e)
{
    if (e.eventComponent != this)
        return;
    const auto p = e.position;
    dernierePosition = p;
    bool main = contient (boite ("pr.capsule"), p) || contient (boite ("pr.reglages").expanded (4.0f), p);
    if (surLogo)
        main = main || contient (unionNonVide (boite ("pr.icone"), boite ("pr.logo")).expanded (6.0f), p);
    main = main || demoTakes.priseSous (p) >= 0;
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

    // 1. The logo, while someone listens to it.
    if (surLogo && contient (unionNonVide (boite ("pr.icone"), boite ("pr.logo")).expanded (6.0f), p))
    {
        surLogo();
        return;
    }
    // 2. The gear: the window's settings place (the controller calibration is one of its rows).
    if (contient (boite ("pr.reglages").expanded (4.0f), p))
    {
        SettingsPanel::open (*this, "facade", largeur, hauteur);
        return;
    }
    // 3. Alt + menu click on a take place: its take menu, whatever the number of takes.
    if (menu && alt)
        for (int j = 0; j < 3; ++j)
            if (contient (FrontDemoTakes::zonePrise (j), p))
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
            if (contient (tuningSwitch.zoneMot (standard), p))
            {
                tuningSwitch.basculer (standard);
                return;
            }
    // 6. The capsule: previous, next, heart, name.
    const auto c = boite ("pr.capsule");
    if (contient (c, p))
    {
        if (contient ({ c.getX() + 58.0f, c.getY(), 26.0f, c.getHeight() }, p))
            pas (-1);
        else if (contient ({ c.getRight() - 60.0f, c.getY(), 26.0f, c.getHeight() }, p))
            pas (+1);
        else if (contient ({ c.getRight() - 34.0f, c.getY(), 34.0f, c.getHeight() }, p))
            basculerAime();
        else if (contient ({ c.getX() + 84.0f, c.getY(), c.getWidth() - 144.0f, c.getHeight() }, p))
        {
            if (alt)
                navigateur.ouvrir();
            else if (ouvrirNavigateur)
                ouvrirNavigateur();
        }
    }
}

void FacadeTactivane::mouseDoubleClick (const juce::MouseEvent& e)
{
    macroKnobs.commencerRenommage (macroKnobs.potardSous (e.getEventRelativeTo (this).position));
}
