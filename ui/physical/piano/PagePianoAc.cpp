/*
 * Lays out and draws the piano page as two rows of three cards, with the hammer and dampers on the
 * left, the strings and soundboard in the middle, and the output and playing controls on the
 * right. The constructor creates the cells, buttons and views and hands the cells to groups; the
 * page frame it derives from takes care of the shared parts. Choice buttons write a parameter and
 * ask for a refresh, and refreshOwnState lights them again from the parameters, which remain the
 * reference. resized computes the card rectangles that paint then uses for titles and arrows, so a
 * layout must come before the first drawing.
 */
#include "ui/physical/piano/PagePianoAc.h"
#include "engines/physical/PhysiqueEngine.h"
#include "ui/bricks/Carte.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

using PhysiqueBriques::Cellule;
namespace ToneStrip = PhysiqueBriques::ToneStrip;

namespace
{
// The mark between a gesture and its target in the slide labels, as in "PRESSURE › SWELL". It
// already ends with a space.
const juce::String fleche = juce::CharPointer_UTF8 ("\xe2\x80\xba ");
}

PagePianoAc::PagePianoAc (PhysiqueEngine& engine)
    : PageClavier (engine, Regles { "piano_", { PhysIdx::vibDepth, PhysIdx::toneWarm, PhysIdx::toneNasal, PhysIdx::toneAir, PhysIdx::pianoSoft },
                                    false, true, true, false },
                   false, "PIANO")
{
    setOpaque (true);   // paint() starts with an opaque fill of the whole page
    using namespace PhysIdx;
    // These lists only gather the cells for the addCard calls below. Their order is the order on
    // screen from left to right, since resized places a card's cells by index.
    std::vector<Cellule*> cMarteau, cEtouffoir, cCordes, cTable, cMix, ton;
    cellule (cMarteau, pianoHard);
    cellule (cMarteau, pianoVel);
    cellule (cMarteau, pianoStrike);
    cellule (cMarteau, pianoThump);
    cellule (cEtouffoir, pianoDamper);
    cellule (cEtouffoir, pianoPedal);
    cellule (cEtouffoir, pianoKeyOff);
    cellule (cEtouffoir, pianoPedalNoise);
    // Kept by pointer because refreshOwnState greys this cell when there is a single string.
    unisson = cellule (cCordes, pianoUnison);
    cellule (cCordes, pianoStiff);
    cellule (cCordes, pianoDecay);
    cellule (cCordes, pianoTone);
    cellule (cTable, pianoSize);
    cellule (cTable, pianoLid);
    cellule (cTable, pianoMic);
    cellule (cTable, pianoReso);
    cellule (cMix, ToneStrip::cell (width, { width, "Stereo: low notes to the left, high notes to the right, as the player hears it" }));
    cellule (cMix, ToneStrip::cell (gain));
    toneCells (ton);

    marteau = &groupe ("HAMMER");
    addCard (*marteau, {}, cMarteau);
    etouffoir = &groupe ("DAMPER");
    addCard (*etouffoir, {}, cEtouffoir);
    cordesGroupe = &groupe ("STRINGS");
    addCard (*cordesGroupe, {}, cCordes);
    table = &groupe ("SOUNDBOARD");
    addCard (*table, {}, cTable);
    // The one group here with two cards. MIX is added first and TONE second, and majPages and
    // resized count on those indices 0 and 1.
    mix = &groupe ("OUT");
    addCard (*mix, "MIX", cMix);
    addCard (*mix, "TONE", ton);

    buildPlayAndOutput();
    // Added after the shared build, so the piano's own cell comes behind whatever that build has
    // put in the glide list.
    cellule (cellulesGlisse, pianoSoft);
    glissiere (rangeeSwell, pianoPressSwell, "PRESSURE " + fleche, "SWELL", {}, valeur2 (pianoPressSwell),
               [] { return juce::String ("press = the note swells"); }, {}, true,
               "Pressing after the strike makes the note swell and ring on, as no real piano can");
    glissiere (rangeeBright, pianoPressBright, "PRESSURE " + fleche, "BRIGHT", {}, valeur2 (pianoPressBright),
               [] { return juce::String ("no pressure: dark"); }, [] { return juce::String ("full: open"); }, true,
               "Pressure opens the sound; a light touch is darker (0 = always open)");
    glissiere (rangeeStrike, pianoSlideStrike, "SLIDE " + fleche, "STRIKE", {}, valeur2 (pianoSlideStrike),
               [] { return juce::String ("slide up = toward the end"); }, {}, true,
               "Sliding up (timbre) moves the hammer toward the end of the string");
    // The list holds the addresses of members of this page; it does not own the rows.
    for (auto* r : { &rangeeSwell, &rangeeBright, &rangeeStrike })
        mpeCard.push_back (r);

    const char* const aidesCordes[3] = { "One string per note: pure, no beating", "Two strings per note, slightly apart",
                                         "Three strings per note, as in the middle and top of a real piano" };
    // The button at index k stands for k + 1 strings: index 0 writes 1 and index 2 writes 3.
    for (int k = 0; k < 3; ++k)
        choix (boutonsCordes[(size_t) k], 4601, pianoStrings, (float) (k + 1), juce::String (k + 1), aidesCordes[k]);
    // Model, board and string count have separate radio ids (4605, 4602 and 4601). With a shared
    // id, choosing a board would put out the chosen model.
    choix (classique, 4605, pianoModel, 0.0f, "CLASSIC", "The original piano: its stretch tuning and how long its strings ring");
    choix (concert, 4605, pianoModel, 1.0f, "CONCERT", "A concert grand, recorded and measured: lower bass, a very high top C, and strings that ring much longer");
    choix (queue, 4602, pianoBoard, 0.0f, "GRAND", "A concert grand: a big board, deep lows, an open sound");
    choix (droit, 4602, pianoBoard, 1.0f, "UPRIGHT", "An upright: a smaller board, closer to the wall, a boxier middle");

    for (auto [vue, nom] : { std::pair<juce::Component*, const char*> { &vueMarteau, "vueMarteau" }, { &vueEtouffoir, "vueEtouffoir" },
                             { &vueCordes, "vueCordes" }, { &vueTable, "vueTable" }, { &vueSortie, "vueSortiePiano" },
                             { &vueTon, "vueTon" } })
        addView (*vue, nom, true);
    // The six views read the engine's live parameters through this pointer and keep no values set
    // here.
    vueMarteau.params = vueEtouffoir.params = vueCordes.params = vueTable.params = vueSortie.params = vueTon.params = &moteur.params;

    bindKeys();
    finishSetup();
}

