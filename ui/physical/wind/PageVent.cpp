#include "ui/physical/wind/PageVent.h"
#include "engines/physical/PhysiqueEngine.h"
#include "engines/physical/Vent.h"
#include "instrument/physical/ModelPageRules.h"
#include "ui/physical/bricks/Carte.h"
#include "ui/physical/bricks/Selecteur.h"
#include "ui/physical/wind/Silhouettes.h"
#include "ui/physical/wind/VuesVent.h"
#include "ui/style/Palette.h"

using PhysiqueBriques::Cellule;

namespace
{
constexpr int groupeSortesCuivre = 4801, groupeSortesFlute = 4811, groupeSourdines = 4821;
const juce::String fleche (juce::CharPointer_UTF8 ("\xe2\x80\xba "));

PagePhysique::Regles reglesVent (bool brass)
{
    PagePhysique::Regles r;
    r.prefixe = brass ? "brass_" : "flute_";
    r.majEtatApresTout = true;
    r.rangeesToujoursPleines = false;
    r.sortieAttenuee = true;
    return r;
}

std::function<juce::String()> texteFixe (const juce::String& t)
{
    if (t.isEmpty())
        return {};
    return [t] { return t; };
}
} // namespace

PageVent::PageVent (PhysiqueEngine& engine, bool estCuivre) : PagePhysique (engine, reglesVent (estCuivre)), brass (estCuivre)
{
    using namespace PhysIdx;
    const auto& prefixe = regles.prefixe;
    auto ligne = [this] (int row, int param, const juce::String& avant, const juce::String& nom, const juce::String& apres,
                         const juce::String& gauche, const juce::String& droite, bool plein) {
        glissiere (glissieres[(size_t) row], param, avant, nom, apres, valeur2 (param), texteFixe (gauche),
                   texteFixe (droite), plein, {});
    };

    cellule (cellulesSouffle, "LEVEL", windBreath, -1.0, "How hard you blow without MPE pressure");
    cellule (cellulesSouffle, "ATTACK", windAttack, 0.1, "How fast the breath arrives");
    cellule (cellulesSouffle, "RELEASE", windRelease, 0.2, "How fast the breath stops when you lift the key");
    cellule (cellulesLangue, "VEL", windVel, -1.0, "Velocity gives a stronger attack");
    cellule (cellulesLangue, brass ? "TONGUE" : "CHIFF", windChiff, -1.0,
             brass ? "The tongue at the start of each note: a short, hard attack"
                   : "The 'tu' at the start of each note: a puff of air and a chiff");
    cellule (cellulesLangue, brass ? "GROWL" : "FLUTTER", windFlutter, -1.0,
             brass ? "The throat hums while you play: a rough, growling tone"
                   : "Flutter-tongue: the tongue rolls an R while you blow");
    cellule (cellulesLiaison, "SLUR", windSlur, -1.0,
             brass ? "Slurred notes (LEGATO, overlapping keys): the lips step through to the next note, a lip slur; a bigger jump takes longer"
                   : "Slurred notes (LEGATO, overlapping keys): the passage takes the time of the jump, the breath dips; a big jump can crack to the octave");
    cellule (cellulesLiaison, "SCOOP", windScoop, -1.0, "A detached note starts a little under the pitch and rises onto it");
    cellule (cellulesLiaison, "FALL", windFall, -1.0, "When you release, the note falls away (a jazz fall)");

    if (brass)
    {
        ligne (0, windJet, {}, "LIPS", "  the tension", "loose: under the note", "tight: over it", false);
        ligne (1, windOffset, {}, "BUZZ", "  how rough the lips are", "smooth", "raspy", true);
    }
    else
    {
        ligne (0, windJet, {}, "JET", "  the length of the jet", "short: an octave up", "long: low, veiled", false);
        ligne (1, windOffset, {}, "OFFSET", "  the jet beside the edge", "on the edge: round", "beside: even partials, broken", true);
    }

    for (int i = 0; i < 5; ++i)
    {
        const int k = ModelPageRules::sorteDeCarte (brass, i);
        const juce::String nom = brass ? Physique::nomCuivre (k) : Physique::nomFlute (k);
        auto* carte = cartesSorte.add (new Vents::CarteChoix (nom, ModelPageRules::sousTitreSorte (brass, k)));
        carte->setName (prefixe + "kind_" + nom.toLowerCase());
        carte->largeurDessin = 52.0f;
        carte->dessin = [estCuivre = brass, k] (juce::Graphics& g, juce::Rectangle<float> boite, juce::Colour c) {
            Vents::silhouette (g, estCuivre, k, boite, c, 1.2f);
        };
        carte->getProperties().set ("aide", carte->getName());
        carte->setRadioGroupId (brass ? groupeSortesCuivre : groupeSortesFlute);
        carte->setClickingTogglesState (true);
        carte->quandChoisie ([this, k] {
            moteur.params.set (windKind, (float) juce::jlimit (0, 4, k));
            majEtat();
        });
        addAndMakeVisible (carte);
    }

    ligne (2, windMaterial, {}, "HIGHS", {}, brass ? "copper" : "wood, reed", brass ? "silver" : "metal", true);
    ligne (3, windBright, {}, "BRIGHT", {}, brass ? "dark bell" : "dark", brass ? "open bell" : "bright", true);
    {
        const char* noms[6] = { "breathView", "mouthpieceView", "lipsTubeView", "partialsView", "noiseView", "stereoView" };
        const std::function<void (juce::Graphics&, juce::Rectangle<float>, const PhysiqueParams&, bool)> peintres[6] = {
            [] (juce::Graphics& g, juce::Rectangle<float> z, const PhysiqueParams& p, bool) { Vents::dessinerSouffle (g, z, p); },
            Vents::dessinerEmbouchure, Vents::dessinerLevres, Vents::dessinerPartiels,
            [] (juce::Graphics& g, juce::Rectangle<float> z, const PhysiqueParams& p, bool) { Vents::dessinerBruit (g, z, p); },
            Vents::dessinerStereo
        };
        for (size_t i = 0; i < vuesVent.size(); ++i)
        {
            auto& v = vuesVent[i];
            v.setName (prefixe + noms[i]);
            v.setInterceptsMouseClicks (false, false);
            v.dessin = [this, peindre = peintres[i]] (juce::Graphics& g, juce::Rectangle<float> z) { peindre (g, z, moteur.params, brass); };
            addAndMakeVisible (v);
            vues.push_back (&v);
        }
    }
    carteTube.setName (prefixe + "madeof");
    carteTube.getProperties().set ("aide", carteTube.getName());
    carteTube.setTooltip ("What the bore is made of. Click a name: HIGHS and BRIGHT move together. Drag to go between them");
    carteTube.params = &moteur.params;
    carteTube.onChange = [this] { syncFromParams(); };
    addAndMakeVisible (carteTube);
    vues.push_back (&carteTube);

    if (brass)
    {
        cellule (cellulesTube, "BLARE", windBell, -1.0,
                 "How brassy it gets when you blow hard and on the tongued attack (0 = always round)");
        cellule (cellulesTube, "BODY", windBody, -1.0,
                 "A fuller horn: more of the round bore and its first harmonics, less thin bell (0 = as before)");
        cellule (cellulesTube, "CRACK", windCrack, -1.0,
                 "The lips catch the next partial now and then: slightly wrong notes, cracks, unsteady harmonics. More when you press hard or move the pressure fast (0 = never)");
        PhysiqueBriques::styleOn (boutonNoteSuivante);
        boutonNoteSuivante.setName (prefixe + "crackNextNote");
        boutonNoteSuivante.getProperties().set ("aide", boutonNoteSuivante.getName());
        boutonNoteSuivante.setTooltip ("Off: pressure cracks the note (pressing hard, moving the pressure fast). On: when you release a note, it may crack the start of the next one (the chance is CRACK)");
        boutonNoteSuivante.onClick = [this] {
            moteur.params.set (windCrackMode, boutonNoteSuivante.getToggleState() ? 1.0f : 0.0f);
            majEtat();
        };
        addAndMakeVisible (boutonNoteSuivante);
    }
    cellule (cellulesTube, "GRIT", windGrit, -1.0,
             brass ? "Grain: a soft drive and the buzz of the lips (0 = clean)"
                   : "Grain: a soft drive and the noise of the jet (0 = clean)");
    cellule (cellulesTube, "TUNE", windTune, -1.0, "Semitones");
    cellule (cellulesAccord, "FINE", windFine, -1.0, "Cents");
    voletAccord.titre = "FINE TUNING";
    volets.construire (voletAccord, plusAccord, "Fine tuning", cellulesAccord);

    if (brass)
        for (int m = 0; m < 5; ++m)
        {
            const juce::String nom = Physique::nomSourdine (m);
            auto* carte = cartesSourdine.add (new Vents::CarteChoix (nom, ModelPageRules::sousTitreSourdine (m)));
            carte->setName ("brass_mute_" + nom.toLowerCase());
            carte->largeurDessin = 52.0f;
            carte->dessin = [m] (juce::Graphics& g, juce::Rectangle<float> boite, juce::Colour c) { Vents::sourdine (g, m, boite, c); };
            carte->getProperties().set ("aide", carte->getName());
            carte->setRadioGroupId (groupeSourdines);
            carte->setClickingTogglesState (true);
            carte->setTooltip (ModelPageRules::aideSourdine (m));
            carte->quandChoisie ([this, m] {
                moteur.params.set (windMute, (float) juce::jlimit (0, 4, m));
                majEtat();
            });
            addAndMakeVisible (carte);
        }

    cellule (cellulesBruit, "NOISE", windNoise, -1.0, "The breath you hear around the tone");
    couleur = cellule (cellulesBruit, "COLOR", windNoiseColor, 2500.0, "The colour of the breath noise: dark (left) to hissy (right)");
    if (brass)
        cellule (cellulesBruit, "HISS", windHiss, -1.0,
                 "The hiss of air through the buzzing lips, which grows with BUZZ and pressure. 1 = as before, 0 = clean lips");
    clics = cellule (cellulesClic, brass ? "CLICKS" : "KEY CLICKS", windClick, -1.0,
                     brass ? "The valves clicking on every new note" : "The keys closing on every new note");
    cellule (cellulesMix, "GAIN", gain, -1.0, {});

    cellule (cellulesTon, "WARM", toneWarm, -1.0, "Lows, a shelf around 200 Hz (-12..+12 dB)");
    cellule (cellulesTon, "NASAL", toneNasal, -1.0, "The band around 1.2 kHz: cut it (left) or push it (right)");
    cellule (cellulesTon, "AIR", toneAir, -1.0, "Highs, a shelf above 5 kHz (-12..+12 dB)");
    voletTon.titre = "TONE";
    volets.construire (voletTon, plusTon, "Warm, nasal and air, on the whole sound", cellulesTon);

    ligne (4, windPress, "PRESSURE " + fleche, "BREATH", {}, "press = blow harder", {}, true);
    ligne (5, pressBright, "PRESSURE " + fleche, "BRIGHT", {}, "press = brighter", {}, true);
    ligne (6, windSlideJet, "SLIDE " + fleche, brass ? "LIPS" : "JET", {},
           brass ? "slide up = tighter lips: a lip slur" : "slide up = shorter jet, toward the octave", {}, true);
    ligne (7, windBend, "PITCH BEND " + fleche, "TUBE", {}, "0 = the valves hold: it wobbles, then breaks", "1 = all follows", true);
    for (int row = 4; row < (brass ? 8 : 7); ++row)
        carteMpe.push_back (&glissieres[(size_t) row]);
    if (! brass)
        glissieres[7].setVisible (false);

    construireJeuEtSortie();
    mono.getProperties().set ("aide", prefixe + "playMono");
    legato.getProperties().set ("aide", prefixe + "playLegato");
    mono.setTooltip ("One note at a time, like a real wind instrument");
    legato.setTooltip ("Overlapping notes are slurred: the breath goes on, only the fingers change");
    terminer();
}

