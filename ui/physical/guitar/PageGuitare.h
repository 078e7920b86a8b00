#pragma once
#include "ui/physical/PagePhysique.h"
#include "ui/physical/VoletsPage.h"
#include "ui/physical/guitar/VuePosition.h"
#include "ui/physical/wind/CarteChoix.h"
#include <array>

/** The GUITAR page of the PHYSICAL tab: the string-kind cards (NYLON / STEEL load the pluck,
    string and body together), the pluck and body cards, the PLUCK, STRING, HAND and BODY cells,
    the ANGLE row, WIDTH and GAIN, the TONE fold-out, six live pictures of the string, the hand,
    the body and the stereo placement, and the page frame's MPE / PLAY / OUTPUT card with the
    three MPE rows. Thread: message. */
class PageGuitare : public PagePhysique
{
public:
    explicit PageGuitare (PhysiqueEngine& engine);

    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

    GuitareUI::VuePosition vuePosition;
    /** The six framed pictures: the pull seen end-on, the string over time, its partials, the
        hand, what the body adds, and the stereo placement. */
    std::array<Vents::Vue, 6> vuesGuitare;
    juce::OwnedArray<Vents::CarteChoix> cartesCorde, cartesAttaque, cartesCaisse;
    std::array<PhysiqueBriques::Glissiere, 4> glissieres;
    Matieres::Volet voletTon;
    Matieres::BoutonPlus plusTon { "more" };
    VoletsPage volets { *this };
    std::vector<PhysiqueBriques::Cellule*> cellulesAttaque, cellulesCorde, cellulesMain, cellulesCaisse, cellulesLargeur,
        cellulesTon;

    /** The PLUCK row's reading: the pluck's name and where the point sits ("FINGER · BRIDGE SIDE"). */
    static juce::String valeurAttaque (int pluck, float position);
    /** The HAND row's reading ("OPEN STRING", "FRETTED + PALM"). */
    static juce::String valeurMain (float fret, float mute);

    /** The row cards and the right column's two cards, as laid out. */
    juce::Rectangle<int> zoneGuitare, zoneAttaque, zoneCorde, zoneMain, zoneCaisse, zoneMix, zoneCarte;

protected:
    void refreshOwnState() override;


private:
    juce::Rectangle<int> colonneGuitare, colonneAttaque, colonneCorde, colonneMain, colonneCaisse;
    juce::Rectangle<int> noteGuitare, groupeToucher, noteAngle, groupeCorde, noteMain, noteCaisse, zoneTon;
    juce::Rectangle<int> noteMpe, noteJeu, groupeNotes, groupeVibrato, groupeFiltre, groupeSortie;
    Vents::CarteChoix* carte (juce::OwnedArray<Vents::CarteChoix>& liste, const juce::String& groupe, const juce::String& nom,
                              const juce::String& sousTitre, const juce::String& aide, int radio);
};
