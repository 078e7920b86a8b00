#pragma once
#include "ui/physical/PagePhysique.h"
#include "ui/physical/VoletsPage.h"
#include "ui/bricks/BoutonPlus.h"
#include "ui/bricks/Volet.h"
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

    /** The label column's width for a page W wide: 150 up to 1322, 188 from 1360, between them W - 1172. */
    static int largeurColonne (int W) noexcept;
    /** The tube row's height for a page H high: H - 584, at least 200. */
    static int hauteurTube (int H) noexcept;
    /** The tube row's reading: the nearest named material (if any), the kind, and " FLUTE" on the
        flute page except for the pan pipes ("SILVER CONCERT FLUTE", "GOLD BRASS TRUMPET"). */
    static juce::String valeurTube (bool brass, int kind, float windMaterial, float windBright);
    /** The point size of a label column's value: 13 from 15 characters on, else 15. */
    static float tailleValeur (const juce::String& value) noexcept;

    /** The row cards and the right column's two cards, as laid out. */
    juce::Rectangle<int> zoneSouffle, zoneBouche, zoneTube, zoneSourdine, zoneBruits, zoneMix, zoneCarte;

protected:
    void refreshOwnState() override;

private:
    void enteteTuile (juce::Graphics& g, juce::Rectangle<int> r, const juce::String& title, const juce::String& subtitle, bool on,
                      bool separator, float alpha) const;

    juce::Rectangle<int> colonneSouffle, colonneBouche, colonneTube, colonneSourdine, colonneBruits;
    juce::Rectangle<int> tuileAir, tuileLangue, tuileLiaison, tuileMaintenant, tuileClics;
    juce::Rectangle<int> noteCarteTube, noteTube, noteSourdine, noteClics, groupeAir, zoneTon;
    juce::Rectangle<int> noteMpe, noteVibrato, groupeNotes, groupeVibrato, groupeFiltre, groupeSortie;
};