void PageVent::mouseDown (const juce::MouseEvent&) { volets.fermer(); }

void PageVent::majEtatPropre()
{
    using namespace PhysIdx;
    const auto& p = moteur.params;
    const int k = juce::roundToInt (p.get (windKind));
    for (int i = 0; i < cartesSorte.size(); ++i)
        if (cartesSorte[i]->getToggleState() != (k == ModelPageRules::sorteDeCarte (brass, i)))
            cartesSorte[i]->setToggleState (k == ModelPageRules::sorteDeCarte (brass, i), juce::dontSendNotification);
    const int m = juce::roundToInt (p.get (windMute));
    for (int i = 0; i < cartesSourdine.size(); ++i)
        if (cartesSourdine[i]->getToggleState() != (m == i))
            cartesSourdine[i]->setToggleState (m == i, juce::dontSendNotification);
    boutonNoteSuivante.setToggleState (p.get (windCrackMode) > 0.5f, juce::dontSendNotification);

    rendreInactive (*couleur, ModelPageRules::couleurSansEffet (p.get (windNoise), p.mods[(size_t) windNoise]));
    rendreInactive (*clics, ModelPageRules::clicsSansEffet (brass, k));

    VoletsPage::marquer (plusTon, ModelPageRules::tonModifie (p.get (toneWarm), p.get (toneNasal), p.get (toneAir)));
    VoletsPage::marquer (plusAccord, std::abs (p.get (windFine)) > 0.5f);

    const float a = opacitePage();
    for (auto* c : cartesSorte)
        opacite (*c, a);
    for (auto* c : cartesSourdine)
        opacite (*c, a);
}

