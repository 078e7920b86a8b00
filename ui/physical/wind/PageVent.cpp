/*
 * Builds the flute or brass page of the physical model in the constructor, places every control by
 * hand in resized(), and paints the cards, headings and readings behind them. One flag, brass,
 * picks the texts, the cells and the geometry, so a single class serves both instruments. Controls
 * write to moteur.params, and refreshOwnState() and paint() read the values back from there. The
 * sizes of the cell vectors filled by the constructor drive the spacing in resized(), and the
 * rectangles resized() stores are the ones paint() draws in. Cells must therefore exist before a
 * layout or a refresh runs.
 */
#include "ui/physical/wind/PageVent.h"
#include "engines/physical/PhysiqueEngine.h"
#include "engines/physical/Vent.h"
#include "instrument/physical/ModelPageRules.h"
#include "ui/physical/ColonneEtiquette.h"
#include "ui/bricks/Carte.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/bricks/Selecteur.h"
#include "ui/physical/wind/Silhouettes.h"
#include "ui/physical/wind/VuesVent.h"
#include "ui/style/Palette.h"

using PhysiqueBriques::Cellule;
namespace ToneStrip = PhysiqueBriques::ToneStrip;

namespace
{
// Radio groups work among the children of one parent, and on the brass the kind cards and the mute
// cards share this page as parent. The ids must stay different, or choosing a mute would switch
// the kind card off.
constexpr int groupeSortesCuivre = 4801, groupeSortesFlute = 4811, groupeSourdines = 4821;
// juce::String takes a plain char literal as ASCII, so text with other characters has to go
// through CharPointer_UTF8, here and in paint().
const juce::String fleche (juce::CharPointer_UTF8 ("\xe2\x80\xba "));

// The settings handed to the page frame. The prefix starts the names of most controls, and those
// names also serve as "aide" keys, so changing it changes the keys too.
PagePhysique::Regles reglesVent (bool brass)
{
    PagePhysique::Regles r;
    r.prefixe = brass ? "brass_" : "flute_";
    r.majEtatApresTout = true;
    r.rangeesToujoursPleines = false;
    r.sortieAttenuee = true;
    return r;
}

// Wraps a fixed slider end text as the callback the slider expects. The text is copied into the
// closure, so it outlives the temporary it was made from.
std::function<juce::String()> texteFixe (const juce::String& t)
{
    // An empty text gives an empty std::function, not a function that returns an empty text.
    if (t.isEmpty())
        return {};
    return [t] { return t; };
}
} // namespace

