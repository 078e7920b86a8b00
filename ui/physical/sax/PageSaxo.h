#pragma once
#include "ui/physical/PagePhysique.h"
#include "ui/physical/views/VueAnche.h"
#include "ui/physical/views/VueBruitsSaxo.h"
#include "ui/physical/views/VueSaxo.h"
#include "ui/physical/views/VueSortie.h"
#include "ui/physical/views/VueSouffle.h"
#include "ui/physical/views/VueTon.h"
#include <array>

/** The SAX page of the PHYSICAL tab, a 3 x 2 grid of cards: BREATH over NOISES, REED over BORE,
    and on the right MIX / TONE over the page frame's MPE / PLAY / OUTPUT card with the three
    pressure and slide rows. Each left and middle card has its live picture (the breath envelope,
    the throat, the reed's flow, the saxophone with its partials); arrows show the sound's way
    from the breath through the reed and the bore to the output. The growl RATE, the breath-noise
    COLOR and the sax filter's RESO show "no effect" while they have nothing to act on.
    The layout is that of a page at least 992 wide and 656 high; a smaller page is laid out at
    that size. Thread: message. */
class PageSaxo : public PagePhysique
{
public:
    explicit PageSaxo (PhysiqueEngine& engine);

    void resized() override;
    void paint (juce::Graphics&) override;
    void majPages() override;

    PhysiqueUI::VueSouffle vueSouffle;
    PhysiqueUI::VueBruitsSaxo vueBruits;
    PhysiqueUI::VueAnche vueAnche;
    PhysiqueUI::VueSaxo vueSaxo;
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

    /** The MPE note's area (repainted after every edit: it quotes LEVEL and BITE). */
    juce::Rectangle<int> zoneMpe;
    /** The box of the PLAY sub-page's sentence. */
    juce::Rectangle<int> zonePhrase;
    /** The half width W and the card height H of the layout. */
    int largeur = 992, hauteurCarte = 300;

    /** The PLAY sub-page's sentence for MONO and LEGATO. */
    static const char* phraseJeu (bool mono, bool legato) noexcept;

protected:
    void refreshOwnState() override;
    void surChangement (int paramIndex) override;

private:
    juce::Rectangle<int> legendeAnche, legendePerce;
    /** A group caption and the sub-page of the lower right card it belongs to (-1: always). */
    struct Legende
    {
        juce::String titre;
        juce::Rectangle<int> zone;
        int souspage;
    };
    std::vector<Legende> legendes;
};
