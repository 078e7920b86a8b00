/*
 * Builds, lays out and paints the guitar page over the engine's parameters. The constructor
 * creates the cards, cells, sliders and pictures and wires them to moteur.params; card choices
 * write there and then ask the page to refresh, and refreshOwnState carries the values back to the
 * cards. paint draws the frames, headings and notes from the same parameters, using the rectangles
 * that resized computed. Lists filled in the constructor set the order in which resized places
 * things, so the two must change together.
 */
#include "ui/physical/guitar/PageGuitare.h"
#include "engines/physical/CaisseGuitare.h"
#include "engines/physical/Guitare.h"
#include "engines/physical/PhysiqueEngine.h"
#include "instrument/physical/GuitarStrings.h"
#include "instrument/physical/ModelPageRules.h"
#include "ui/physical/ColonneEtiquette.h"
#include "ui/bricks/Carte.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/physical/guitar/DessinsGuitare.h"
#include "ui/physical/guitar/VuesGuitare.h"
#include "ui/style/Palette.h"

using PhysiqueBriques::Cellule;
namespace ToneStrip = PhysiqueBriques::ToneStrip;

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

// Wraps a constant caption as a function, the form in which the sliders take their end texts. The
// text is copied into the closure, so it doesn't depend on the pointer afterwards.
std::function<juce::String()> texteFixe (const char* t)
{
    return [s = juce::String (t)] { return s; };
}

/** Lights exactly the card whose index is the rounded value. */
void allumer (juce::OwnedArray<Vents::CarteChoix>& cartes, float valeur)
{
    // No notification is sent, because this only mirrors a stored value and must not act as a new
    // choice. A value that rounds to no card's index turns them all off.
    const int k = juce::roundToInt (valeur);
    for (int i = 0; i < cartes.size(); ++i)
        if (cartes[i]->getToggleState() != (i == k))
            cartes[i]->setToggleState (i == k, juce::dontSendNotification);
}
} // namespace