// The base is built before the member brass has a value, so reglesVent() gets the constructor
// argument. Cells are appended in display order, left to right, because resized() places each
// vector in the order it was filled.
PageVent::PageVent (PhysiqueEngine& engine, bool estCuivre) : PagePhysique (engine, reglesVent (estCuivre)), brass (estCuivre)
{
    setOpaque (true);   // paint() starts with an opaque fill of the whole page
    using namespace PhysIdx;
    const auto& prefixe = regles.prefixe;
    // Fills one of the eight slider rows: the row number picks the Glissiere, param the engine
    // value it edits. Rows 0 and 1 belong to the lips or jet, 2 and 3 to the tube, 4 to 7 to the
    // MPE card; resized() relies on this numbering.
    auto ligne = [this] (int row, int param, const juce::String& avant, const juce::String& nom, const juce::String& apres,
                         const juce::String& gauche, const juce::String& droite, bool plein) {
        glissiere (glissieres[(size_t) row], param, avant, nom, apres, valeur2 (param), texteFixe (gauche),
                   texteFixe (droite), plein, {});
    };

    cellule (cellulesSouffle, windBreath);
    cellule (cellulesSouffle, windAttack);
    cellule (cellulesSouffle, windRelease);
    cellule (cellulesLangue, windVel);
    cellule (cellulesLangue, brass ? "TONGUE" : "CHIFF", windChiff, -1.0,
             brass ? "The tongue at the start of each note: a short, hard attack"
                   : "The 'tu' at the start of each note: a puff of air and a chiff");
    cellule (cellulesLangue, brass ? "GROWL" : "FLUTTER", windFlutter, -1.0,
             brass ? "The throat hums while you play: a rough, growling tone"
                   : "Flutter-tongue: the tongue rolls an R while you blow");
    cellule (cellulesLiaison, "SLUR", windSlur, -1.0,
             brass ? "Slurred notes (LEGATO, overlapping keys): the lips step through to the next note, a lip slur; a bigger jump takes longer"
                   : "Slurred notes (LEGATO, overlapping keys): the passage takes the time of the jump, the breath dips; a big jump can crack to the octave");
    cellule (cellulesLiaison, windScoop);
    cellule (cellulesLiaison, windFall);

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

    // The card's place i and the engine's kind k are two different numbers, linked by cardKind().
    // Name, drawing and click all use k; refreshOwnState() goes through the same mapping to find
    // the lit card.
    for (int i = 0; i < 5; ++i)
    {
        const int k = ModelPageRules::cardKind (brass, i);
        const juce::String nom = brass ? Physique::nomCuivre (k) : Physique::nomFlute (k);
        auto* carte = cartesSorte.add (new Vents::CarteChoix (nom, ModelPageRules::sousTitreSorte (brass, k)));
        carte->setName (prefixe + "kind_" + nom.toLowerCase());
        carte->largeurDessin = 52.0f;
        // The flag and the kind are captured by value, so the drawing needs nothing from the page
        // and does not depend on the loop variable.
        carte->dessin = [estCuivre = brass, k] (juce::Graphics& g, juce::Rectangle<float> boite, juce::Colour c) {
            Vents::silhouette (g, estCuivre, k, boite, c, 1.2f);
        };
        carte->getProperties().set ("aide", carte->getName());
        carte->setRadioGroupId (brass ? groupeSortesCuivre : groupeSortesFlute);
        carte->setClickingTogglesState (true);
        carte->quandChoisie ([this, k] {
            // The click stores the kind as a float in the engine. The value is written before
            // majEtat() so that the update works from the new kind.
            moteur.params.set (windKind, (float) juce::jlimit (0, 4, k));
            majEtat();
        });
        addAndMakeVisible (carte);
    }

    ligne (2, windMaterial, {}, "HIGHS", {}, brass ? "copper" : "wood, reed", brass ? "silver" : "metal", true);
    ligne (3, windBright, {}, "BRIGHT", {}, brass ? "dark bell" : "dark", brass ? "open bell" : "bright", true);
    {
        // Names, painters and vuesVent are parallel lists: entry i of each belongs to the same
        // picture, and resized() places the pictures by the same index. Add or move an entry in
        // all of them together.
        const char* noms[6] = { "breathView", "mouthpieceView", "lipsTubeView", "partialsView", "noiseView", "stereoView" };
        // All painters share one signature that ends with the brass flag. The breath and noise
        // painters take no such flag, so a small lambda drops it.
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
            // The pictures let clicks through to the page, so a click on one reaches mouseDown()
            // and closes an open fold-out panel.
            v.setInterceptsMouseClicks (false, false);
            // The painter is copied into the closure because peintres ends with this block. The
            // parameters are read at each paint, so a picture shows the current values.
            v.dessin = [this, peindre = peintres[i]] (juce::Graphics& g, juce::Rectangle<float> z) { peindre (g, z, moteur.params, brass); };
            addAndMakeVisible (v);
            // The frame receives plain pointers. They stay valid because vuesVent is a fixed array
            // inside the page and its elements do not move.
            vues.push_back (&v);
        }
    }
    carteTube.setName (prefixe + "madeof");
    carteTube.getProperties().set ("aide", carteTube.getName());
    carteTube.setTooltip ("What the bore is made of. Click a name: HIGHS and BRIGHT move together. Drag to go between them");
    // The map edits the engine's parameters directly through this pointer. It changes the same two
    // values as the HIGHS and BRIGHT sliders, so its onChange has to bring the rest of the page
    // back in step.
    carteTube.params = &moteur.params;
    carteTube.onChange = [this] { syncFromParams(); };
    addAndMakeVisible (carteTube);
    vues.push_back (&carteTube);

    // These cells come first in the tube row, which gives the brass five cells (bell, body, crack,
    // grit, tune) and the flute two. CRACK must stay third: resized() centres NEXT NOTE under that
    // place.
    if (brass)
    {
        cellule (cellulesTube, windBell);
        cellule (cellulesTube, windBody);
        cellule (cellulesTube, windCrack);
        PhysiqueBriques::styleOn (boutonNoteSuivante);
        boutonNoteSuivante.setName (prefixe + "crackNextNote");
        boutonNoteSuivante.getProperties().set ("aide", boutonNoteSuivante.getName());
        boutonNoteSuivante.setTooltip ("Off: pressure cracks the note (pressing hard, moving the pressure fast). On: when you release a note, it may crack the start of the next one (the chance is CRACK)");
        boutonNoteSuivante.onClick = [this] {
            moteur.params.set (windCrackMode, boutonNoteSuivante.getToggleState() ? 1.0f : 0.0f);
            majEtat();
        };
        // The button is a member on both pages but becomes a child only here, so on the flute it
        // is not shown, although resized() skips it and refreshOwnState() still sets its state.
        addAndMakeVisible (boutonNoteSuivante);
    }
    cellule (cellulesTube, "GRIT", windGrit, -1.0,
             brass ? "Grain: a soft drive and the buzz of the lips (0 = clean)"
                   : "Grain: a soft drive and the noise of the jet (0 = clean)");
    cellule (cellulesTube, windTune);
    cellule (cellulesAccord, windFine);
    voletAccord.titre = "FINE TUNING";
    // The panel gets its title and its cell before build() ties it to its plus button; the TONE
    // panel below follows the same order.
    volets.build (voletAccord, plusAccord, "Fine tuning", cellulesAccord);

    // Mutes exist on the brass alone. On the flute cartesSourdine stays empty, so the loops over
    // it elsewhere do nothing. Here the card's place and the mute number are the same, unlike the
    // kind cards.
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
            carte->setTooltip (ModelPageRules::muteHelp (m));
            carte->quandChoisie ([this, m] {
                moteur.params.set (windMute, (float) juce::jlimit (0, 4, m));
                majEtat();
            });
            addAndMakeVisible (carte);
        }

    cellule (cellulesBruit, windNoise);
    // The pointers to this cell and to the clicks cell are kept because refreshOwnState() greys
    // them out. It dereferences both without a null test, and paint() does so with clics, so both
    // have to be set before either runs.
    couleur = cellule (cellulesBruit, windNoiseColor);
    if (brass)
        cellule (cellulesBruit, windHiss);
    clics = cellule (cellulesClic, brass ? "CLICKS" : "KEY CLICKS", windClick, -1.0,
                     brass ? "The valves clicking on every new note" : "The keys closing on every new note");
    cellule (cellulesMix, ToneStrip::cell (gain));

    toneCells (cellulesTon);
    voletTon.titre = "TONE";
    volets.build (voletTon, plusTon, "Warm, nasal and air, on the whole sound", cellulesTon);

    // The four expression rows. Row 7 is filled on the flute too, to keep the array uniform, but
    // is left out of mpeCard and hidden just below.
    ligne (4, windPress, "PRESSURE " + fleche, "BREATH", {}, "press = blow harder", {}, true);
    ligne (5, pressBright, "PRESSURE " + fleche, "BRIGHT", {}, "press = brighter", {}, true);
    ligne (6, windSlideJet, "SLIDE " + fleche, brass ? "LIPS" : "JET", {},
           brass ? "slide up = tighter lips: a lip slur" : "slide up = shorter jet, toward the octave", {}, true);
    ligne (7, windBend, "PITCH BEND " + fleche, "TUBE", {}, "0 = the valves hold: it wobbles, then breaks", "1 = all follows", true);
    // Brass hands over rows 4 to 7, the flute rows 4 to 6. mpeCard holds pointers into the fixed
    // array glissieres, which stay valid for the life of the page.
    for (int row = 4; row < (brass ? 8 : 7); ++row)
        mpeCard.push_back (&glissieres[(size_t) row]);
    if (! brass)
        glissieres[7].setVisible (false);

    buildPlayAndOutput();
    mono.getProperties().set ("aide", prefixe + "playMono");
    legato.getProperties().set ("aide", prefixe + "playLegato");
    mono.setTooltip ("One note at a time, like a real wind instrument");
    legato.setTooltip ("Overlapping notes are slurred: the breath goes on, only the fingers change");
    finishSetup();
}