// Turns a button into one option of a radio group that writes `valeur` to one parameter. Its
// component name joins the parameter's id and the lower-case label, so a new label also changes
// that name.
void PagePianoAc::choix (juce::TextButton& b, int radio, int paramIndex, float valeur, const juce::String& nom,
                         const juce::String& aide)
{
    styleButton (b);
    b.setButtonText (nom);
    b.setName ("piano_" + juce::String (PhysiqueParams::desc (paramIndex).id) + "_" + nom.toLowerCase());
    b.setTooltip (aide);
    b.setRadioGroupId (radio);
    b.setClickingTogglesState (true);
    // Lighting a radio button puts out its neighbour, whose onClick may run as well. The test lets
    // the lit button alone write; otherwise the old choice could be stored too. The captured
    // reference requires the button to live as long as its handler, which holds for members.
    b.onClick = [this, &b, paramIndex, valeur] {
        if (! b.getToggleState())
            return;
        moteur.params.set (paramIndex, valeur);
        majEtat();
    };
    addAndMakeVisible (b);
}

// Rounds, then clamps: 0.4 rounds to 0 and gives 1, and 3.6 rounds to 4 and gives 3. The result
// minus one is thus a valid index into boutonsCordes.
int PagePianoAc::cordes (float pianoStrings) noexcept { return juce::jlimit (1, 3, juce::roundToInt (pianoStrings)); }

// Brings the page's own buttons in line with the parameters, whoever changed them.
void PagePianoAc::refreshOwnState()
{
    using namespace PhysIdx;
    const auto& p = moteur.params;
    const int n = cordes (p.get (pianoStrings));
    // Lighting one button is enough, as the radio group puts the others out. No notification is
    // sent, so reading the parameter does not write it again.
    boutonsCordes[(size_t) (n - 1)].setToggleState (true, juce::dontSendNotification);
    (p.get (pianoModel) > 0.5f ? concert : classique).setToggleState (true, juce::dontSendNotification);
    (p.get (pianoBoard) > 0.5f ? droit : queue).setToggleState (true, juce::dontSendNotification);
    // With one string per note there is nothing to set apart, so UNISON has no effect.
    setInactive (*unisson, n < 2);
    const float a = pageOpacity();
    for (auto* c : std::initializer_list<juce::Component*> { &keyStrip, &classique, &concert, &queue, &droit, &boutonsCordes[0],
                                                              &boutonsCordes[1], &boutonsCordes[2] })
        applyOpacity (*c, a);
}

// The base goes first, then the page picks the view above the knobs. The two views have the same
// bounds, so exactly one may show: the first for MIX, the second for TONE.
void PagePianoAc::majPages()
{
    PageClavier::majPages();
    vueSortie.setVisible (mix->courante == 0);
    vueTon.setVisible (mix->courante == 1);
}

