#pragma once
#include "ui/physical/keys/PageClavier.h"
#include "ui/physical/views/VueCordes.h"
#include "ui/physical/views/VueEtouffoir.h"
#include "ui/physical/views/VueMarteau.h"
#include "ui/physical/views/VueSortiePiano.h"
#include "ui/physical/views/VueTable.h"
#include "ui/physical/views/VueTon.h"
#include <array>

/** The PIANO page: the hammer, damper, strings and soundboard groups of knob cells, the string
    count 1 / 2 / 3, the CLASSIC and CONCERT models, the GRAND and UPRIGHT boards, the MIX / TONE
    card, the MPE / PLAY / OUTPUT group of the page frame and the EDIT key strip (its knob is the
    key's tuning). Thread: message. */
class PagePianoAc : public PageClavier
{
public:
    explicit PagePianoAc (PhysiqueEngine& engine);

    /** The string-count button lit by a `pianoStrings` value: 1..3, half to even (2.5 is 2). */
    static int cordes (float pianoStrings) noexcept;

    void majPages() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    /** The layout width and the height of one row of cards for a page of this size. */
    static int largeurMise (int largeurPage) noexcept { return juce::jmax (largeurPage, 992); }
    static int hauteurRangee (int hauteurPage) noexcept { return juce::jmax ((hauteurPage - 94) / 2, 300); }

    std::array<juce::TextButton, 3> boutonsCordes;
    juce::TextButton classique { "CLASSIC" }, concert { "CONCERT" }, queue { "GRAND" }, droit { "UPRIGHT" };
    Groupe *marteau = nullptr, *etouffoir = nullptr, *cordesGroupe = nullptr, *table = nullptr, *mix = nullptr;
    PhysiqueBriques::Cellule* unisson = nullptr;
    PhysiqueBriques::Glissiere rangeeSwell, rangeeBright, rangeeStrike;
    PhysiqueUI::VueMarteau vueMarteau;
    PhysiqueUI::VueEtouffoir vueEtouffoir;
    PhysiqueUI::VueCordes vueCordes;
    PhysiqueUI::VueTable vueTable;
    PhysiqueUI::VueSortiePiano vueSortie;
    PhysiqueUI::VueTon vueTon;
    /** The six cards: hammer, damper, strings, soundboard, mix, play. */
    std::array<juce::Rectangle<int>, 6> cartes;
    juce::Rectangle<int> zoneCordes, zoneTable, legendeCordes, legendeTable;

protected:
    void refreshOwnState() override;

private:
    void choix (juce::TextButton& b, int radio, int paramIndex, float valeur, const juce::String& nom,
                const juce::String& aide);
};