// Reached by clicks on the bare page and on the pictures, which let the mouse through; a click
// taken by a control does not arrive here.
void PageVent::mouseDown (const juce::MouseEvent&) { volets.fermer(); }

// Brings the cards, the greyed cells and the plus marks in line with the parameters. Toggle states
// are set with dontSendNotification, so the refresh does not send change messages that could write
// the parameter again.
void PageVent::refreshOwnState()
{
    using namespace PhysIdx;
    const auto& p = moteur.params;
    // Parameters are floats, so choices are rounded before comparing: 1.9999 still lights the card
    // of kind 2. A value that rounds outside 0..4 matches no card.
    const int k = juce::roundToInt (p.get (windKind));
    for (int i = 0; i < cartesSorte.size(); ++i)
        if (cartesSorte[i]->getToggleState() != (k == ModelPageRules::cardKind (brass, i)))
            cartesSorte[i]->setToggleState (k == ModelPageRules::cardKind (brass, i), juce::dontSendNotification);
    const int m = juce::roundToInt (p.get (windMute));
    for (int i = 0; i < cartesSourdine.size(); ++i)
        if (cartesSourdine[i]->getToggleState() != (m == i))
            cartesSourdine[i]->setToggleState (m == i, juce::dontSendNotification);
    boutonNoteSuivante.setToggleState (p.get (windCrackMode) > 0.5f, juce::dontSendNotification);

    // The noise colour is judged from the noise level together with its modulation entry, not from
    // the level alone. The clicks are judged from the kind, since some instruments have no valves
    // or keys.
    setInactive (*couleur, ModelPageRules::colourHasNoEffect (p.get (windNoise), p.mods[(size_t) windNoise]));
    setInactive (*clics, ModelPageRules::clicksHaveNoEffect (brass, k));

    // A mark on the plus button shows that a folded panel holds changed values. Fine tuning counts
    // as changed beyond 0.5 either way: -3 marks the button, 0.4 does not.
    VoletsPage::marquer (plusTon, ModelPageRules::toneChanged (p.get (toneWarm), p.get (toneNasal), p.get (toneAir)));
    VoletsPage::marquer (plusAccord, std::abs (p.get (windFine)) > 0.5f);

    // The cards get the same opacity that paint() applies to the texts, so both fade together.
    const float a = pageOpacity();
    for (auto* c : cartesSorte)
        applyOpacity (*c, a);
    for (auto* c : cartesSourdine)
        applyOpacity (*c, a);
}

