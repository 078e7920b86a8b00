/*
 * Builds the strike, bow and noise controls as children of the page's content, keeps them in
 * groups, and hands the less used groups to fold-out panels. The constructor fills the groups in a
 * fixed order that later code indexes by position. placer stores the label strip and the three
 * thirds, and peindre reads them back, so the headers appear once a layout has run. majEtat and
 * syncFromParams go from the engine's parameters to the controls.
 */
#include "ui/physical/objects/ExcitationObjets.h"
#include "ui/physical/objects/PageObjets.h"
#include "engines/physical/PhysiqueEngine.h"
#include "instrument/operations/ObjectNames.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/physical/objects/Etiquette.h"
#include "ui/physical/objects/ObjetUI.h"
#include "ui/style/Palette.h"

using namespace PhysIdx;
using PhysiqueBriques::Cellule;

namespace
{
// One third's header. titre is UTF-8, so it must go through CharPointer_UTF8 before it is drawn,
// and niveau is the level parameter that fills the dot.
struct Entete
{
    const char* titre;
    const char* note;
    int niveau;
};
// The index is shared: entry k here goes with tiers[k] and with the k-th "more" button in placer,
// so the three must stay in the same order.
const Entete entetes[3] = { { "STRIKE", "mallet, hammer, palm", malletLevel },
                            { "BOW", "plays A while held", bowLevel },
                            { "RUB \xc2\xb7 BLOW", "noise on the objects", noiseLevel } };
} // namespace

ExcitationObjets::ExcitationObjets (PhysiqueEngine& e, juce::Component& parent, CellulesObjets& c, VoletsPage& volets)
    : engine (e),
      filtreBruit (e, "FILTER", noiseMode, { "LP", "BP", "HP" },
                   { "Lowpass: COLOR sets how high the noise goes (the classic noise)",
                     "Bandpass: only a band of noise around COLOR, a whistle or a hiss",
                     "Highpass: COLOR sets how low the noise goes, an airy hiss" },
                   nullptr)
{
    c.cellules (parent, cellulesFrappe, {
        CellulesObjets::fromRow (malletLevel),
        { "HARDNESS", malletStiff, -1.0, "What strikes: felt, yarn, rubber or wood (soft to hard)" },
        { "CLICK", malletNoise, -1.0, "The noise of the impact" },
        { "VEL", malletVel, -1.0, "How much velocity hardens the mallet" },
    });
    c.cellules (parent, cellulesMicro, {
        { "BARK", pickupBark, -1.0, "The electric piano pickup: round when soft, it barks when you play hard (0 = no pickup)" },
        { "VOICING", pickupVoicing, -1.0, "Where the pickup sits: centred = bell-like, off-centre = more growl (even harmonics)" },
    });
    c.cellules (parent, cellulesArchet, {
        CellulesObjets::fromRow (bowLevel),
        CellulesObjets::fromRow (bowForce),
        CellulesObjets::fromRow (bowSpeed),
        CellulesObjets::fromRow (bowGrain),
    });
    c.cellules (parent, cellulesArchetPlus, {
        CellulesObjets::fromRow (bowPress),
        CellulesObjets::fromRow (bowAttack),
        CellulesObjets::fromRow (bowRelease),
        CellulesObjets::fromRow (bowAccent),
    });
    c.cellules (parent, cellulesBruit, {
        CellulesObjets::fromRow (noiseLevel),
        { "COLOR", noiseColor, -1.0, nullptr },
        CellulesObjets::fromRow (noiseSustain),
    });
    // Index 1 is HARDNESS, the second entry of the list above. Reordering that list would put the
    // mallet's name on another knob.
    cellulesFrappe[1]->valueFormatter = [] (float v) { return ObjectNames::mallet (v); };
    filtreBruit.setName ("filtreBruit");
    parent.addAndMakeVisible (filtreBruit);
    c.cellules (parent, cellulesEnveloppe, {
        CellulesObjets::fromRow (noiseAttack),
        CellulesObjets::fromRow (noiseDecay),
        CellulesObjets::fromRow (noiseRelease),
    });

    // The button's label makes both its component name and its "aide" key, so LP becomes
    // phys_noisefilter_lp. Changing a label changes the key too.
    for (auto* b : filtreBruit.buttons)
    {
        const auto aide = "phys_noisefilter_" + b->getButtonText().toLowerCase();
        b->setName (aide);
        b->getProperties().set ("aide", aide);
    }

    volets.build (voletFrappe, plusFrappe, "The electric piano pickup (Rhodes)", cellulesMicro);
    texte (voletFrappe, "STRIKE \xc2\xb7 PICKUP", 312, 152,
           "BARK: the pickup of an electric piano, round when soft, it barks when you play hard. 0 = no pickup.");
    volets.build (voletArchet, plusArchet, "Bow: pressure, attack, release, accent", cellulesArchetPlus);
    texte (voletArchet, "BOW \xc2\xb7 MORE", 430, 280, "STROKE and CHANGE are in PLAY, with glide and vibrato.");
    volets.build (voletBruit, plusBruit, "The noise envelope: attack, decay, release", cellulesEnveloppe);
    texte (voletBruit, "RUB \xc2\xb7 BLOW \xc2\xb7 ENVELOPE", 366, 216,
           "The noise envelope while the key is held. SUSTAIN is on the strip.");
    plusFrappe.setName ("plusFrappe");
    plusArchet.setName ("plusArchet");
    plusBruit.setName ("plusBruit");
}

