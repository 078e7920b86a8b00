#pragma once
#include <array>
#include "ui/physical/VoletsPage.h"
#include "ui/bricks/Selecteur.h"
#include "ui/physical/objects/CellulesObjets.h"

/** What plays the objects on the OBJECTS page: the STRIKE, BOW and RUB · BLOW thirds of the
    excitation tile (the noise FILTER among them) and their three fold-out panels (STRIKE · PICKUP,
    BOW · MORE, RUB · BLOW · ENVELOPE). Not a component: its controls are children of the page's
    content, which places them with `placer`. Thread: message. */
class ExcitationObjets
{
public:
    ExcitationObjets (PhysiqueEngine& engine, juce::Component& parent, CellulesObjets& cellules, VoletsPage& volets);

    /** Lays the three thirds out in the excitation tile `tuile` right of its label strip `marge`
        wide (cells 94 high). */
    void placer (juce::Rectangle<int> tuile, int marge);
    /** The FILTER button from the parameters; writes nothing. */
    void syncFromParams();
    /** Greying, the STRIKE · PICKUP mark and dimming; `allume` is the engine's own switch. */
    void majEtat (bool allume);
    /** The three thirds' headers (a dot lit while that excitation sounds, its title, its note). */
    void peindre (juce::Graphics& g, float alpha) const;

    /** Whether a parameter of these sections changes what majEtat shows. */
    static bool isTrigger (int paramIndex) noexcept;

    PhysiqueEngine& engine;
    CellulesObjets::Groupe cellulesFrappe, cellulesMicro, cellulesArchet, cellulesArchetPlus, cellulesBruit,
        cellulesEnveloppe;
    PhysiqueBriques::Selecteur filtreBruit;
    Matieres::Volet voletFrappe, voletArchet, voletBruit;
    Matieres::BoutonPlus plusFrappe { "more" }, plusArchet { "more" }, plusBruit { "more" };
    std::array<juce::Rectangle<int>, 3> tiers;
    /** The label strip left of the thirds. */
    juce::Rectangle<int> marge;

    /** Sets a fold-out panel's title (UTF-8), its size (largeur x 128) and its explanatory text,
        drawn right of its cells from x. */
    static void texte (Matieres::Volet& volet, const char* titre, int largeur, int x, const juce::String& texte);

private:
    /** The label's thumbnail: the bow, no strike, or the mallet by its hardness. */
    int vignette() const;
};