namespace
{
/** A legend: each label in bold then its description, one pair a line. */
void legende (juce::Graphics& g, juce::Rectangle<int> zone, std::initializer_list<std::pair<const char*, const char*>> paires, float a)
{
    juce::AttributedString t;
    t.setLineSpacing (3.0f);
    t.setWordWrap (juce::AttributedString::byWord);
    bool premiere = true;
    for (auto [etiquette, texte] : paires)
    {
        // The line break goes before each pair except the first, which leaves no empty line at the
        // end.
        if (! premiere)
            t.append ("\n", PhysiqueUI::police (10.5f, false), PhysiqueBriques::alphaDe (SynthUI::TEXT_LO, a));
        premiere = false;
        t.append (etiquette, PhysiqueUI::police (10.5f, true), PhysiqueBriques::alphaDe (SynthUI::TEXT_MID, a));
        t.append (juce::String (" ") + texte, PhysiqueUI::police (10.5f, false), PhysiqueBriques::alphaDe (SynthUI::TEXT_LO, a));
    }
    t.draw (g, zone.toFloat());
}
} // namespace

// Draws from back to front: page, cards, headings and legends, then the arrows that show the
// sound's path, and last the playing card's text.
void PagePianoAc::paint (juce::Graphics& g)
{
    using namespace PhysIdx;
    PhysiqueBriques::paintBehindCards (g, SynthUI::PAGE, cartes);
    const float a = pageOpacity();
    // Indexed like `cartes`. The last two titles are empty; on the output card, the MIX and TONE
    // tabs take that place.
    const char* const titres[6] = { "HAMMER", "DAMPERS", "STRINGS", "SOUNDBOARD", "", "" };
    const char* const sousTitres[6] = { "strikes the strings", "key up, pedal", "", "", "", "" };
    const bool marques[6] = { true, true, false, false, true, true };
    for (size_t k = 0; k < cartes.size(); ++k)
        PhysiqueBriques::carte (g, cartes[k], titres[k], sousTitres[k], marques[k]);
    PhysiqueBriques::groupe (g, zoneCordes, "THE STRINGS", a);
    PhysiqueBriques::groupe (g, zoneTable, "THE BOARD", a);
    legende (g, legendeCordes, { { "CLASSIC / CONCERT", "the tuning, how long they ring." }, { "1 2 3", "strings per note." },
                                 { "UNISON", "strings together or apart." }, { "STIFF", "how far the partials climb." },
                                 { "DECAY", "how long they ring." }, { "TONE", "dark or bright." } }, a);
    legende (g, legendeTable, { { "GRAND / UPRIGHT", "the kind of board." }, { "SIZE", "a small or a big board." },
                                { "LID", "closed or open." }, { "MIC", "close to the strings or far." },
                                { "RESO", "how much the notes make the board sing." } }, a);
    // Repeats the layout of resized: rows start at 46 and r + 86. With r = 300 the second row
    // starts at 386 and the row centres are m1 = 196 and m2 = 536. Change both methods together.
    const float r = (float) cartes[0].getHeight(), t2 = r + 86.0f, m1 = 46.0f + r / 2.0f, m2 = t2 + r / 2.0f;
    // Undoes the wc - 288 of resized to get the layout width back, which can be larger than the
    // page's own width.
    const float wc = (float) cartes[4].getX() + 288.0f;
    g.setColour (PhysiqueBriques::alphaDe (SynthUI::ACCENT, a));
    g.drawLine (288.0f, m1, 314.0f, m1, 2.0f);
    arrowTip (g, { 315.0f, m1 }, false);
    // The damper's line has no tip of its own: it turns up at x = 302 and joins the hammer's arrow
    // into the strings.
    g.drawLine (288.0f, m2, 302.0f, m2, 2.0f);
    g.drawLine (302.0f, m2, 302.0f, m1, 2.0f);
    // Runs down the 40 px gap between the two middle cards, under the centre of the strings view.
    const float xm = (float) (vueCordes.getX() + vueCordes.getWidth() / 2);
    g.drawLine (xm, 46.0f + r, xm, t2 - 2.0f, 3.0f);
    arrowTip (g, { xm, t2 - 1.0f }, true);
    g.setFont (PhysiqueUI::police (10.5f, true));
    g.drawText ("THE STRINGS SHAKE THE BOARD", juce::Rectangle<float> (xm + 12.0f, 46.0f + r, 300.0f, 40.0f), juce::Justification::centredLeft, false);
    // The right edge of the soundboard card. With wc = 992 it is 676; the line turns up at 690 and
    // reaches the output card, whose edge is at 704.
    const float b = wc - 316.0f;
    juce::Path chemin;
    chemin.startNewSubPath (b, m2);
    chemin.lineTo (b + 14.0f, m2);
    chemin.lineTo (b + 14.0f, m1);
    chemin.lineTo (wc - 290.0f, m1);
    g.strokePath (chemin, juce::PathStrokeType (2.0f));
    arrowTip (g, { wc - 289.0f, m1 }, false);

    const auto& p = moteur.params;
    const float s = p.get (pianoStrike);
    // Without MPE the slide rests at 0.5, so the hammer strikes at s + 0.5 * slide * (1 - s). A
    // strike of 0.2 with a slide amount of 0.5 gives 0.2 + 0.25 * 0.8 = 0.4. The limit keeps the
    // printed position between 0 and 1.
    paintPlay (g, "Keyboard without MPE: no pressure, no swell; the slide rests in the middle, the hammer strikes at ",
                "Polyphonic, like a real piano. The sustain pedal (CC64) holds the notes.",
                "One note at a time. Tied notes glide, without a new strike.",
                juce::jlimit (0.0f, 1.0f, s + 0.5f * p.get (pianoSlideStrike) * (1.0f - s)), s);
}