void ExcitationObjets::texte (Matieres::Volet& volet, const char* titre, int largeur, int x, const juce::String& t)
{
    volet.titre = juce::String (juce::CharPointer_UTF8 (titre));
    volet.setSize (largeur, 128);
    // The callback is stored in the panel it refers to, so the reference lasts as long as the
    // callback. The text takes what is left right of x: for STRIKE, 312 - 152 - 12 = 148 px. The
    // size is read at paint time.
    volet.contenu = [&volet, x, t] (juce::Graphics& g) {
        g.setColour (SynthUI::TEXT_LO);
        g.setFont (PhysiqueUI::police (10.0f, false));
        g.drawFittedText (t, x, 30, volet.getWidth() - x - 12, volet.getHeight() - 40, juce::Justification::topLeft, 5, 1.0f);
    };
}

bool ExcitationObjets::isTrigger (int i) noexcept
{
    // The three levels light the header dots and steer the label's thumbnail; pickupBark greys
    // VOICING and marks the STRIKE "more" button.
    return i == malletLevel || i == noiseLevel || i == bowLevel || i == pickupBark;
}

void ExcitationObjets::placer (juce::Rectangle<int> tuile, int largeurMarge)
{
    // removeFromLeft also shrinks tuile, which is a copy, so the widths below count only what
    // remains right of the label.
    marge = tuile.removeFromLeft (largeurMarge);
    const int t = tuile.getWidth() / 3;
    // Four cells share a third, less 8 px at each side, and stop growing at 64 px. A 720 px
    // remainder gives thirds of 240 and cells of 56; at 900 the 71 px available is cut to 64.
    const int cw = std::min ((t - 16) / 4, 64);
    const CellulesObjets::Groupe* groupes[2] = { &cellulesFrappe, &cellulesArchet };
    Matieres::BoutonPlus* plus[3] = { &plusFrappe, &plusArchet, &plusBruit };
    for (int k = 0; k < 3; ++k)
    {
        tiers[(size_t) k] = { tuile.getX() + k * t, tuile.getY(), t, tuile.getHeight() };
        const auto& tier = tiers[(size_t) k];
        const int y = tier.getY() + 22;
        int x = tier.getX() + 8;
        if (k < 2)
            for (auto* c : *groupes[k])
            {
                c->setBounds (x, y, cw, 94);
                x += cw;
            }
        else
        {
            // The filter selector is no cell and is not in cellulesBruit, so the order is spelled
            // out here to slip it between COLOR and SUSTAIN. That makes four controls, which is
            // why cw divides by four.
            juce::Component* ordre[4] = { cellulesBruit[0], cellulesBruit[1], &filtreBruit, cellulesBruit[2] };
            for (auto* c : ordre)
            {
                c->setBounds (x, y, cw, c == &filtreBruit ? 77 : 94);
                x += cw;
            }
        }
        // The button starts 34 px from the third's right edge. The header note in peindre ends at
        // 40 px, which leaves a gap of 6.
        plus[k]->setBounds (tier.getRight() - 34, tier.getY() + 6, 24, 16);
    }
}

