/*
 * Turns pointer positions on the front panel's design canvas into a cursor, a tooltip and actions
 * on the panel. hover() stores the point that tooltip() later tests, while clickAt() works from
 * its own argument. A click runs down a fixed list of targets and the first match returns, so the
 * order of the tests decides who wins. The size menu and its action are separate functions so that
 * a menu can be shown with the callback that goes with it.
 */
#include "ui/front/FrontPointer.h"
#include "ui/front/FacadeTactivane.h"
#include "ui/front/FrontCanvas.h"
#include "ui/kit/MenuSeam.h"
#include "ui/kit/RegleTactivane.h"
#include "ui/kit/SettingsPanel.h"
#include "ui/kit/TailleFenetre.h"

void FrontPointer::hover (juce::Point<float> p)
{
    lastPosition = p;
    // surLogo is tested for being set, not called: the logo counts as clickable while a listener
    // is installed.
    const bool main = FrontHeaderBand::showsHand (p, (bool) panel.surLogo) || panel.getDemoTakes().takeAt (p) >= 0;
    panel.setMouseCursor (main ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
}

// The negative trim lengthens the ruler's box by 8 units downwards, so its labels give the ruler's
// help too. Elsewhere the header band chooses the text.
juce::String FrontPointer::tooltip() const
{
    // The ruler and its labels under it.
    if (FrontCanvas::boite ("pr.regle").withTrimmedBottom (-8.0f).contains (lastPosition))
        return RegleTactivane::aide();
    return FrontHeaderBand::tooltip (lastPosition, (bool) panel.surLogo);
}

void FrontPointer::clickAt (juce::Point<float> p, juce::ModifierKeys mods)
{
    const bool menu = mods.isPopupMenu();
    const bool alt = mods.isAltDown();
    // Comes before any hit test, so a menu click without Alt opens the size menu wherever it
    // falls, even on the logo or a take. From here on, menu implies Alt.
    if (menu && ! alt)
    {
        // A target of one pixel at the click's screen position makes the menu open at the pointer.
        MenuSeam::montrer (sizeMenu(), juce::PopupMenu::Options().withTargetScreenArea (
                                             juce::Rectangle<int> (1, 1).withPosition (panel.localPointToGlobal (p).toInt())),
                           sizeMenuAction());
        return;
    }

    using Part = FrontHeaderBand::Part;
    const auto part = FrontHeaderBand::partAt (p, (bool) panel.surLogo);
    // 1. The logo, while someone listens to it.
    if (part == Part::logo)
    {
        panel.surLogo();
        return;
    }
    // 2. The gear: the window's settings place (the controller calibration is one of its rows).
    if (part == Part::settings)
    {
        SettingsPanel::open (panel, "facade", panel.largeur, panel.hauteur);
        return;
    }
    // 3. Alt + menu click on a take place: its take menu, whatever the number of takes.
    auto& demoTakes = panel.getDemoTakes();
    // Alt + menu outside the three take places does not stop here; it goes on to the tests below.
    if (menu && alt)
        for (int j = 0; j < 3; ++j)
            if (FrontCanvas::contains (FrontDemoTakes::takeZone (j), p))
            {
                const auto cible = panel.localAreaToGlobal (FrontDemoTakes::takeButton (j)).toNearestInt();
                MenuSeam::montrer (demoTakes.menuPrise (j), juce::PopupMenu::Options().withTargetScreenArea (cible),
                                   demoTakes.takeMenuAction (panel, j));
                return;
            }
    // 4. The take buttons.
    if (const int j = demoTakes.takeAt (p); j >= 0)
    {
        demoTakes.playTake (j);
        return;
    }
    // 5. The tuning words.
    auto& tuningSwitch = panel.getTuningSwitch();
    if (tuningSwitch.isOffered() && ! menu)
        for (const bool standard : { false, true })
            if (FrontCanvas::contains (tuningSwitch.wordZone (standard), p))
            {
                tuningSwitch.basculer (standard);
                return;
            }
    // 6. The capsule: previous, next, heart, name.
    if (part == Part::previous)
        panel.pas (-1);
    else if (part == Part::next)
        panel.pas (+1);
    else if (part == Part::heart)
        panel.basculerAime();
    else if (part == Part::name)
    {
        // Alt opens the navigator embedded in the panel. A plain click goes to the panel's
        // openNavigator callback and does nothing when none is set.
        if (alt)
            panel.getPresetNavigator().open();
        else if (panel.openNavigator)
            panel.openNavigator();
    }
}

juce::PopupMenu FrontPointer::sizeMenu() const
{
    juce::PopupMenu m;
    m.addSectionHeader ("Window size");
    const auto scales = TailleFenetre::numberedMenu ("facade", panel.largeur, panel.hauteur, &panel);
    // Items are copied whole, ids included, because sizeMenuAction() hands the chosen id back to
    // TailleFenetre.
    for (juce::PopupMenu::MenuItemIterator it (scales); it.next();)
        m.addItem (it.getItem());
    return m;
}

std::function<void (int)> FrontPointer::sizeMenuAction()
{
    // Captures nothing, so the callback stays valid even if the menu closes after this pointer is
    // gone.
    return [] (int id) { TailleFenetre::chooseNumbered ("facade", id); };
}