// The middle branch joins the two fixed widths without a jump: W 1322 gives 150, 1340 gives 168,
// 1359 gives 187, and from 1360 it stays 188.
int PageVent::largeurColonne (int W) noexcept { return W < 1322 ? 150 : W < 1360 ? W - 1172 : 188; }

// 584 is what the other rows, the gaps and the bottom margin take. Brass: 336 above, then 8 + 112
// + 8 + 112 below and a margin of 8; flute: 392 above, then 8 + 176 and 8. Change a row height in
// resized() and this sum must follow. Under H 784 the minimum of 200 holds and the rows run past
// the page's lower margin.
int PageVent::hauteurTube (int H) noexcept { return juce::jmax (H - 584, 200); }

// The row found by ligneProche() is valid only in the table of the same instrument, so both calls
// take the same flag. With no material near enough the text starts at the kind, as in "CONCERT
// FLUTE".
juce::String PageVent::valeurTube (bool estCuivre, int kind, float materiau, float brillance)
{
    const int k = juce::jlimit (0, 4, kind);
    const int proche = Vents::CarteTube::ligneProche (estCuivre, materiau, brillance);
    juce::String v = proche >= 0 ? juce::String (Vents::matieres (estCuivre).points[proche].nom) + " " : juce::String();
    v += estCuivre ? Physique::nomCuivre (k) : Physique::nomFlute (k);
    // Kind 3, the pan pipes, is the one flute kind whose name stands without the added word.
    if (! estCuivre && kind != 3)
        v += " FLUTE";
    return v;
}

float PageVent::tailleValeur (const juce::String& value) noexcept { return PhysiqueBriques::tailleValeur (value); }

// Draws a tile's heading line: a dot, filled when the tile is active and hollow when not, then the
// title, then the subtitle in what width is left. alpha scales each text colour's own alpha; the
// separator keeps its full strength.
void PageVent::enteteTuile (juce::Graphics& g, juce::Rectangle<int> r, const juce::String& title, const juce::String& subtitle, bool on,
                            bool separator, float alpha) const
{
    using PhysiqueBriques::alphaDe;
    // On a narrow page a tile's computed width can reach zero or less, and then nothing is drawn.
    if (r.getWidth() <= 0 || r.getHeight() <= 0)
        return;
    const float x = (float) r.getX(), y = (float) r.getY(), w = (float) r.getWidth();
    if (separator)
    {
        g.setColour (SynthUI::BORDER);
        g.fillRect (r.getX(), r.getY() + 10, 1, r.getHeight() - 20);
    }
    if (on)
    {
        g.setColour (alphaDe (SynthUI::ACCENT, SynthUI::ACCENT.getFloatAlpha() * alpha));
        g.fillEllipse (x + 9.0f, y + 11.0f, 6.0f, 6.0f);
    }
    else
    {
        g.setColour (alphaDe (SynthUI::TEXT_LO, SynthUI::TEXT_LO.getFloatAlpha() * alpha));
        g.drawEllipse (x + 9.0f, y + 11.0f, 6.0f, 6.0f, 1.0f);
    }
    const auto fTitre = PhysiqueUI::police (11.0f, true);
    // The measured title width decides where the subtitle starts. With a title 60 wide in a tile
    // 216 wide, the subtitle runs from 86 to 204, which leaves 12 at the right. A long title
    // leaves width 0, not a negative one.
    const float tw = fTitre.getStringWidthFloat (title);
    g.setColour (alphaDe (SynthUI::TEXT_HI, SynthUI::TEXT_HI.getFloatAlpha() * alpha));
    g.setFont (fTitre);
    g.drawText (title, juce::Rectangle<float> (x + 20.0f, y + 7.0f, tw + 4.0f, 14.0f), juce::Justification::centredLeft, false);
    g.setColour (alphaDe (SynthUI::TEXT_LO, SynthUI::TEXT_LO.getFloatAlpha() * alpha));
    g.setFont (PhysiqueUI::police (9.5f, false));
    g.drawText (subtitle, juce::Rectangle<float> (x + 26.0f + tw, y + 7.0f, juce::jmax (0.0f, w - 38.0f - tw), 14.0f),
                juce::Justification::centredLeft, true);
}

