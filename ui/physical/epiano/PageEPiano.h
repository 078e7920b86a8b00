#pragma once
#include "engines/physical/VoixEPiano.h"
#include "ui/physical/epiano/EPianoMixFaders.h"
#include "ui/physical/keys/PageClavier.h"
#include "ui/physical/views/VueBaguette.h"
#include "ui/physical/views/VueEtouffoirEP.h"
#include "ui/physical/views/VueMeca.h"
#include "ui/physical/views/VueMicro.h"
#include "ui/physical/views/VueTremolo.h"
#include "ui/physical/views/VueVelocite.h"
#include "ui/physical/views/VueObjet.h"
#include "ui/physical/views/VueRelache.h"
#include "ui/physical/views/VueTon.h"
#include <array>

/** The E.PIANO page: the hammer, damper, tine, pickup, amp and mix sections of knob cells (with
    their cards), the two kinds TINE and REED with their own saved voicing, the bar colour and
    bell type buttons, the four MIX faders, the tremolo's tempo SYNC, the MPE / PLAY / OUTPUT
    section of the page frame and the key strip. Thread: message. */
class PageEPiano : public PageClavier
{
public:
    explicit PageEPiano (PhysiqueEngine& engine);

    /** Switches the kind (false TINE, true REED) with the saved-voicing swap. */
    void voix (bool reed);

    /** The cutoff that PRESSURE › BRIGHT leaves without pressure: "open", "11.3118 kHz", "448 Hz". */
    static juce::String texteOuverture (float pressBright);

    /** The layout width and the height of one row of sections for a page of this size. */
    static int largeurMise (int largeurPage) noexcept { return juce::jmax (largeurPage, 1156); }
    static int hauteurRangee (int hauteurPage) noexcept { return juce::jmax ((hauteurPage - 94) / 2, 300); }

    void syncFromParams() override;
    void majPages() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr int nombreBoutons = 5;
    juce::TextButton kindTine { "TINE" }, kindReed { "REED" };
    std::array<juce::TextButton, nombreBoutons> couleursBarre, typesCloche;
    /** The MIX card's faders and stereo legend. */
    EPianoMixFaders mixFaders { moteur };
    juce::TextButton sync { "SYNC" }, versMeca;
    Groupe *marteau = nullptr, *lame = nullptr, *micro = nullptr, *etouffoir = nullptr, *tremolo = nullptr, *mix = nullptr;
    PhysiqueBriques::Cellule *rateLibre = nullptr, *celluleDivision = nullptr, *bark = nullptr;
    PhysiqueBriques::Glissiere rangeeBark, rangeeBright, rangeeStrike;
    /** The seven sections: hammer, damper, tine, pickup, amp, mix, play. */
    std::array<juce::Rectangle<int>, 7> sections;
    PhysiqueUI::VueBaguette vueBaguette;
    PhysiqueUI::VueEtouffoirEP vueEtouffoir;
    PhysiqueUI::VueRelache vueRelache;
    PhysiqueUI::VueObjet vueLame;
    PhysiqueUI::VueTon vueTon;
    PhysiqueUI::VueVelocite vueVelocite;
    PhysiqueUI::VueMeca vueMeca;
    PhysiqueUI::VueMicro vueMicro;
    PhysiqueUI::VueTremolo vueTremolo;

protected:
    void refreshOwnState() override;

private:
    void construireRangeeBark();
    void majVisibilites();
    VoixEPiano voixSauvees;
    void peindreFleches (juce::Graphics& g, float a);
    juce::Rectangle<int> zoneCaptionLame, zoneCaptionBoutons, zoneListe;
};
