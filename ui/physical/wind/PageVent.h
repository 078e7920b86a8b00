#pragma once
#include "ui/physical/PagePhysique.h"
#include "ui/physical/TitresSections.h"
#include "ui/physical/VoletsPage.h"
#include "ui/physical/bricks/BoutonPlus.h"
#include "ui/physical/bricks/Volet.h"
#include "ui/physical/wind/CarteChoix.h"
#include "ui/physical/wind/CarteTube.h"
#include <array>

/** The model page of the flute (brass false) and of the brass (brass true) in the PHYSICAL tab:
    the breath, tongue, slur, tube, noise and mix cells, the eight slider rows (the last only on
    the brass), the five kind cards, on the brass the five mute cards and NEXT NOTE, the FINE
    TUNING and TONE fold-out panels, and the shared MPE / PLAY / OUTPUT cards of the page frame.
    Every control writes one engine parameter; the page keeps no copy of a value.
    Thread: message. */
class PageVent : public PagePhysique
{
public:
    PageVent (PhysiqueEngine& engine, bool brass);

    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;


    const bool brass;
    /** What the tube is made of: HIGHS across, BRIGHT up, with the named materials. */
    Vents::CarteTube carteTube { brass };
    /** The six live pictures: breath, mouthpiece, lips or jet on the tube, partials, noise, stereo. */
    std::array<Vents::Vue, 6> vuesVent;
    std::array<PhysiqueBriques::Glissiere, 8> glissieres;
    juce::OwnedArray<Vents::CarteChoix> cartesSorte, cartesSourdine;
    juce::TextButton boutonNoteSuivante { "NEXT NOTE" };
    Matieres::Volet voletAccord, voletTon;
    Matieres::BoutonPlus plusAccord { "more" }, plusTon { "more" };
    VoletsPage volets { *this };

    std::vector<PhysiqueBriques::Cellule*> cellulesSouffle, cellulesLangue, cellulesLiaison, cellulesTube, cellulesAccord,
        cellulesBruit, cellulesClic, cellulesMix, cellulesTon;
    PhysiqueBriques::Cellule* couleur = nullptr;
    PhysiqueBriques::Cellule* clics = nullptr;

protected:
    void majEtatPropre() override;

private:
    juce::Rectangle<int> zoneCarte;
    TitresSections titresSections;
};
