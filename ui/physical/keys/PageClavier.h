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
    };

    PageClavier (PhysiqueEngine& engine, Regles regles, bool ePiano, const juce::String& instrument);

    /** Chooses key `note` from outside (outside 21..108: none). */
    void choisirNote (int note);
    /** The own-value markers of the cells for the chosen key, then onPropres. */
    void majPropres();

    void syncFromParams() override;
    void majPages() override;

    EditionParTouche edition;
    PhysiqueBriques::BandeTouches keyStrip;
    std::vector<std::unique_ptr<Groupe>> groupes;
    std::function<void (int)> onNote;
    std::function<void()> onPropres;


protected:
    /** A new group, and a card of it (`nom` empty: the group's only card, without a tab). */
    Groupe& groupe (const juce::String& titre);
    void addCard (Groupe& g, const juce::String& nom, std::vector<PhysiqueBriques::Cellule*> cellules);
    /** Installs the key hooks and the strip; the page calls it once all its cells exist. */
    void bindKeys();
    /** Places the MPE / PLAY / OUTPUT section of the frame in its card `section` (280 wide, one
        row tall) with the page's MPE rows, and records zoneMpe. */
    void placePlay (juce::Rectangle<int> section, const std::vector<juce::Component*>& rangeesMpe);
    /** Paints the texts of the card shown in that section: on MPE `sansMpe`, the strike point
        without MPE and STRIKE, then the right-click line; on PLAY the NOTES and VIBRATO captions
        and the play mode (`polyphonie` when not MONO, `lie` with MONO and LEGATO); on OUTPUT the
        FILTER and OUTPUT captions. */
    void paintPlay (juce::Graphics& g, const juce::String& sansMpe, const juce::String& polyphonie, const juce::String& lie,
                     float frappe, float strike);
    static void styleButton (juce::TextButton& b);
    /** A filled arrowhead whose tip is `pointe`, 7 px long and 9 px wide, pointing right or down. */
    static void arrowTip (juce::Graphics& g, juce::Point<float> pointe, bool versLeBas);
    /** Adds an illustrated view: named, letting clicks through, repainted and dimmed with the page. */
    void addView (juce::Component& vue, const char* nom, bool visible);

    juce::Rectangle<int> zoneJeu, playTextArea;

public:
    /** The text area of the MPE card, under its rows. */
    juce::Rectangle<int> zoneMpe;
};