void PageVent::paint (juce::Graphics& g)
{
    // The background has to come first, since everything below is drawn over it. It also keeps the
    // promise made by setOpaque (true).
    PhysiqueBriques::paintBehindCards (g, SynthUI::PAGE, { zoneSouffle, zoneBouche, zoneTube, zoneSourdine, zoneBruits, zoneMix, zoneCarte });
    using namespace PhysIdx;
    using PhysiqueBriques::alphaDe;
    const auto& p = moteur.params;
    const float a = pageOpacity();
    auto dim = [a] (juce::Colour c) { return alphaDe (c, c.getFloatAlpha() * a); };

    for (auto z : { zoneSouffle, zoneBouche, zoneTube, zoneSourdine, zoneBruits })
        PhysiqueBriques::carteRangee (g, z);
    PhysiqueBriques::carte (g, zoneMix, "MIX", {}, true);
    PhysiqueBriques::carte (g, zoneCarte, {}, {}, true);

    // Values up to 0.01 count as off, so a knob resting a hair above zero does not light the tile.
    // The same threshold serves the other tiles.
    const bool langue = p.get (windChiff) > 0.01f || p.get (windFlutter) > 0.01f;
    PhysiqueBriques::colonneEtiquette (g, colonneSouffle, "BLOWN BY", langue ? "AIR + TONGUE" : "AIR", 22, "pressure blows harder", a);
    enteteTuile (g, tuileAir, "AIR", "the breath", true, false, a);
    enteteTuile (g, tuileLangue, brass ? juce::String (juce::CharPointer_UTF8 ("TONGUE \xc2\xb7 THROAT")) : juce::String ("TONGUE"),
                 "how a note starts", langue, true, a);
    enteteTuile (g, tuileLiaison, "BETWEEN NOTES", "how notes connect",
                 p.get (windSlur) > 0.01f || p.get (windScoop) > 0.01f || p.get (windFall) > 0.01f, true, a);
    enteteTuile (g, tuileMaintenant, "NOW", "the breath", true, true, a);

    // The two instruments cut the same range differently. At 0.5 the brass reads "LIPS ON THE
    // NOTE" (0.35 to 0.65, ends included) while the flute reads "BETWEEN REGISTERS" (0.35 up to,
    // not including, 0.6).
    const float v = p.get (windJet);
    if (brass)
        PhysiqueBriques::colonneEtiquette (g, colonneBouche, "THE LIPS", v < 0.35f ? "LOOSE LIPS" : v > 0.65f ? "TIGHT LIPS" : "LIPS ON THE NOTE", 5,
                   "tuned on the note you play.\n\nSLIDE > LIPS tightens them while you play: a lip slur.", a);
    else
        PhysiqueBriques::colonneEtiquette (g, colonneBouche, "THE JET",
                   v >= 0.6f ? juce::String ("JET ON THE NOTE") : v >= 0.35f ? juce::String ("BETWEEN REGISTERS")
                                                                 : juce::String (juce::CharPointer_UTF8 ("SHORT JET \xc2\xb7 OCTAVE")),
                   -1, "the jet sets the tube on the note you play.\n\nSLIDE > JET moves the lips while you play (MPE card).", a);
    const float materiau = p.get (windMaterial), brillance = p.get (windBright);
    // valeurTube() repeats this lookup with the same values, so the big reading, the material
    // number and the "starting point" line agree. -1 means that no named material is close, and it
    // must not be used as an index.
    const int proche = Vents::CarteTube::ligneProche (brass, materiau, brillance);
    const auto& noms = Vents::matieres (brass);
    PhysiqueBriques::colonneEtiquette (g, colonneTube, brass ? "THE HORN" : "THE TUBE", valeurTube (brass, juce::roundToInt (p.get (windKind)), materiau, brillance),
               proche >= 0 ? noms.points[proche].matiere : -1,
               proche >= 0 ? "starting point " + juce::String (noms.points[proche].nom) : juce::String ("between the names: custom"), a);
    PhysiqueBriques::texteGris (g, "click a name: HIGHS and BRIGHT move together", noteCarteTube, a, 2);
    if (brass)
    {
        PhysiqueBriques::texteGris (g, "BLARE: brassy when you blow hard. CRACK: the lips break.", noteTube, a, 1);
        const int u = juce::roundToInt (p.get (windMute));
        PhysiqueBriques::colonneEtiquette (g, colonneSourdine, "MUTE", u != 0 ? juce::String (Physique::nomSourdine (juce::jlimit (0, 4, u))) + " MUTE" : "OPEN BELL", -1,
                   u != 0 ? ModelPageRules::sousTitreSourdine (u) : "nothing in the bell: the full horn", a);
        PhysiqueBriques::texteGris (g, "No knob: a mute is in, or out. On WAH, your slide is the hand.", noteSourdine, a, 3);
    }
    // A greyed cell counts as silent whatever its knob says: a trombone with CLICKS at 0.5 still
    // reads "BREATH" and shows a hollow dot. The inactive flag comes from refreshOwnState().
    const bool clicsActifs = p.get (windClick) > 0.01f && ! clics->inactive;
    PhysiqueBriques::colonneEtiquette (g, colonneBruits, "ALSO HEARD", clicsActifs ? (brass ? "BREATH + VALVES" : "BREATH + KEYS") : "BREATH", -1,
               "the sounds around the note", a);
    PhysiqueBriques::groupe (g, groupeAir, "THE AIR YOU HEAR", a);
    enteteTuile (g, tuileClics, brass ? "VALVES" : "KEYS", "metal on metal", clicsActifs, true, a);
    PhysiqueBriques::texteGris (g, clics->inactive ? (brass ? "A trombone has no valves." : "This flute has no keys.")
                                                   : "A small metal knock on every new note.",
                                noteClics, a, 3);

    // Only the texts of the chosen card are painted: 0 is MPE, 1 is PLAY, anything else OUTPUT.
    // Their rectangles overlap, so drawing two sets would mix them.
    if (carteCourante == 0)
    {
        const auto plain = PhysiqueUI::police (10.5f, false);
        auto t = PhysiqueBriques::texteNote();
        t.append ("Keyboard without MPE: no pressure, so the breath is LEVEL ", plain, dim (SynthUI::TEXT_LO));
        // The breath level is printed live with two decimals, so 0.7 shows as 0.70.
        t.append (juce::String (p.get (windBreath), 2), PhysiqueUI::mono (10.5f), dim (SynthUI::TEXT_MID));
        t.append ("; the slide rests in the middle.\n", plain, dim (SynthUI::TEXT_LO));
        PhysiqueBriques::ajouterClicDroit (t, a);
        t.draw (g, noteMpe.toFloat());
    }
    else if (carteCourante == 1)
    {
        PhysiqueBriques::groupe (g, groupeNotes, "NOTES", a);
        PhysiqueBriques::groupe (g, groupeVibrato, "VIBRATO", a);
        g.setColour (dim (SynthUI::TEXT_LO));
        g.setFont (PhysiqueUI::police (10.5f, false));
        g.drawFittedText ("A wind vibrato is mostly a breath vibrato: the tone swells, the pitch moves a little.", noteVibrato,
                          juce::Justification::topLeft, 3, 1.0f);
    }
    else
    {
        PhysiqueBriques::groupe (g, groupeFiltre, "FILTER", a);
        PhysiqueBriques::groupe (g, groupeSortie, "OUTPUT", a);
    }
    PhysiqueBriques::legendeTon (g, zoneTon, a);
}

