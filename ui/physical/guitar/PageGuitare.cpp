#include "ui/physical/guitar/PageGuitare.h"
#include "engines/physical/CaisseGuitare.h"
#include "engines/physical/Guitare.h"
#include "engines/physical/PhysiqueEngine.h"
#include "instrument/physical/GuitarStrings.h"
#include "instrument/physical/ModelPageRules.h"
#include "ui/physical/bricks/Carte.h"
#include "ui/physical/guitar/DessinsGuitare.h"
#include "ui/physical/guitar/VuesGuitare.h"

using PhysiqueBriques::Cellule;

namespace
{
PagePhysique::Regles reglesGuitare()
{
    PagePhysique::Regles r;
    r.prefixe = "gtr_";
    r.majEtatApresTout = true;
    r.rangeesToujoursPleines = false;
    r.sortieAttenuee = true;
    return r;
}

std::function<juce::String()> texteFixe (const char* t)
{
    return [s = juce::String (t)] { return s; };
}

/** Lights exactly the card whose index is the rounded value. */
void allumer (juce::OwnedArray<Vents::CarteChoix>& cartes, float valeur)
{
    const int k = juce::roundToInt (valeur);
    for (int i = 0; i < cartes.size(); ++i)
        if (cartes[i]->getToggleState() != (i == k))
            cartes[i]->setToggleState (i == k, juce::dontSendNotification);
}
} // namespace

Vents::CarteChoix* PageGuitare::carte (juce::OwnedArray<Vents::CarteChoix>& liste, const juce::String& groupe,
                                       const juce::String& nom, const juce::String& sousTitre, const juce::String& aide, int radio)
{
    auto* c = liste.add (new Vents::CarteChoix (nom, sousTitre));
    c->setName (regles.prefixe + groupe + "_" + nom.toLowerCase());
    c->getProperties().set ("aide", c->getName());
    c->setTooltip (aide);
    c->setRadioGroupId (radio);
    c->setClickingTogglesState (true);
    addAndMakeVisible (c);
    return c;
}