// Creates a card, adds it to the page and returns a pointer for further setup; the list keeps
// ownership, so callers must not delete it. The cards are all children of this page, so each group
// needs its own radio id or choosing a body would switch off the pluck.
Vents::CarteChoix* PageGuitare::carte (juce::OwnedArray<Vents::CarteChoix>& liste, const juce::String& groupe,
                                       const juce::String& nom, const juce::String& sousTitre, const juce::String& aide, int radio)
{
    auto* c = liste.add (new Vents::CarteChoix (nom, sousTitre));
    // The name doubles as the help key: group "string" with name "NYLON" gives "gtr_string_nylon".
    // Renaming a card therefore changes its key as well.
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
    setOpaque (true);   // paint() starts with an opaque fill of the whole page
    using namespace PhysIdx;
    const char* sousCorde[2] = { "nylon trebles, wound basses", "steel strings, wound basses" };
    const char* aidesCorde[2] = { "A classical guitar: nylon, fingers, a round body. PLUCK, STRING and BODY load together",
                                  "A steel-string guitar: a pick, a dreadnought. PLUCK, STRING and BODY load together" };
    for (int i = 0; i < 2; ++i)
    {
        auto* c = carte (cartesCorde, "string", Physique::nomCordeGtr (i), sousCorde[i], aidesCorde[i], 4901);
        c->largeurDessin = 52.0f;
        c->dessin = [i] (juce::Graphics& g, juce::Rectangle<float> b, juce::Colour col) { GuitareUI::cordes (g, i, b, col); };
        // A string card loads several settings at once, so the whole page is resynchronised after
        // the load; the pluck and body cards write one parameter and call only majEtat. The index
        // is captured by value because the loop variable is gone when the click comes.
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
        // Painters and names run parallel to vuesGuitare, and resized places the pictures by the
        // same indices. Reordering one list means reordering the others, or a picture lands in the
        // wrong row.
        const Peintre peintres[6] = { GuitareUI::dessinerBout, GuitareUI::dessinerTemps, GuitareUI::dessinerPartiels,
                                      GuitareUI::dessinerMain, GuitareUI::dessinerReponseCaisse, GuitareUI::dessinerStereo };
        const char* noms[6] = { "gtrEndView", "gtrTimeView", "gtrPartialsView", "gtrHandView", "gtrBodyView", "gtrStereoView" };
        for (size_t i = 0; i < vuesGuitare.size(); ++i)
        {
            auto& v = vuesGuitare[i];
            v.setName (noms[i]);
            // The pictures let clicks through to the page, whose mouseDown closes the fold-outs.
            v.setInterceptsMouseClicks (false, false);
            // The painter is copied into the closure, since the local table disappears when the
            // constructor ends. Parameters are read at each drawing, so a repaint is enough to
            // show new values.
            v.dessin = [this, peindre = peintres[i]] (juce::Graphics& g, juce::Rectangle<float> zone) { peindre (g, zone, moteur.params); };
            addAndMakeVisible (v);
            vues.push_back (&v);
        }
    }
    vuePosition.setName ("gtr_position");
    // The view writes the position parameter itself through this pointer, then calls onChange so
    // that the rest of the page, such as the PLUCK heading, can follow.
    vuePosition.params = &moteur.params;
    vuePosition.onChange = [this] { majEtat(); };
    addAndMakeVisible (vuePosition);
    vues.push_back (&vuePosition);

    // Within each list, the order of these calls is the order from left to right on screen,
    // because resized walks the lists with rang.
    cellule (cellulesAttaque, gtrHard);
    cellule (cellulesAttaque, gtrSnap);
    glissiere (glissieres[0], gtrAngle, {}, "ANGLE", "  where the finger pulls the string", valeur2 (gtrAngle),
               texteFixe ("along the top: long, it sings"), texteFixe ("into the top: short, knocked"), false,
               "Pulled toward the top, the string hands its energy to the body fast: loud, short. Pulled along the top, it rings longer");
    cellule (cellulesCorde, gtrDecay);
    cellule (cellulesCorde, gtrDamp);
    cellule (cellulesCorde, gtrStiff);
    cellule (cellulesCorde, gtrBeat);
    cellule (cellulesCorde, gtrDrift);
    cellule (cellulesMain, gtrFret);
    cellule (cellulesMain, gtrBuzz);
    cellule (cellulesMain, gtrMute);
    cellule (cellulesMain, gtrRelease);
    cellule (cellulesMain, gtrSlide);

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
    cellule (cellulesCaisse, gtrSize);
    cellule (cellulesCaisse, gtrAir);
    cellule (cellulesCaisse, gtrTop);
    cellule (cellulesCaisse, gtrSymp);
    cellule (cellulesCaisse, gtrMix);
    cellule (cellulesLargeur, ToneStrip::cell (width, { width, "Low strings to the left, high strings to the right; the body opens too" }));
    cellule (cellulesLargeur, ToneStrip::cell (gain));

    // The tone cells must exist before build receives their list. resized gives them no bounds,
    // since they belong to the fold-out and not to a row.
    toneCells (cellulesTon);
    voletTon.titre = "TONE";
    volets.build (voletTon, plusTon, "Warm, nasal and air, on the whole sound", cellulesTon);

    // The escaped bytes need the UTF-8 wrapper, because juce::String reads a plain char pointer as
    // ASCII.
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
    // Slider 0 is ANGLE and sits in the PLUCK row, so only 1 to 3 join the MPE card.
    for (int row = 1; row < 4; ++row)
        mpeCard.push_back (&glissieres[(size_t) row]);

    buildPlayAndOutput();
    mono.setTooltip ("One string at a time");
    legato.setTooltip ("Overlapping notes are hammered on: no new pluck");
    mono.getProperties().set ("aide", "gtr_playMono");
    legato.getProperties().set ("aide", "gtr_playLegato");
    // front() needs a cell in the list already. The two cells added below come after it, so this
    // tooltip must go on the frame's own glide cell, and the frame's controls have to be built
    // first.
    cellulesGlisse.front()->slider.setTooltip ("How long the finger takes to slide to a slurred note");
    cellule (cellulesGlisse, gtrTune);
    cellule (cellulesGlisse, gtrFine);
    finishSetup();
}

// A click that reaches the bare page closes an open fold-out.
void PageGuitare::mouseDown (const juce::MouseEvent&) { volets.fermer(); }

// Brings the cards in line with the parameters: which one is lit in each group, the mark on the
// TONE button and the opacity of the page. It writes no parameter, so it can run after any change
// without starting another.
void PageGuitare::refreshOwnState()
{
    using namespace PhysIdx;
    const auto& p = moteur.params;
    allumer (cartesCorde, p.get (gtrString));
    allumer (cartesAttaque, p.get (gtrPluck));
    allumer (cartesCaisse, p.get (gtrBody));
    VoletsPage::marquer (plusTon, ModelPageRules::toneChanged (p.get (toneWarm), p.get (toneNasal), p.get (toneAir)));
    const float a = pageOpacity();
    // The lists are visited through pointers because an OwnedArray can't be copied.
    for (auto* liste : { &cartesCorde, &cartesAttaque, &cartesCaisse })
        for (auto* c : *liste)
            applyOpacity (*c, a);
}

