#pragma once
#include "engines/physical/EditionParTouche.h"
#include "engines/physical/VoixEPiano.h"
#include "ui/physical/PagePhysique.h"
#include "ui/physical/keys/BandeTouches.h"
#include <array>

/** The E.PIANO page: the hammer, tine, damper, pickup, tremolo and mix groups of knob cells (each
    group with its cards), the two kinds TINE and REED with their own saved voicing, the MPE /
    PLAY / OUTPUT group of the page frame, and the key strip: while a key is chosen, every knob
    that has a per-key column edits that key's offset in the engine's per-key table instead of the
    whole parameter, and shows the whole value plus the key's offset. Thread: message. */
class PageEPiano : public PagePhysique
{
public:
    explicit PageEPiano (PhysiqueEngine& engine);
    ~PageEPiano() override;

    /** Switches the kind (false TINE, true REED) with the saved-voicing swap. */
    void voix (bool reed);
    /** Chooses key `note` from outside (outside 21..108: none). */
    void choisirNote (int note);
    /** The own-value markers of the cells for the chosen key. */
    void majPropres();

    void syncFromParams() override;
    void majPages() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    /** A group of cards: its tabs, each tab's cells, and the card shown. */
    struct Groupe
    {
        juce::String titre;
        std::vector<std::unique_ptr<PhysiqueBriques::OngletCarte>> onglets;
        std::vector<std::vector<PhysiqueBriques::Cellule*>> cartes;
        int courante = 0;
        juce::Rectangle<int> zone;
    };

    EditionParTouche edition;
    PhysiqueBriques::BandeTouches bande;
    juce::TextButton kindTine { "TINE" }, kindReed { "REED" };
    std::array<Groupe, 6> groupes;
    std::vector<PhysiqueBriques::Cellule*> cellulesPresse;
    PhysiqueBriques::Glissiere rangeeBright, rangeeStrike;
    std::function<void (int)> onNote;
    std::function<void()> onPropres;

protected:
    void majEtatPropre() override;

private:
    void ajouterCarte (Groupe& g, const juce::String& nom, std::vector<PhysiqueBriques::Cellule*> cellules);
    VoixEPiano voixSauvees;
    juce::Rectangle<int> zoneJeu;
    int idGroupe = 4410;
};