PageGuitare::PageGuitare (PhysiqueEngine& engine) : PagePhysique (engine, reglesGuitare())
{
    using namespace PhysIdx;
    const char* sousCorde[2] = { "nylon trebles, wound basses", "steel strings, wound basses" };
    const char* aidesCorde[2] = { "A classical guitar: nylon, fingers, a round body. PLUCK, STRING and BODY load together",
                                  "A steel-string guitar: a pick, a dreadnought. PLUCK, STRING and BODY load together" };
    for (int i = 0; i < 2; ++i)
    {
        auto* c = carte (cartesCorde, "string", Physique::nomCordeGtr (i), sousCorde[i], aidesCorde[i], 4901);
        c->largeurDessin = 52.0f;
        c->dessin = [i] (juce::Graphics& g, juce::Rectangle<float> b, juce::Colour col) { GuitareUI::cordes (g, i, b, col); };
        c->quandChoisie ([this, i] {
            GuitarStrings::charger (moteur.params, i);
            syncFromParams();
        });
    }
    const char* sousAttaque[4] = { "round", "clear", "bright", "dark" };
    const char* aidesAttaque[4] = { "The flesh of the finger: a soft, round attack", "The nail: a clear attack with a small click",
                                    "A pick: a short, bright attack", "The thumb: dark and full" };
    for (int i = 0; i < 4; ++i)
    {
        auto* c = carte (cartesAttaque, "pluck", Physique::nomAttaqueGtr (i), sousAttaque[i], aidesAttaque[i], 4902);
        c->largeurDessin = 22.0f;
        c->dessin = [i] (juce::Graphics& g, juce::Rectangle<float> b, juce::Colour col) { GuitareUI::attaque (g, i, b, col); };
        c->quandChoisie ([this, i] {
            moteur.params.set (gtrPluck, (float) juce::jlimit (0, 3, i));
            majEtat();
        });
    }

    {
        using Peintre = void (*) (juce::Graphics&, juce::Rectangle<float>, const PhysiqueParams&);
        const Peintre peintres[6] = { GuitareUI::dessinerBout, GuitareUI::dessinerTemps, GuitareUI::dessinerPartiels,
                                      GuitareUI::dessinerMain, GuitareUI::dessinerReponseCaisse, GuitareUI::dessinerStereo };
        const char* noms[6] = { "gtrEndView", "gtrTimeView", "gtrPartialsView", "gtrHandView", "gtrBodyView", "gtrStereoView" };
        for (size_t i = 0; i < vuesGuitare.size(); ++i)
        {
            auto& v = vuesGuitare[i];
            v.setName (noms[i]);
            v.setInterceptsMouseClicks (false, false);
            v.dessin = [this, peindre = peintres[i]] (juce::Graphics& g, juce::Rectangle<float> zone) { peindre (g, zone, moteur.params); };
            addAndMakeVisible (v);
            vues.push_back (&v);
        }
    }
    vuePosition.setName ("gtr_position");
    vuePosition.params = &moteur.params;
    vuePosition.onChange = [this] { majEtat(); };
    addAndMakeVisible (vuePosition);
    vues.push_back (&vuePosition);

    cellule (cellulesAttaque, "HARDNESS", gtrHard, -1.0, "Soft flesh .. hard nail or pick: how bright the attack is (velocity hardens it too)");
    cellule (cellulesAttaque, "SNAP", gtrSnap, -1.0, "The small click when the string leaves the finger or the pick");
    glissiere (glissieres[0], gtrAngle, {}, "ANGLE", "  where the finger pulls the string", valeur2 (gtrAngle),
               texteFixe ("along the top: long, it sings"), texteFixe ("into the top: short, knocked"), false,
               "Pulled toward the top, the string hands its energy to the body fast: loud, short. Pulled along the top, it rings longer");
    cellule (cellulesCorde, "DECAY", gtrDecay, -1.0, "How long the string rings (on an A2; higher notes ring shorter)");
    cellule (cellulesCorde, "DAMPING", gtrDamp, -1.0, "How fast the highs die, before the note");
    cellule (cellulesCorde, "STIFF", gtrStiff, -1.0, "Stiffness: the highs sit a little above the note, a metallic shimmer");
    cellule (cellulesCorde, "BEAT", gtrBeat, -1.0, "The string vibrates two ways at once: they beat slowly, the sound lives");
    cellule (cellulesCorde, "DRIFT", gtrDrift, -1.0, "A hard pluck starts a little sharp, then settles");
    cellule (cellulesMain, "FRET", gtrFret, -1.0, "Open string .. a note fretted under a soft finger (shorter, duller)");
    cellule (cellulesMain, "BUZZ", gtrBuzz, -1.0, "The string buzzes on the fret when you pluck hard");
    cellule (cellulesMain, "MUTE", gtrMute, -1.0, "Palm mute: the palm on the strings by the bridge. Pressure lays it down (MPE card)");
    cellule (cellulesMain, "RELEASE", gtrRelease, -1.0, "How the finger stops the note when you lift the key (RING: it rings on)");
    cellule (cellulesMain, "SLIDE", gtrSlide, -1.0, "The squeak of a finger sliding on a wound string (pitch bend, glide)");

    const char* sousCaisse[4] = { "round, warm", "big lows, strong mids", "small, dry, mid-forward", "large, deep, open" };
    for (int i = 0; i < 4; ++i)
    {
        auto* c = carte (cartesCaisse, "body", Physique::nomCaisseGtr (i), sousCaisse[i], {}, 4903);
        c->largeurDessin = 52.0f;
        c->dessin = [i] (juce::Graphics& g, juce::Rectangle<float> b, juce::Colour col) { GuitareUI::caisse (g, i, b, col); };
        c->quandChoisie ([this, i] {
            moteur.params.set (gtrBody, (float) juce::jlimit (0, 3, i));
            majEtat();
        });
    }
    cellule (cellulesCaisse, "SIZE", gtrSize, -1.0, "A smaller or a bigger box: everything moves up or down");
    cellule (cellulesCaisse, "AIR", gtrAir, -1.0, "The low note of the sound hole");
    cellule (cellulesCaisse, "TOP", gtrTop, -1.0, "The top: its bumps, duller .. brighter");
    cellule (cellulesCaisse, "SYMP", gtrSymp, -1.0, "The other open strings ring along");
    cellule (cellulesCaisse, "MIX", gtrMix, -1.0, "0 = the dry string, 1 = all the box");
    cellule (cellulesLargeur, "WIDTH", width, -1.0, "Low strings to the left, high strings to the right; the body opens too");
    cellule (cellulesLargeur, "GAIN", gain, -1.0, {});

    cellule (cellulesTon, "WARM", toneWarm, -1.0, "Lows, a shelf around 200 Hz (-12..+12 dB)");
    cellule (cellulesTon, "NASAL", toneNasal, -1.0, "The band around 1.2 kHz: cut it (left) or push it (right)");
    cellule (cellulesTon, "AIR", toneAir, -1.0, "Highs, a shelf above 5 kHz (-12..+12 dB)");
    voletTon.titre = "TONE";
    volets.construire (voletTon, plusTon, "Warm, nasal and air, on the whole sound", cellulesTon);

    const juce::String fleche (juce::CharPointer_UTF8 ("\xe2\x80\xba "));
    glissiere (glissieres[1], gtrSlidePos, "SLIDE " + fleche, "POSITION", {}, valeur2 (gtrSlidePos),
               texteFixe ("slide up = toward the neck"), {}, true,
               "Where your finger lands on the key (timbre) moves the pluck: up toward the neck, round; down toward the bridge, thin");
    glissiere (glissieres[2], gtrPressMute, "PRESSURE " + fleche, "MUTE", {}, valeur2 (gtrPressMute),
               texteFixe ("press = the palm comes down"), texteFixe ("full: dead"), true,
               "Pressing harder after the pluck lays the palm on the string: shorter and duller");
    glissiere (glissieres[3], gtrBend, "PITCH BEND " + fleche, "FRET SLIDE", {}, valeur2 (gtrBend),
               texteFixe ("0 = a smooth bend"), texteFixe ("1 = fret by fret"), true,
               "How a pitch bend sounds: 0 = the string is pushed, the pitch glides smoothly; 1 = the finger slides along the frets, step by step, with the squeak of SLIDE");
    for (int row = 1; row < 4; ++row)
        carteMpe.push_back (&glissieres[(size_t) row]);

    construireJeuEtSortie();
    mono.setTooltip ("One string at a time");
    legato.setTooltip ("Overlapping notes are hammered on: no new pluck");
    mono.getProperties().set ("aide", "gtr_playMono");
    legato.getProperties().set ("aide", "gtr_playLegato");
    cellulesGlisse.front()->slider.setTooltip ("How long the finger takes to slide to a slurred note");
    cellule (cellulesGlisse, "TUNE", gtrTune, -1.0, "Semitones");
    cellule (cellulesGlisse, "FINE", gtrFine, -1.0, "Cents");
    terminer();
}