juce::String PageGuitare::valeurAttaque (int pluck, float position)
{
    // Each limit belongs to the zone above it: 0.18 reads BRIDGE SIDE and 0.55 reads OVER THE
    // HOLE. A pluck of 0 at 0.30 gives "FINGER · BRIDGE SIDE".
    const char* zone = position < 0.18f ? "AT THE BRIDGE" : position < 0.55f ? "BRIDGE SIDE" : position < 0.75f ? "OVER THE HOLE" : "OVER THE NECK";
    return juce::String (Physique::nomAttaqueGtr (juce::jlimit (0, 3, pluck))) + juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 ")) + zone;
}

juce::String PageGuitare::valeurMain (float fret, float mute)
{
    // Values from 0.08 to 0.7 inclusive read FRETTED. A fret of 0.5 with a mute of 0.3 gives
    // "FRETTED + PALM", while a mute of exactly 0.2 adds nothing.
    juce::String v = fret < 0.08f ? "OPEN STRING" : fret > 0.7f ? "SOFT FINGER" : "FRETTED";
    return mute > 0.2f ? v + " + PALM" : v;
}

void PageGuitare::paint (juce::Graphics& g)
{
    PhysiqueBriques::paintBehindCards (g, SynthUI::PAGE, { zoneGuitare, zoneAttaque, zoneCorde, zoneMain, zoneCaisse, zoneMix, zoneCarte });
    using namespace PhysIdx;
    using PhysiqueBriques::alphaDe;
    using PhysiqueBriques::texteGris;
    const auto& p = moteur.params;
    const float a = pageOpacity();
    // Scales a colour's own alpha by the page opacity, for the attributed text below, which takes
    // a finished colour and no opacity argument.
    auto dim = [a] (juce::Colour c) { return alphaDe (c, c.getFloatAlpha() * a); };
    for (auto z : { zoneGuitare, zoneAttaque, zoneCorde, zoneMain, zoneCaisse })
        PhysiqueBriques::carteRangee (g, z);
    PhysiqueBriques::carte (g, zoneMix, "MIX", {}, true);
    PhysiqueBriques::carte (g, zoneCarte, {}, {}, true);

    const juce::String point (juce::CharPointer_UTF8 (" \xc2\xb7 "));
    // Rounded as in allumer, so the words change at the same value as the lit card: 0.6 already
    // reads STEEL.
    const bool acier = juce::roundToInt (p.get (gtrString)) == 1;
    PhysiqueBriques::colonneEtiquette (g, colonneGuitare, "GUITAR", acier ? "STEEL" : "NYLON", -1, "the strings you play", a);
    texteGris (g, "A guitar is a starting point: PLUCK, STRING and BODY load together. Then change anything.", noteGuitare, a);
    // The clamp is required here, since the result indexes the four phrases below.
    const int attaque = juce::jlimit (0, 3, juce::roundToInt (p.get (gtrPluck)));
    const char* phrases[4] = { "soft flesh, a round attack", "the nail, a clear attack", "plastic, a bright edge", "the thumb, dark and full" };
    PhysiqueBriques::colonneEtiquette (g, colonneAttaque, "PLUCK" + point + "the right hand", valeurAttaque (attaque, p.get (gtrPosition)), -1,
                                       juce::String (Physique::nomAttaqueGtr (attaque)) + ": " + phrases[attaque]
                                           + ".\n\nSLIDE > POSITION moves the point while you play (MPE card).",
                                       a);
    PhysiqueBriques::groupe (g, groupeToucher, "THE TOUCH", a);
    texteGris (g, "POSITION: drag the point on the string. Slide moves it while you play.", noteAngle, a);
    PhysiqueBriques::colonneEtiquette (g, colonneCorde, "STRING" + point + "it rings", acier ? "STEEL STRING" : "NYLON STRING", acier ? 3 : 0,
                                       acier ? "a stiff string: bright, the highs ring long" : "a soft string: the highs fade first", a);
    PhysiqueBriques::groupe (g, groupeCorde, "HOW IT RINGS", a);
    PhysiqueBriques::colonneEtiquette (g, colonneMain, "HAND" + point + "the left hand", valeurMain (p.get (gtrFret), p.get (gtrMute)), -1,
                                       "the hand that holds the string", a);
    texteGris (g, "MUTE: the palm on the strings, by the bridge. Pressure lays it down.\nSLIDE: the squeak on wound strings, when the finger slides.",
               noteMain, a);
    PhysiqueBriques::colonneEtiquette (g, colonneCaisse, "BODY" + point + "the box",
                                       Physique::nomCaisseGtr (juce::jlimit (0, 3, juce::roundToInt (p.get (gtrBody)))), 12,
                                       "the box around the strings: its air, its top, the other strings", a);
    texteGris (g, "MIX 0 = the dry string, 1 = all the box.", noteCaisse, a);

    // The three tabs share one card and their notes and headings overlap, so just the current
    // tab's texts are drawn.
    if (carteCourante == 0)
    {
        const auto plain = PhysiqueUI::police (10.5f, false);
        auto t = PhysiqueBriques::texteNote();
        t.append ("Keyboard without MPE: no pressure, no mute; the pluck stays at POSITION.\n", plain, dim (SynthUI::TEXT_LO));
        PhysiqueBriques::ajouterClicDroit (t, a);
        t.draw (g, noteMpe.toFloat());
    }
    else if (carteCourante == 1)
    {
        PhysiqueBriques::groupe (g, groupeNotes, "NOTES", a);
        PhysiqueBriques::groupe (g, groupeVibrato, "VIBRATO", a);
        // The legato setting changes the text only in mono; a polyphonic page shows the first
        // sentence whatever legato holds.
        const bool enMono = p.get (playMono) > 0.5f;
        texteGris (g, ! enMono ? "Polyphonic: one string per finger. Each note is plucked."
                    : p.get (playLegato) > 0.5f ? "One string. Overlapping notes are hammered on: no new pluck."
                                                : "One string. Each note is plucked again.",
                   noteJeu, a);
    }
    else
    {
        PhysiqueBriques::groupe (g, groupeFiltre, "FILTER", a);
        PhysiqueBriques::groupe (g, groupeSortie, "OUTPUT", a);
    }
    PhysiqueBriques::legendeTon (g, zoneTon, a);
}

