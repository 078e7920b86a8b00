#pragma once
#include "ui/physical/PagePhysique.h"
#include "ui/physical/views/VueSortie.h"
#include "ui/physical/views/VueTon.h"
#include <array>

/** The SAX page of the PHYSICAL tab, a 3 x 2 grid of cards: BREATH over NOISES, REED over BORE,
    and on the right MIX / TONE over the page frame's MPE / PLAY / OUTPUT card with the three
    pressure and slide rows. The growl RATE, the breath-noise COLOR and the sax filter's RESO
    show "no effect" while they have nothing to act on. Thread: message. */
class PageSaxo : public PagePhysique
{
public:
    explicit PageSaxo (PhysiqueEngine& engine);

    void resized() override;
    void paint (juce::Graphics&) override;
    void majPages() override;

    PhysiqueUI::VueSortie vueSortie;
    PhysiqueUI::VueTon vueTon;
    PhysiqueBriques::OngletCarte ongletMix { "MIX" }, ongletTon { "TONE" };
    int carteMix = 0;
    std::array<PhysiqueBriques::Glissiere, 3> glissieres;
    std::vector<PhysiqueBriques::Cellule*> cellulesSouffle, cellulesBruitSouffle, cellulesAnche, cellulesBruits, cellulesPerce,
        cellulesMix, cellulesTon;
    PhysiqueBriques::Cellule* vitesseGrowl = nullptr;
    PhysiqueBriques::Cellule* couleur = nullptr;
    PhysiqueBriques::Cellule* resoSaxo = nullptr;

protected:
    void majEtatPropre() override;

private:
    std::vector<std::pair<juce::String, juce::Rectangle<int>>> cartes;
};
