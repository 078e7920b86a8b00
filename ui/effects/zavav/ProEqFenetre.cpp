#include "ui/effects/zavav/ProEqFenetre.h"
#include "ui/effects/zavav/ProEqPanneau.h"
#include "ui/style/Palette.h"

namespace ProEqUI
{
Fenetre::Fenetre (int numeroSlot)
    : juce::DocumentWindow ("Zav AV - FX " + juce::String (numeroSlot), SynthUI::PAGE, juce::DocumentWindow::closeButton)
{
    setUsingNativeTitleBar (true);
}

void Fenetre::closeButtonPressed()
{
    delete this;
}

Panneau* Fenetre::panneau() const
{
    return dynamic_cast<Panneau*> (getContentComponent());
}

LienFenetre::~LienFenetre()
{
    delete ouverte.getComponent();
}

Fenetre& LienFenetre::ouvrir (ProEq::Parametres& parametres, int slotIndex, std::function<void()> surChangement)
{
    if (auto* deja = ouverte.getComponent())
    {
        deja->toFront (true);
        return *deja;
    }
    auto* fenetre = new Fenetre (slotIndex + 1);
    fenetre->setContentOwned (new Panneau (parametres, std::move (surChangement)), true);
    fenetre->setResizable (true, false);
    fenetre->setResizeLimits (760, 460, 2400, 1600);
    fenetre->centreWithSize (fenetre->getWidth(), fenetre->getHeight());
    fenetre->setAlwaysOnTop (true);
    fenetre->setVisible (true);
    ouverte = fenetre;
    return *fenetre;
}
} // namespace ProEqUI