void PageVent::paint (juce::Graphics& g)
{
    titresSections.peindre (g, opacitePage());
}

void PageVent::resized()
{
    titresSections.vider();
    const int W = getWidth();
    constexpr int largeurCellule = 64, hauteurCellule = 94, titre = 20;
    auto section = [this] (const juce::String& t, int x, int y, int w) { titresSections.ajouter (t, x, y, w); };
    auto poser = [] (std::vector<Cellule*>& cs, int x, int y) {
        for (auto* c : cs)
        {
            c->setBounds (x, y, largeurCellule, hauteurCellule);
            x += largeurCellule;
        }
        return x;
    };

    // Left column: the player's hand (breath, tongue, slurs), then the instrument (kinds, tube).
    const int gauche = 12, colonne = juce::jmax (600, W * 58 / 100);
    int y = 6;
    section ("BREATH", gauche, y, 3 * largeurCellule);
    section (brass ? "TONGUE" : "ATTACK", gauche + 3 * largeurCellule + 12, y, 3 * largeurCellule);
    section ("SLURS", gauche + 6 * largeurCellule + 24, y, 3 * largeurCellule);
    int x = poser (cellulesSouffle, gauche, y + titre);
    x = poser (cellulesLangue, x + 12, y + titre);
    poser (cellulesLiaison, x + 12, y + titre);
    y += titre + hauteurCellule + 6;

    const int largeurLignes = (colonne - gauche - 12) / 2;
    glissieres[0].setBounds (gauche, y, largeurLignes, 53);
    glissieres[1].setBounds (gauche + largeurLignes + 12, y, largeurLignes, 53);
    y += 59;

    section (brass ? "INSTRUMENT" : "FLUTE", gauche, y, colonne - gauche);
    const int largeurCarte = (colonne - gauche - 4 * 6) / 5;
    for (int i = 0; i < cartesSorte.size(); ++i)
        cartesSorte[i]->setBounds (gauche + i * (largeurCarte + 6), y + titre, largeurCarte, 44);
    y += titre + 50;
    glissieres[2].setBounds (gauche, y, largeurLignes, 53);
    glissieres[3].setBounds (gauche + largeurLignes + 12, y, largeurLignes, 53);
    y += 59;

    section ("TUBE", gauche, y, colonne - gauche);
    x = poser (cellulesTube, gauche, y + titre);
    plusAccord.setBounds (x + 4, y + titre + 36, 28, 20);
    if (brass)
        boutonNoteSuivante.setBounds (x + 44, y + titre + 34, 96, 24);
    y += titre + hauteurCellule + 6;

    if (brass)
    {
        section ("MUTE", gauche, y, colonne - gauche);
        for (int i = 0; i < cartesSourdine.size(); ++i)
            cartesSourdine[i]->setBounds (gauche + i * (largeurCarte + 6), y + titre, largeurCarte, 44);
        y += titre + 50;
    }
    carteTube.setBounds (gauche, y + 6, 230, juce::jlimit (60, 148, getHeight() - y - 12));
    {
        const int xv = gauche + 238, l = (colonne - xv - 8) / 2;
        vuesVent[1].setBounds (xv, y + 6, l, carteTube.getHeight());
        vuesVent[2].setBounds (xv + l + 8, y + 6, l, carteTube.getHeight());
    }

    // Right column: noise, clicks and mix on top, then the MPE / PLAY / OUTPUT card.
    const int droite = colonne + 16;
    y = 6;
    section ("NOISE", droite, y, (int) cellulesBruit.size() * largeurCellule);
    x = poser (cellulesBruit, droite, y + titre);
    section (brass ? "VALVES" : "KEYS", x + 8, y, largeurCellule);
    x = poser (cellulesClic, x + 8, y + titre);
    section ("MIX", x + 8, y, largeurCellule + 36);
    x = poser (cellulesMix, x + 8, y + titre);
    plusTon.setBounds (x + 4, y + titre + 36, 28, 20);
    y += titre + hauteurCellule + 12;

    const int largeurCarteJeu = juce::jmax (200, W - droite - 12);
    int xt = droite;
    for (auto* o : { &ongletMpe, &ongletPlay, &ongletOutput })
    {
        o->setBounds (xt, y, 86, 26);
        xt += 90;
    }
    y += 32;
    zoneCarte = { droite, y, largeurCarteJeu, getHeight() - y - 6 };
    int yc = y;
    for (int row = 4; row < 8; ++row)
    {
        glissieres[(size_t) row].setBounds (droite, yc, largeurCarteJeu, 53);
        yc += 57;
    }
    mono.setBounds (droite, y, 80, 24);
    legato.setBounds (droite + 86, y, 80, 24);
    x = droite;
    for (auto* c : cellulesGlisse)
        c->setBounds (x, y + 30, largeurCellule, hauteurCellule), x += largeurCellule;
    for (auto* c : cellulesVibrato)
        c->setBounds (x + 8, y + 30, largeurCellule, hauteurCellule), x += largeurCellule;
    for (int b = 0; b < filtres.size(); ++b)
        filtres[b]->setBounds (droite + b * 44, y, 44, 24);
    x = droite;
    for (auto* c : cellulesFiltre)
        c->setBounds (x, y + 30, largeurCellule, hauteurCellule), x += largeurCellule;
    fader.setBounds (x + 16, y, 44, juce::jmin (160, zoneCarte.getHeight()));
    vueMetre.setBounds (x + 66, y, 40, juce::jmin (160, zoneCarte.getHeight()));

    {
        const int yv = zoneCarte.getY() + 236, l = (largeurCarteJeu - 8) / 2;
        const int h1 = juce::jlimit (40, 100, getHeight() - yv - 120), h2 = juce::jlimit (40, 110, getHeight() - (yv + h1 + 8) - 6);
        vuesVent[0].setBounds (droite, yv, l, h1);
        vuesVent[4].setBounds (droite + l + 8, yv, l, h1);
        vuesVent[3].setBounds (droite, yv + h1 + 8, l, h2);
        vuesVent[5].setBounds (droite + l + 8, yv + h1 + 8, l, h2);
    }
    volets.replacer();
}