void ExcitationObjets::syncFromParams() { filtreBruit.montrer (engine.params.get (noiseMode)); }

void ExcitationObjets::majEtat (bool allume)
{
    const auto& p = engine.params;
    // Type 5 is the closed pipe. The bow plays object A, so its two groups of cells are greyed
    // while A is a pipe.
    const bool tube = PhysiqueUI::nearest (p.get (aType)) == 5;
    for (auto* g : { &cellulesArchet, &cellulesArchetPlus })
        for (auto* c : *g)
            ObjetUI::actif (*c, ! tube);
    // VOICING places the pickup, so it is greyed while BARK is at zero and there is no pickup to
    // place.
    ObjetUI::actif (*cellulesMicro[1], p.get (pickupBark) >= 0.001f);
    VoletsPage::marquer (plusFrappe, p.get (pickupBark) > 0.001f);
    ObjetUI::opacite (filtreBruit, allume ? 1.0f : PageObjets::offAlpha);
}

int ExcitationObjets::vignette() const
{
    const auto& p = engine.params;
    // The bow comes first: it sets the picture even when the mallet sounds too. With neither bow
    // nor mallet the "no strike" picture shows, also when noise alone is playing.
    if (p.get (bowLevel) > 0.001f)
        return 21;
    if (p.get (malletLevel) <= 0.001f)
        return 22;
    const float s = p.get (malletStiff);
    // Four hardness bands, each including its lower bound: 0.1 gives 18, 0.2 gives 19, 0.5 gives
    // 20, and 0.7 or more gives 12.
    return s < 0.2f ? 18 : s < 0.45f ? 19 : s < 0.7f ? 20 : 12;
}

void ExcitationObjets::peindre (juce::Graphics& g, float a) const
{
    Etiquette::peindre (g, marge, {}, "PLAYED BY", ObjectNames::playedBy (engine.params), vignette(),
                        "all three can sound together", a);
    for (int k = 0; k < 3; ++k)
    {
        const auto& e = entetes[k];
        const auto r = tiers[(size_t) k];
        // The thirds are empty until placer has run, and there is nothing to draw a header in.
        if (r.isEmpty())
            continue;
        // The rule separates a third from what lies on its left, so the first third goes without
        // when there is no label strip.
        if (k > 0 || ! marge.isEmpty())
        {
            g.setColour (SynthUI::BORDER.withMultipliedAlpha (a));
            g.fillRect (r.getX(), r.getY() + 10, 1, r.getHeight() - 20);
        }
        const auto pastille = juce::Rectangle<float> ((float) r.getX() + 9.0f, (float) r.getY() + 8.0f, 6.0f, 6.0f);
        if (engine.params.get (e.niveau) > 0.001f)
        {
            g.setColour (SynthUI::ACCENT.withMultipliedAlpha (a));
            g.fillEllipse (pastille);
        }
        else
        {
            g.setColour (SynthUI::TEXT_LO.withMultipliedAlpha (a));
            g.drawEllipse (pastille, 1.0f);
        }
        const auto titre = juce::String (juce::CharPointer_UTF8 (e.titre));
        const auto fonte = PhysiqueUI::police (11.0f, true);
        // The title's measured width places the note after it. The note also gives up that width,
        // so a longer title shortens the note instead of running it under the "more" button.
        const int tw = juce::roundToInt (fonte.getStringWidthFloat (titre));
        g.setFont (fonte);
        g.setColour (SynthUI::TEXT_HI.withMultipliedAlpha (a));
        g.drawText (titre, r.getX() + 20, r.getY() + 4, tw + 4, 14, juce::Justification::centredLeft, false);
        g.setFont (PhysiqueUI::police (9.5f, false));
        g.setColour (SynthUI::TEXT_LO.withMultipliedAlpha (a));
        g.drawText (e.note, r.getX() + 26 + tw, r.getY() + 4, r.getWidth() - 66 - tw, 14, juce::Justification::centredLeft, true);
    }
}