void PagePianoAc::resized()
{
    // A page 900 high gives r = (900 - 94) / 2 = 403. The second row starts at 489 and ends at
    // 892, 8 px above the bottom. Below the minimum sizes the layout stops shrinking and runs past
    // the page's edges.
    const int wc = largeurMise (getWidth()), r = hauteurRangee (getHeight()), t = 46, t2 = r + 86;
    // Filled first because the lines below measure from these rectangles. The order is by column,
    // top card then bottom card, and paint's title arrays follow it.
    cartes = { juce::Rectangle<int> { 8, t, 280, r }, { 8, t2, 280, r }, { 316, t, wc - 632, r }, { 316, t2, wc - 632, r },
               { wc - 288, t, 280, r }, { wc - 288, t2, 280, r } };
    // Half the height left over by a block of 234 px, which centres the knobs and their legend: 33
    // px for r = 300, and never negative.
    const int j = juce::jmax ((r - 234) / 2, 0);
    const int droiteCordes = cartes[2].getRight(), droiteTable = cartes[3].getRight();
    // Uses the page's real width and not wc, so the key strip follows the page even below the
    // minimum width.
    keyStrip.setBounds (8, 8, getWidth() - 16, 30);

    auto rangee = [] (const std::vector<PhysiqueBriques::Cellule*>& cells, int x, int y) {
        for (size_t k = 0; k < cells.size(); ++k)
            cells[k]->setBounds (x + 64 * (int) k, y, 64, 94);
    };
    // The view ends 10 px above the knobs: its bottom is t + r - 116 and the knobs start at t + r
    // - 106.
    vueMarteau.setBounds (20, t + 40, 256, r - 156);
    rangee (marteau->cartes[0], 20, t + r - 106);
    vueEtouffoir.setBounds (20, t2 + 40, 256, r - 156);
    rangee (etouffoir->cartes[0], 20, t2 + r - 106);

    // The view takes the width left by the four knobs beside it: 64 px at the minimum width of
    // 992, and all of any extra width.
    vueCordes.setBounds (328, t + 40, wc - 928, r - 52);
    rangee (cordesGroupe->cartes[0], droiteCordes - 268, t + 58 + j);
    for (int k = 0; k < 3; ++k)
        boutonsCordes[(size_t) k].setBounds (droiteCordes - 112 + 34 * k, t + 4, 34, 22);
    classique.setBounds (droiteCordes - 282, t + 4, 76, 22);
    concert.setBounds (droiteCordes - 206, t + 4, 84, 22);
    zoneCordes = { droiteCordes - 268, t + 40 + j, 256, 14 };
    // Normally ends 22 px above the card's bottom edge, wherever the centring offset j puts its
    // top.
    legendeCordes = { droiteCordes - 268, t + 162 + j, 256, juce::jmax (r - j - 184, 72) };

    vueTable.setBounds (328, t2 + 40, wc - 928, r - 52);
    rangee (table->cartes[0], droiteTable - 268, t2 + 58 + j);
    queue.setBounds (droiteTable - 170, t2 + 4, 76, 22);
    droit.setBounds (droiteTable - 94, t2 + 4, 84, 22);
    zoneTable = { droiteTable - 268, t2 + 40 + j, 256, 14 };
    legendeTable = { droiteTable - 268, t2 + 162 + j, 256, juce::jmax (r - j - 184, 60) };

    mix->onglets[0]->setBounds (wc - 264, t + 4, 70, 22);
    mix->onglets[1]->setBounds (wc - 192, t + 4, 60, 22);
    vueSortie.setBounds (wc - 276, t + 40, 256, r - 156);
    vueTon.setBounds (wc - 276, t + 40, 256, r - 156);
    // Both cards' cells get the same places, since MIX and TONE are shown in turn.
    for (auto& carte : mix->cartes)
        rangee (carte, wc - 276, t + r - 106);

    placePlay (cartes[5], { &rangeeSwell, &rangeeBright, &rangeeStrike });
}
