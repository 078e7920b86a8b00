#include "ui/physical/sax/PageSaxo.h"
#include "engines/physical/PhysiqueEngine.h"
#include "instrument/physical/ModelPageRules.h"
#include "ui/physical/bricks/Carte.h"
#include "ui/physical/bricks/PhysiqueUI.h"

using PhysiqueBriques::Cellule;

namespace
{
constexpr int groupeMix = 4501;

PagePhysique::Regles reglesSaxo()
{
    using namespace PhysIdx;
    PagePhysique::Regles r;
    r.prefixe = "sax_";
    r.declencheurs = { vibDepth, toneWarm, toneNasal, toneAir, saxClick, saxGrowl, saxPressGrowl, saxNoise, saxCutoff };
    return r;
}

/** "OFF" below 0.005, else whole percent. */
juce::String pourcentOuOff (float v) { return v < 0.005f ? juce::String ("OFF") : juce::String (juce::roundToInt (v * 100.0f)) + " %"; }

/** The tone bands in whole dB, signed. */
juce::String decibelsTon (float v)
{
    const int db = juce::roundToInt (v * 12.0f);
    return (db > 0 ? "+" : "") + juce::String (db) + " dB";
}
} // namespace

PageSaxo::PageSaxo (PhysiqueEngine& engine) : PagePhysique (engine, reglesSaxo())
{
    using namespace PhysIdx;
    cellule (cellulesSouffle, "LEVEL", saxBreath, -1.0, "How hard you blow without MPE pressure (0 = only pressure blows)");
    cellule (cellulesSouffle, "TONGUE", saxVel, -1.0, "Velocity gives a tongued attack: a puff of air and a harder start");
    cellule (cellulesSouffle, "A", saxAttack, 0.05, "How fast the breath arrives");
    cellule (cellulesSouffle, "R", saxRelease, 0.15, "How fast the breath stops when you lift the key");
    cellule (cellulesBruitSouffle, "NOISE", saxNoise, -1.0,
             "How loud the breath noise is around the tone (it follows the breath and the pressure)")
        ->valueFormatter = pourcentOuOff;
    couleur = cellule (cellulesBruitSouffle, "COLOR", saxNoiseColor, 2000.0,
                       "The filter on the breath noise: dark and hollow (left) to hissy (right)");
    cellule (cellulesAnche, "STIFF", saxStiff, -1.0, "A soft reed (left) or a hard one (right): harder is thinner and needs more breath");
    cellule (cellulesAnche, "BITE", saxBite, -1.0, "The lips on the reed: loose and round (left) to pinched and edgy (right)");
    cellule (cellulesAnche, "EDGE", saxEdge, -1.0, "How much the tone gets brassy and edgy when you blow hard (0 = always round)");
    cellule (cellulesBruits, "CLICK", saxClick, -1.0, "The keys closing on every new note");
    cellule (cellulesBruits, "GROWL", saxGrowl, -1.0, "Hum while you play: the throat makes the tone rough");
    vitesseGrowl = cellule (cellulesBruits, "RATE", saxGrowlRate, 32.0, "How fast the growl shakes");
    vitesseGrowl->valueFormatter = [] (float v) { return juce::String (juce::roundToInt (v)) + " Hz"; };
    cellule (cellulesPerce, "BRIGHT", saxBright, -1.0, "How much of the highs the bore keeps: dark (left) to bright (right)");
    cellule (cellulesPerce, "CONE", saxCone, -1.0, "The shape of the cone: full (left, warm) to short and hollow (right)");
    cellule (cellulesPerce, "HORN", saxHorn, -1.0,
             "What the bell sends into the room: the highs a real saxophone radiates. 0 = as before; 1 = matched on a recorded alto");
    cellule (cellulesPerce, "TUNE", saxTune, -1.0, "Semitones")->valueFormatter = [] (float v) {
        const int st = juce::roundToInt (v);
        return (st > 0 ? "+" : "") + juce::String (st) + " st";
    };

    vueSortie.setName ("saxOutputView");
    vueTon.setName ("saxToneView");
    vueSortie.saxo = true;
    vueSortie.params = &moteur.params;
    vueTon.airHz = 2500.0f;
    vueTon.params = &moteur.params;
    for (auto* v : { (juce::Component*) &vueSortie, (juce::Component*) &vueTon })
    {
        v->setInterceptsMouseClicks (false, false);
        addChildComponent (v);
        vues.push_back (v);
    }
    cellule (cellulesMix, "GAIN", gain, -1.0, {});
    cellule (cellulesMix, "DRIVE", saxDrive, -1.0, "Saturation for presence: right-click > Play controls > Pressure to drive it with your finger")
        ->valueFormatter = pourcentOuOff;
    cellule (cellulesMix, "FILTER", saxCutoff, 1500.0, "A low-pass filter on the saxophone: full right = open")->valueFormatter =
        [] (float v) { return v >= 19500.0f ? juce::String ("OPEN") : PhysiqueUI::fHz (v); };
    resoSaxo = cellule (cellulesMix, "RESO", saxReso, -1.0, "The filter's resonance: a peak at the cutoff");
    resoSaxo->valueFormatter = pourcentOuOff;
    cellule (cellulesTon, "WARM", toneWarm, -1.0, "Lows, a shelf around 200 Hz (-12..+12 dB)")->valueFormatter = decibelsTon;
    cellule (cellulesTon, "NASAL", toneNasal, -1.0, "The band around 1.2 kHz: cut it (left) or push it (right)")->valueFormatter = decibelsTon;
    cellule (cellulesTon, "AIR", toneAir, -1.0, "Highs, a shelf above 2.5 kHz (-12..+12 dB)")->valueFormatter = decibelsTon;

    int numero = 0;
    for (auto* onglet : { &ongletMix, &ongletTon })
    {
        onglet->setRadioGroupId (groupeMix);
        onglet->setClickingTogglesState (true);
        onglet->onClick = [this, onglet, numero] {
            if (! onglet->getToggleState())
                return;
            carteMix = numero;
            majPages();
        };
        addAndMakeVisible (onglet);
        ++numero;
    }
    ongletMix.setName ("ongletMix");
    ongletTon.setName ("ongletTon");
    ongletMix.setTooltip ("Gain, drive and filter");
    ongletTon.setTooltip ("Warm, nasal and air, on the whole sound");
    ongletMix.setToggleState (true, juce::dontSendNotification);

    const juce::String pression (juce::CharPointer_UTF8 ("PRESSURE \xe2\x80\xba ")), glisse (juce::CharPointer_UTF8 ("SLIDE \xe2\x80\xba "));
    glissiere (glissieres[0], saxPress, pression, "BREATH", {}, valeur2 (saxPress), [] { return juce::String ("press = blow harder"); }, {},
               true, "Pressure blows harder: louder and brassier, like a real breath");
    glissiere (glissieres[1], saxPressGrowl, pression, "GROWL", {}, valeur2 (saxPressGrowl), [] { return juce::String ("press = it growls"); },
               {}, true, "Pressing harder makes the tone growl");
    glissiere (glissieres[2], saxSlideBite, glisse, "BITE", {}, valeur2 (saxSlideBite), [] { return juce::String ("slide up = bite harder"); },
               {}, true, "Sliding up (timbre) pinches the reed: edgier; down: rounder");
    for (auto& g : glissieres)
        carteMpe.push_back (&g);

    construireJeuEtSortie();
    mono.setTooltip ("One note at a time, like a real saxophone");
    legato.setTooltip ("Overlapping notes are slurred: the breath goes on, only the fingers change");
    cellulesGlisse.front()->slider.setTooltip ("How long the pitch takes to glide to a slurred note");
    terminer();
}

