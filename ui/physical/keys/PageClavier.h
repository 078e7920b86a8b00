#pragma once
#include "engines/physical/EditionParTouche.h"
#include "ui/physical/PagePhysique.h"
#include "ui/physical/keys/BandeTouches.h"
#include <vector>

/** What the two keyboard pages (E.PIANO and PIANO) share over the page frame: groups of knob
    cells with their cards, the key strip, and key-by-key editing: while a key is chosen, every
    cell whose parameter has a per-key column shows the whole value plus the key's offset and
    writes the key's offset instead of the whole parameter; a cell with its own value for the
    key draws it in the accent colour. Thread: message. */
class PageClavier : public PagePhysique
{
public:
    /** A group of cards: its tabs (none for a single card), each card's cells, the card shown. */
    struct Groupe
    {
        juce::String titre;
        std::vector<std::unique_ptr<PhysiqueBriques::OngletCarte>> onglets;
        std::vector<std::vector<PhysiqueBriques::Cellule*>> cartes;
        int courante = 0;
        juce::Rectangle<int> zone;
    };

    PageClavier (PhysiqueEngine& engine, Regles regles, bool ePiano, const juce::String& instrument);

    /** Chooses key `note` from outside (outside 21..108: none). */
    void choisirNote (int note);
    /** The own-value markers of the cells for the chosen key, then onPropres. */
    void majPropres();

    void syncFromParams() override;
    void majPages() override;

    EditionParTouche edition;
    PhysiqueBriques::BandeTouches bande;
    std::vector<std::unique_ptr<Groupe>> groupes;
    std::function<void (int)> onNote;
    std::function<void()> onPropres;

    static constexpr int largeurCellule = 72, hauteurCellule = 94, hauteurBande = 34, enTeteGroupe = 26, ecart = 8;

protected:
    /** A new group, and a card of it (`nom` empty: the group's only card, without a tab). */
    Groupe& groupe (const juce::String& titre);
    void ajouterCarte (Groupe& g, const juce::String& nom, std::vector<PhysiqueBriques::Cellule*> cellules);
    /** Installs the key hooks and the strip; the page calls it once all its cells exist. */
    void brancherTouches();
    /** Places a group in `zone`: its tabs in the header, its cells in rows as wide as the zone. */
    void placerGroupe (Groupe& g, juce::Rectangle<int> zone);
    /** Places the MPE / PLAY / OUTPUT group of the frame in `zone` with the page's MPE rows. */
    void placerJeu (juce::Rectangle<int> zone, const std::vector<juce::Component*>& rangeesMpe);
    /** Paints the captions of the groups and of the play group. */
    void peindreGroupes (juce::Graphics& g);
    static void styleBouton (juce::TextButton& b);

    juce::Rectangle<int> zoneJeu;
};