// Turns the page size into the bounds of every control and into the rectangles paint() uses. Order
// matters: the rows are stacked from zoneTube downwards, and later values are measured from
// earlier ones.
void PageVent::resized()
{
    // The panels are closed first, because the buttons they belong to are about to move.
    volets.fermer();
    const bool B = brass;
    const int W = getWidth(), H = getHeight();
    // R is the right edge of the row cards: they start at 8 and are W - 324 wide, which ends at W
    // - 316. The right column begins at W - 288.
    const int c = largeurColonne (W), h2 = hauteurTube (H), R = W - 316;
    zoneSouffle = { 8, 8, W - 324, 120 };
    zoneBouche = { 8, 136, W - 324, B ? 192 : 248 };
    zoneTube = { 8, B ? 336 : 392, W - 324, h2 };
    zoneSourdine = B ? juce::Rectangle<int> (8, zoneTube.getBottom() + 8, W - 324, 112) : juce::Rectangle<int>();
    zoneBruits = { 8, B ? zoneTube.getBottom() + 128 : zoneTube.getBottom() + 8, W - 324, B ? 112 : 176 };
    zoneMix = { W - 288, 8, 280, B ? 320 : 376 };
    // Its height is taken from zoneBruits, so the right column ends level with the last row on
    // both instruments.
    zoneCarte = { W - 288, B ? 336 : 392, 280, zoneBruits.getBottom() - (B ? 336 : 392) };
    auto colonne = [c] (juce::Rectangle<int> z) { return juce::Rectangle<int> (z.getX(), z.getY(), c, z.getHeight()); };
    colonneSouffle = colonne (zoneSouffle);
    colonneBouche = colonne (zoneBouche);
    colonneTube = colonne (zoneTube);
    colonneSourdine = B ? colonne (zoneSourdine) : juce::Rectangle<int> (0, 0, c, 0);
    colonneBruits = colonne (zoneBruits);
    tuileAir = { c + 8, 8, 216, 120 };
    tuileLangue = { c + 224, 8, 216, 120 };
    tuileLiaison = { c + 440, 8, 216, 120 };
    // Takes the width left after the three fixed tiles and ends exactly at R.
    tuileMaintenant = { c + 656, 8, W - c - 972, 120 };
    const int n = (int) cellulesTube.size(), pb = (int) cellulesBruit.size();
    // The mute card width. Where the narrow form hands over, at W - c = 1116, the formula also
    // gives 110 ((1116 - 536) / 5 - 6), so the width does not jump; it grows from there to at most
    // 150.
    const int s = W - c - 336 >= 780 ? juce::jmin ((W - c - 536) / 5, 156) - 6 : 110;
    noteCarteTube = { c + 262, zoneTube.getY() + 178, 150, 30 };
    noteTube = { R - 64 * n - 40, zoneTube.getY() + (B ? 182 : 164), 64 * n + 28, B ? 16 : 30 };
    noteSourdine = B ? juce::Rectangle<int> (5 * s + c + 62, zoneSourdine.getY() + 14, R - (5 * s + c + 62) - 12, 60) : juce::Rectangle<int>();
    groupeAir = { c + 20, zoneBruits.getY() + 4, 300, 14 };
    zoneTon = { zoneMix.getX() + 124, zoneMix.getBottom() - 76, 120, 30 };
    const int xc = zoneCarte.getX() + 12, yc = zoneCarte.getY(), hc = zoneCarte.getHeight();
    // Starts 15 under the last slider row, which ends at 293 with four rows and 227 with three.
    // The height does not fall below 40.
    noteMpe = { xc, yc + (B ? 308 : 242), 256, juce::jmax (hc - (B ? 308 : 242), 52) - 12 };
    // Fills the space down to 4 above the NOTES heading, which hangs from the card's bottom; the
    // height stays at 14 or more.
    noteVibrato = { xc, yc + 74, 256, juce::jmax (hc, 336) - 322 };
    groupeNotes = { xc, zoneCarte.getBottom() - 244, 256, 14 };
    groupeVibrato = { xc, zoneCarte.getBottom() - 124, 256, 14 };
    groupeFiltre = { xc, yc + 38, 256, 16 };
    groupeSortie = { xc, yc + 188, 256, 16 };

    // Sets cells side by side, 64 apart and 64 wide, so three of them fill a 216 tile with 12 free
    // at each side.
    auto rang = [] (std::vector<Cellule*>& cs, int x, int y) {
        for (auto* cell : cs)
            cell->setBounds (x, y, 64, 94), x += 64;
    };
    rang (cellulesSouffle, c + 20, 30);
    rang (cellulesLangue, tuileLangue.getX() + 12, 30);
    rang (cellulesLiaison, tuileLiaison.getX() + 12, 30);
    vuesVent[0].setBounds (tuileMaintenant.getX() + 12, 32, juce::jmax (tuileMaintenant.getWidth() - 24, 0), 86);

    // The mouthpiece picture gets about 52 % of the row, at least 200 wide, and the sliders the
    // rest. For W 1360 (c 188, R 1044), m is 440, the picture 428 and the sliders 380.
    const int m = juce::jmax (212, ((R - c) * 52 - 416) / 100);
    vuesVent[1].setBounds (c + 20, 148, m - 12, B ? 168 : 224);
    const int xl = c + m + 24, wl = R - xl - 12;
    glissieres[0].setBounds (xl, 150, wl, 53);
    glissieres[1].setBounds (xl, 210, wl, 53);
    vuesVent[2].setBounds (xl, 270, wl, B ? 46 : 102);

    // Five cards with gaps of 6 fill the row to 12 before R: for W 1360, k is 160 and the last
    // card ends at 1032.
    const int k = (W - c - 372) / 5, yt = zoneTube.getY(), hm = juce::jmin (h2 - 70, 148);
    for (int i = 0; i < cartesSorte.size(); ++i)
        cartesSorte[i]->setBounds (c + 20 + i * (k + 6), yt + 10, k, 40);
    carteTube.setBounds (c + 20, yt + 60, 230, hm);
    glissieres[2].setBounds (c + 262, yt + 64, 140, 53);
    glissieres[3].setBounds (c + 262, yt + 124, 140, 53);
    // What remains between the sliders and the right-aligned cells. Under 160 the partials picture
    // gets empty bounds and disappears. At W 1360 the flute has 262 and shows it; the brass, with
    // five cells, has 70 and does not until W 1450.
    const int f = R - 64 * n - 466 - c;
    vuesVent[3].setBounds (f < 160 ? juce::Rectangle<int>() : juce::Rectangle<int> (c + 414, yt + 60, f, hm));
    rang (cellulesTube, R - 64 * n - 40, yt + 64);
    plusAccord.setBounds (R - 38, yt + 100, 24, 16);
    if (B)
    {
        // Centred on the third cell, CRACK: with n = 5 both centres lie at R - 200.
        boutonNoteSuivante.setBounds (R - 64 * n + 82, yt + 160, 76, 18);
        for (int i = 0; i < cartesSourdine.size(); ++i)
            cartesSourdine[i]->setBounds (c + 20 + i * (s + 6), zoneSourdine.getY() + 12, s, 40);
    }
    const int yb = zoneBruits.getY();
    rang (cellulesBruit, c + 20, yb + 20);
    // The noise picture takes the room between its cells and the clicks tile, at least 100 wide.
    // The clicks tile is then measured from its right edge, so these bounds must be set first.
    vuesVent[4].setBounds (c + 32 + 64 * pb, yb + 24, juce::jmax (juce::jmin (R - c - 20, 728) - 64 * pb - 300, 100), zoneBruits.getHeight() - 34);
    const int V = vuesVent[4].getRight();
    tuileClics = { V + 16, yb, R - V - 16, zoneBruits.getHeight() };
    noteClics = { tuileClics.getX() + 108, yb + 28, tuileClics.getWidth() - 120, 50 };
    if (! cellulesClic.empty())
        cellulesClic.front()->setBounds (V + 28, yb + 22, 84, 94);

    vuesVent[5].setBounds (zoneMix.getX() + 12, 48, 256, zoneMix.getHeight() - 156);
    rang (cellulesMix, zoneMix.getX() + 12, zoneMix.getBottom() - 106);
    plusTon.setBounds (zoneMix.getX() + 92, zoneMix.getBottom() - 70, 24, 16);

    ongletMpe.setBounds (zoneCarte.getX() + 24, yc + 4, 50, 22);
    ongletPlay.setBounds (zoneCarte.getX() + 78, yc + 4, 56, 22);
    ongletOutput.setBounds (zoneCarte.getX() + 138, yc + 4, 70, 22);
    // All four rows get bounds, even the hidden one on the flute.
    for (int row = 4; row < 8; ++row)
        glissieres[(size_t) row].setBounds (xc, yc + 42 + 66 * (row - 4), 256, 53);
    mono.setBounds (xc, yc + 42, 70, 24);
    legato.setBounds (zoneCarte.getX() + 90, yc + 42, 84, 24);
    rang (cellulesGlisse, xc, zoneCarte.getBottom() - 226);
    rang (cellulesVibrato, xc, zoneCarte.getBottom() - 106);
    for (int b = 0; b < filtres.size(); ++b)
        filtres[b]->setBounds (xc + 64 * b, yc + 56, 64, 24);
    rang (cellulesFiltre, xc, yc + 86);
    // The fader and the meter end 8 above the card's bottom while the card is 256 to 376 high;
    // outside that range their height stops at 40 or 160.
    const int gf = juce::jmin (juce::jmax (hc, 256), 376) - 216;
    fader.setBounds (xc, yc + 208, 52, gf);
    vueMetre.setBounds (zoneCarte.getX() + 74, yc + 208, 194, gf);
}