void PageSaxo::majPages()
{
    PagePhysique::majPages();
    vueSortie.setVisible (carteMix == 0);
    for (auto* c : cellulesMix)
        c->setVisible (carteMix == 0);
    vueTon.setVisible (carteMix == 1);
    for (auto* c : cellulesTon)
        c->setVisible (carteMix == 1);
}

void PageSaxo::majEtatPropre()
{
    using namespace PhysIdx;
    const auto& p = moteur.params;
    rendreInactive (*vitesseGrowl, ModelPageRules::vitesseGrowlSansEffet (p.get (saxGrowl), p.get (saxPressGrowl)));
    rendreInactive (*couleur, ModelPageRules::couleurSansEffet (p.get (saxNoise), p.mods[(size_t) saxNoise]));
    rendreInactive (*resoSaxo, ModelPageRules::resoSaxSansEffet (p.get (saxCutoff), p.mods[(size_t) saxCutoff]));
}

void PageSaxo::paint (juce::Graphics& g)
{
    for (const auto& [titre, zone] : cartes)
        PhysiqueBriques::carte (g, zone, titre, {}, false);
}

void PageSaxo::resized()
{
    cartes.clear();
    constexpr int marge = 8, enTete = 34, lc = 64, hc = 94;
    const int W = getWidth(), H = getHeight();
    const int colonne = (W - 4 * marge) / 3, haut = (H - 3 * marge) / 2;
    auto carte = [&] (const juce::String& titre, int col, int ligne) {
        const juce::Rectangle<int> r (marge + col * (colonne + marge), marge + ligne * (haut + marge), colonne, haut);
        cartes.push_back ({ titre, r });
        return r.withTrimmedTop (enTete).reduced (10, 4);
    };
    auto poser = [] (std::vector<Cellule*>& cs, int x, int y) {
        for (auto* c : cs)
            c->setBounds (x, y, lc, hc), x += lc;
        return x;
    };

    auto souffle = carte ("BREATH", 0, 0);
    const int x = poser (cellulesSouffle, souffle.getX(), souffle.getY());
    if (x + 2 * lc <= souffle.getRight())
        poser (cellulesBruitSouffle, x, souffle.getY());
    else
        poser (cellulesBruitSouffle, souffle.getX(), souffle.getY() + hc + 4);
    auto bruits = carte ("NOISES", 0, 1);
    poser (cellulesBruits, bruits.getX(), bruits.getY());
    auto anche = carte ("REED", 1, 0);
    poser (cellulesAnche, anche.getX(), anche.getY());
    auto perce = carte ("BORE", 1, 1);
    poser (cellulesPerce, perce.getX(), perce.getY());

    auto mix = carte ({}, 2, 0);
    const auto haute = cartes.back().second;
    ongletMix.setBounds (haute.getX() + 30, haute.getY() + 4, 70, 26);
    ongletTon.setBounds (haute.getX() + 104, haute.getY() + 4, 70, 26);
    poser (cellulesMix, mix.getX(), mix.getY());
    poser (cellulesTon, mix.getX(), mix.getY());
    const auto vue = mix.withTrimmedTop (hc + 4);
    vueSortie.setBounds (vue);
    vueTon.setBounds (mix.withTrimmedTop (hc + 4));

    auto jeu = carte ({}, 2, 1);
    const auto basse = cartes.back().second;
    int xo = basse.getX() + 30;
    for (auto* o : { &ongletMpe, &ongletPlay, &ongletOutput })
        o->setBounds (xo, basse.getY() + 4, 78, 26), xo += 82;
    int y = jeu.getY();
    for (auto& g : glissieres)
        g.setBounds (jeu.getX(), y, jeu.getWidth(), 53), y += 55;
    mono.setBounds (jeu.getX(), jeu.getY(), 80, 24);
    legato.setBounds (jeu.getX() + 86, jeu.getY(), 80, 24);
    int xc = jeu.getX();
    for (auto* c : cellulesGlisse)
        c->setBounds (xc, jeu.getY() + 30, lc, hc), xc += lc;
    for (auto* c : cellulesVibrato)
        c->setBounds (xc, jeu.getY() + 30, lc, hc), xc += lc;
    for (int b = 0; b < filtres.size(); ++b)
        filtres[b]->setBounds (jeu.getX() + b * 44, jeu.getY(), 44, 24);
    xc = poser (cellulesFiltre, jeu.getX(), jeu.getY() + 30);
    fader.setBounds (xc + 12, jeu.getY(), 44, juce::jmin (160, jeu.getHeight()));
    vueMetre.setBounds (xc + 60, jeu.getY(), 40, juce::jmin (160, jeu.getHeight()));
}
