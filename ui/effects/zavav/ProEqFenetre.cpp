/*
 * Opens, finds and destroys the floating window of one slot. The window deletes itself when
 * closed, which clears the link's weak pointer, so the next ouvrir builds a new one.
 */
#include "ui/effects/zavav/ProEqFenetre.h"
#include "ui/effects/zavav/ProEqPanneau.h"
#include "ui/style/Palette.h"

namespace ProEqUI
{
Fenetre::Fenetre (int slotNumber)
    : juce::DocumentWindow ("Zav AV - FX " + juce::String (slotNumber), SynthUI::PAGE, juce::DocumentWindow::closeButton)
{
    setUsingNativeTitleBar (true);
}

void Fenetre::closeButtonPressed()
{
    // Requires a window made with new; nothing may touch it afterwards.
    delete this;
}

Panneau* Fenetre::panneau() const
{
    return dynamic_cast<Panneau*> (getContentComponent());
}

WindowLink::~WindowLink()
{
    delete openWindow.getComponent();
}

Fenetre& WindowLink::ouvrir (ProEq::Parametres& parametres, int slotIndex, std::function<void()> surChangement)
{
    if (auto* already = openWindow.getComponent())
    {
        // The open window keeps its panel, and the arguments of this call go unused.
        already->toFront (true);
        return *already;
    }
    auto* window = new Fenetre (slotIndex + 1);
    window->setContentOwned (new Panneau (parametres, std::move (surChangement)), true);
    window->setResizable (true, false);
    window->setResizeLimits (760, 460, 2400, 1600);
    window->centreWithSize (window->getWidth(), window->getHeight());
    window->setAlwaysOnTop (true);
    window->setVisible (true);
    openWindow = window;
    return *window;
}
} // namespace ProEqUI