// Places everything from the page's width and height. The left rows have fixed tops with 8 pixel
// gaps, and the bottom row and lower right card absorb extra height. Rectangles used by paint are
// set first, then the bounds of the child components.
void PageGuitare::resized()
{
    volets.fermer();
    // Below 770 pixels the layout stops shrinking and runs past the bottom edge, so the BODY row
    // keeps at least 170 pixels.
    const int W = getWidth(), Hh = juce::jmax (getHeight(), 770);
    // Label column width. From 1322 to 1360 the column takes each added pixel, growing from 150 to
    // 188, while the content beside it stays 824 wide; outside that range the content takes the
    // change.
    const int c = W < 1322 ? 150 : W < 1360 ? W - 1172 : 188;
    // E is the right limit of the row contents, 12 pixels inside the cards' edge, and A is the
    // width left after the labels. At W = 1360, E is 1032 and A is 824.
    const int E = W - 328, A = E - (c + 20);
    // Width of the string view and of the pluck cards above it: 42 percent of A, between 300 and
    // 420. With A = 824 it is 346. Multiplying before dividing keeps the integer result exact to
    // the pixel.
    const int M = A >= 715 ? juce::jmin (42 * A / 100, 420) : 300;
    // d is the width right of five cells, and v is the hand picture's share, which leaves 190
    // pixels for its note. At W = 1360, d is 488 and v is 298; v starts from 200 at d = 390, so
    // there is no jump at the switch.
    const int d = E - (c + 356), v = d >= 390 ? juce::jmin (d, 490) - 190 : 200, h6 = Hh - 400;
    zoneGuitare = { 8, 8, W - 324, 72 };
    zoneAttaque = { 8, 88, W - 324, 216 };
    zoneCorde = { 8, 312, W - 324, 144 };
    zoneMain = { 8, 464, W - 324, 120 };
    zoneCaisse = { 8, 592, W - 324, Hh - 600 };
    zoneMix = { W - 288, 8, 280, 376 };
    zoneCarte = { W - 288, 392, 280, h6 };
    auto colonne = [c] (juce::Rectangle<int> z) { return juce::Rectangle<int> (8, z.getY(), c, z.getHeight()); };
    colonneGuitare = colonne (zoneGuitare);
    colonneAttaque = colonne (zoneAttaque);
    colonneCorde = colonne (zoneCorde);
    colonneMain = colonne (zoneMain);
    colonneCaisse = colonne (zoneCaisse);
    noteGuitare = { c + 604, 20, E - (c + 604), 48 };
    groupeToucher = { c + M + 36, 94, 128, 14 };
    noteAngle = { c + M + 36, 272, E - (c + M + 36), 26 };
    groupeCorde = { c + 20, 320, 320, 14 };
    noteMain = { v + c + 368, 476, E - (v + c + 368), 96 };
    noteCaisse = { c + 20, 754, 320, 30 };
    zoneTon = { W - 104, 308, 90, 30 };
    noteMpe = { W - 276, 636, 256, juce::jmax (h6 - 256, 40) };
    // With h6 = Hh - 400 this ends at Hh - 256, 4 pixels above the NOTES heading, which is also
    // tied to the bottom.
    noteJeu = { W - 276, 466, 256, juce::jmax (h6, 336) - 322 };
    groupeNotes = { W - 276, Hh - 252, 256, 14 };
    groupeVibrato = { W - 276, Hh - 132, 256, 14 };
    groupeFiltre = { W - 276, 430, 256, 16 };
    groupeSortie = { W - 276, 580, 256, 16 };

    // Sets cells edge to edge, 64 pixels each. Five cells end 16 pixels before the pictures at c +
    // 356, so a sixth in the STRING, HAND or BODY row would cover the picture.
    auto rang = [] (std::vector<Cellule*>& cs, int x, int y) {
        for (auto* cell : cs)
            cell->setBounds (x, y, 64, 94), x += 64;
    };
    for (int j = 0; j < cartesCorde.size(); ++j)
        cartesCorde[j]->setBounds (c + 20 + 288 * j, 18, 280, 52);
    // Four cards and three gaps of 6 fill the width: M = 346 gives cards of 82, and 4 * 82 + 18 is
    // 346 again. Other widths leave up to 3 pixels unused on the right.
    const int pc = (M - 18) / 4, bc = (A - 18) / 4;
    for (int j = 0; j < cartesAttaque.size(); ++j)
        cartesAttaque[j]->setBounds (c + 20 + j * (pc + 6), 98, pc, 40);
    vuePosition.setBounds (c + 20, 146, M, 148);
    rang (cellulesAttaque, c + M + 36, 110);
    vuesGuitare[0].setBounds (c + M + 176, 100, juce::jmax (E - (c + M + 176), 120), 100);
    glissieres[0].setBounds (c + M + 36, 214, E - (c + M + 36), 53);
    rang (cellulesCorde, c + 20, 338);
    // The second picture runs from q to E and so takes the odd pixel: d = 489 gives widths of 240
    // and 241.
    const int moitie = (d - 8) / 2, q = c + 364 + moitie;
    vuesGuitare[1].setBounds (c + 356, 322, moitie, 124);
    vuesGuitare[2].setBounds (q, 322, E - q, 124);
    rang (cellulesMain, c + 20, 486);
    vuesGuitare[3].setBounds (c + 356, 474, v, 100);
    for (int j = 0; j < cartesCaisse.size(); ++j)
        cartesCaisse[j]->setBounds (c + 20 + j * (bc + 6), 602, bc, 44);
    rang (cellulesCaisse, c + 20, 654);
    vuesGuitare[4].setBounds (c + 356, 652, d, Hh - 670);
    vuesGuitare[5].setBounds (W - 276, 48, 256, 220);
    rang (cellulesLargeur, W - 276, 278);
    plusTon.setBounds (W - 136, 314, 24, 16);
    ongletMpe.setBounds (W - 264, 396, 50, 22);
    ongletPlay.setBounds (W - 210, 396, 56, 22);
    ongletOutput.setBounds (W - 150, 396, 70, 22);
    // Controls of all the tabs get bounds here whichever tab is current, and they overlap: the
    // first MPE row and the MONO button both start at y 434.
    for (int r = 1; r <= 3; ++r)
        glissieres[(size_t) r].setBounds (W - 276, 434 + 66 * (r - 1), 256, 53);
    mono.setBounds (W - 276, 434, 70, 24);
    legato.setBounds (W - 198, 434, 84, 24);
    rang (cellulesGlisse, W - 276, Hh - 234);
    rang (cellulesVibrato, W - 276, Hh - 114);
    for (int k = 0; k < filtres.size(); ++k)
        filtres[k]->setBounds (W - 276 + 64 * k, 448, 64, 24);
    rang (cellulesFiltre, W - 276, 478);
    // The fader and meter grow with the card only from 154 to 160 pixels; beyond that, extra
    // height stays empty below them.
    const int gf = juce::jmin (juce::jmax (h6, 256), 376) - 216;
    fader.setBounds (W - 276, 600, 52, gf);
    vueMetre.setBounds (W - 214, 600, 194, gf);
}