void PageGuitare::mouseDown (const juce::MouseEvent&) { volets.fermer(); }

void PageGuitare::majEtatPropre()
{
    using namespace PhysIdx;
    const auto& p = moteur.params;
    allumer (cartesCorde, p.get (gtrString));
    allumer (cartesAttaque, p.get (gtrPluck));
    allumer (cartesCaisse, p.get (gtrBody));
    VoletsPage::marquer (plusTon, ModelPageRules::tonModifie (p.get (toneWarm), p.get (toneNasal), p.get (toneAir)));
    const float a = opacitePage();
    for (auto* liste : { &cartesCorde, &cartesAttaque, &cartesCaisse })
        for (auto* c : *liste)
            opacite (*c, a);
}

void PageGuitare::paint (juce::Graphics& g)
{
    titresSections.peindre (g, opacitePage());
}

void PageGuitare::resized()
{
    titresSections.vider();
    constexpr int lc = 64, hc = 94, titre = 20, marge = 12;
    const int W = getWidth();
    auto section = [this] (const juce::String& t, int x, int y, int w) { titresSections.ajouter (t, x, y, w); };
    auto poser = [] (std::vector<Cellule*>& cs, int x, int y) {
        for (auto* c : cs)
            c->setBounds (x, y, lc, hc), x += lc;
        return x;
    };
    auto rangerCartes = [] (juce::OwnedArray<Vents::CarteChoix>& cs, int x, int y, int w) {
        const int l = (w - 6 * (cs.size() - 1)) / juce::jmax (1, cs.size());
        for (int i = 0; i < cs.size(); ++i)
            cs[i]->setBounds (x + i * (l + 6), y, l, 44);
    };

    const int colonne = juce::jmax (620, W * 60 / 100);
    int y = 6;
    section ("GUITAR", marge, y, colonne - marge);
    rangerCartes (cartesCorde, marge, y + titre, (colonne - marge) * 2 / 5);
    rangerCartes (cartesAttaque, marge + (colonne - marge) * 2 / 5 + 12, y + titre, (colonne - marge) * 3 / 5 - 12);
    y += titre + 50;
    section ("PLUCK", marge, y, colonne - marge);
    const int largeurVue = juce::jmin (420, (colonne - marge) / 2);
    vuePosition.setBounds (marge, y + titre, largeurVue, 120);
    int x = poser (cellulesAttaque, marge + largeurVue + 12, y + titre);
    vuesGuitare[0].setBounds (x + 8, y + titre, juce::jmax (120, colonne - x - 8), hc);
    glissieres[0].setBounds (marge + largeurVue + 12, y + titre + hc + 2, colonne - marge - largeurVue - 12, 53);
    y += titre + juce::jmax (120, hc + 57) + 4;
    section ("STRING", marge, y, 5 * lc);
    x = poser (cellulesCorde, marge, y + titre);
    section ("HAND", x + 12, y, 5 * lc);
    poser (cellulesMain, x + 12, y + titre);
    y += titre + hc + 4;
    {
        const int l = (colonne - marge - 16) / 3;
        for (int i = 1; i <= 3; ++i)
            vuesGuitare[(size_t) i].setBounds (marge + (i - 1) * (l + 8), y, l, 110);
        y += 116;
    }
    section ("BODY", marge, y, colonne - marge);
    rangerCartes (cartesCaisse, marge, y + titre, colonne - marge);
    y += titre + 50;
    x = poser (cellulesCaisse, marge, y);
    x = poser (cellulesLargeur, x + 12, y);
    plusTon.setBounds (x + 4, y + 36, 28, 20);

    const int droite = colonne + 16, largeur = juce::jmax (200, W - droite - 12);
    y = 6;
    int xt = droite;
    for (auto* o : { &ongletMpe, &ongletPlay, &ongletOutput })
        o->setBounds (xt, y, 86, 26), xt += 90;
    y += 32;
    int yc = y;
    for (int row = 1; row < 4; ++row)
        glissieres[(size_t) row].setBounds (droite, yc, largeur, 53), yc += 57;
    mono.setBounds (droite, y, 80, 24);
    legato.setBounds (droite + 86, y, 80, 24);
    x = droite;
    for (auto* c : cellulesGlisse)
        c->setBounds (x, y + 30, lc, hc), x += lc;
    x = droite;
    for (auto* c : cellulesVibrato)
        c->setBounds (x, y + 30 + hc + 4, lc, hc), x += lc;
    for (int b = 0; b < filtres.size(); ++b)
        filtres[b]->setBounds (droite + b * 44, y, 44, 24);
    x = poser (cellulesFiltre, droite, y + 30);
    fader.setBounds (x + 16, y, 44, 160);
    vueMetre.setBounds (x + 66, y, 40, 160);
    vuesGuitare[4].setBounds (droite, 270, largeur, 170);
    vuesGuitare[5].setBounds (droite, 448, largeur, juce::jlimit (60, 110, getHeight() - 454));
    volets.replacer();
}
