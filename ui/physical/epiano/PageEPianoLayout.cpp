/*
 * Computes the section rectangles from the page's size, places the controls relative to them, and
 * paints the frames, texts and signal arrows from the same rectangles. resized() has to run before
 * paint(), which reads the stored sections and caption zones. The arrows also repeat the top
 * margin of 46 px and the row offset u + 86 as plain numbers, so a change to those in resized()
 * must be made in peindreFleches as well.
 */
#include "ui/physical/epiano/PageEPiano.h"
#include "engines/physical/PhysiqueEngine.h"
#include "ui/bricks/Carte.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

// The E.PIANO page's layout and what it paints itself: the seven sections, the tine section's
// captions and explanation list, the stereo legend, the play section's texts and the arrows.

void PageEPiano::paint (juce::Graphics& g)
{
    using namespace PhysIdx;
    PhysiqueBriques::paintBehindCards (g, SynthUI::PAGE, sections);
    const auto& p = moteur.params;
    const float a = pageOpacity();
    // The entries follow the order of sections; index 3 is the pickup and 4 the amp. The limits
    // are those at which refreshOwnState makes cells inactive.
    const bool marques[7] = { false, false, false, p.get (pickupBark) > 0.001f, p.get (ampDepth) > 0.01f, false, false };
    const char* const titres[7] = { "", "", "", "PICKUP", "AMP", "", "" };
    const char* const sousTitres[7] = { "", "", "", "hears the tine", "tremolo", "", "" };
    for (int k : { 0, 1, 3, 2, 4, 5, 6 })
        PhysiqueBriques::carte (g, sections[(size_t) k], titres[k], sousTitres[k], marques[k]);

    const char* const titresLame[3] = { "THE TINE", "THE TONE BAR", "THE BELL" };
    // The index is clamped because it goes straight into a three-entry array.
    PhysiqueBriques::groupe (g, zoneCaptionLame, titresLame[juce::jlimit (0, 2, lame->courante)], a);
    // The TINE card has no row of buttons, so it gets no second caption.
    if (lame->courante == 1 || lame->courante == 2)
        PhysiqueBriques::groupe (g, zoneCaptionBoutons, lame->courante == 1 ? "COLOR" : "TYPE", a);
    {
        using Paire = std::pair<const char*, juce::String>;
        const bool reed = p.get (epKind) > 0.5f;
        // One list per card of the tine group, in card order. In the PITCH text the literal is
        // split after the multiplication sign because the digit that follows would otherwise be
        // read as part of the hex escape.
        const std::vector<Paire> listes[3] = {
            { { "LEVEL", "how loud the tine itself is, without the bar." }, { "BELL", "how bright the attack is." },
              { "RING", "how long the bell rings." }, { "DECAY", "how long the note sings." },
              { "BAR", reed ? "the fundamental of the reed, and how long it holds." : "the tone bar under the tine, and how long it holds." } },
            { { "LEVEL", "how much fundamental the bar adds." }, { "DECAY", "how long the bar holds, in times DECAY." },
              { "TUNE", "the bar against the tine. A few cents: it beats." }, { "BLOOM", "the bar swells just after the strike." },
              { "COLOR", "the bar's own tone. CLASSIC = as before." } },
            { { "LEVEL", "how loud the bell is, on its own." },
              { "PITCH", juce::String (juce::CharPointer_UTF8 ("where the bell sits: \xc3\x97" "5 to \xc3\x97" "8 the note.")) },
              { "DECAY", "how long the bell rings." }, { "BRIGHT", "the partials above the bell." },
              { "TYPE", "the kind of bell. CLASSIC = as before." } } };
        juce::AttributedString t;
        t.setLineSpacing (3.0f);
        t.setWordWrap (juce::AttributedString::byWord);
        bool premiere = true;
        for (const auto& [etiquette, texte] : listes[juce::jlimit (0, 2, lame->courante)])
        {
            // The line break goes before an entry rather than after it, so the text has no empty
            // line at its end.
            if (! premiere)
                t.append ("\n", PhysiqueUI::police (10.5f, false), PhysiqueBriques::alphaDe (SynthUI::TEXT_LO, a));
            premiere = false;
            t.append (etiquette, PhysiqueUI::police (10.5f, true), PhysiqueBriques::alphaDe (SynthUI::TEXT_MID, a));
            t.append (" " + texte, PhysiqueUI::police (10.5f, false), PhysiqueBriques::alphaDe (SynthUI::TEXT_LO, a));
        }
        t.draw (g, zoneListe.toFloat());
    }
    if (mix->courante == 0)
        mixFaders.paint (g, a);
    peindreFleches (g, a);
    // The strike point with the slide at rest in the middle: half of the slide's depth, applied to
    // the distance left to the tip. With aHit 0.4 and timbreHit 0.5 it is 0.4 + 0.5 x 0.5 x 0.6 =
    // 0.55.
    const float frappe = juce::jlimit (0.0f, 1.0f, p.get (aHit) + 0.5f * p.get (timbreHit) * (1.0f - p.get (aHit)));
    paintPlay (g, "Keyboard without MPE: the slide rests in the middle, the hammer strikes at ",
                "Polyphonic: every finger plays its own note.", "One note at a time. Tied notes glide.", frappe, p.get (aHit));
}

// Draws the signal's path in the gaps between the sections: hammer and damper into the tine, tine
// down to the pickup, pickup to amp, and amp up to the mix. yc1 and yc2 are the middle heights of
// the upper and lower rows.
void PageEPiano::peindreFleches (juce::Graphics& g, float a)
{
    const auto& s = sections;
    const float u = (float) s[0].getHeight(), yc1 = 46.0f + (float) (s[0].getHeight() / 2), yc2 = u + 86.0f + (float) (s[0].getHeight() / 2);
    g.setColour (PhysiqueBriques::alphaDe (SynthUI::ACCENT, a));
    // The line stops 7 px short of the target so that its 2 px stroke does not show past the point
    // of the arrow head.
    auto droite = [&] (float x0, float x1, float y) {
        g.drawLine (x0, y, x1 - 7.0f, y, 2.0f);
        arrowTip (g, { x1 - 1.0f, y }, false);
    };
    const float d1 = (float) s[0].getRight();
    droite (d1, (float) s[2].getX(), yc1);
    // The damper has no arrow head of its own: its line turns up 14 px out, in the middle of the
    // 28 px gap, and joins the hammer's arrow.
    g.drawLine (d1, yc2, d1 + 14.0f, yc2, 2.0f);
    g.drawLine (d1 + 14.0f, yc2, d1 + 14.0f, yc1, 2.0f);
    const float cx = (float) (s[3].getX() + s[3].getWidth() / 2);
    g.drawLine (cx, 46.0f + u, cx, u + 86.0f - 7.0f, 2.0f);
    arrowTip (g, { cx, u + 85.0f }, true);
    g.setFont (PhysiqueUI::police (10.5f, true));
    g.drawText ("THE PICKUP HEARS THE TINE", juce::Rectangle<float> (cx + 12.0f, 46.0f + u, 260.0f, 40.0f), juce::Justification::centredLeft, false);
    droite ((float) s[3].getRight(), (float) s[4].getX(), yc2);
    const float d5 = (float) s[4].getRight();
    // A single path, so that the corners are joined in one stroke. It climbs in the middle of the
    // gap between amp and mix.
    juce::Path chemin;
    chemin.startNewSubPath (d5, yc2);
    chemin.lineTo (d5 + 14.0f, yc2);
    chemin.lineTo (d5 + 14.0f, yc1);
    chemin.lineTo ((float) s[5].getX() - 8.0f, yc1);
    g.strokePath (chemin, juce::PathStrokeType (2.0f));
    arrowTip (g, { (float) s[5].getX() - 1.0f, yc1 }, false);
}

void PageEPiano::resized()
{
    // Below 1156 px wide or 694 px high these minimums take over, and the layout keeps its size
    // instead of shrinking with the page.
    const int w = largeurMise (getWidth()), u = hauteurRangee (getHeight());
    // The amp's width: half of what the lower row leaves, but at least 280 px, which its four 64
    // px cells need. At w = 1156 half would be 248, so it gets 280 and the pickup the remaining
    // 216.
    const int b = juce::jmax ((w - 660) / 2, 280);
    // Columns are 28 px apart and rows 40 px, room for the arrows. At w = 1156 the tine section
    // spans 316 to 840, and pickup (316 to 532) and amp (560 to 840) fill the same width below it.
    sections = { juce::Rectangle<int> { 8, 46, 280, u }, { 8, u + 86, 280, u }, { 316, 46, w - 632, u },
                 { 316, u + 86, w - 660 - b, u }, { 344 + w - 660 - b, u + 86, b, u }, { w - 288, 46, 280, u },
                 { w - 288, u + 86, 280, u } };
    const auto& s1 = sections[0];
    const auto& s2 = sections[1];
    const auto& s3 = sections[2];
    const auto& s4 = sections[3];
    const auto& s5 = sections[4];
    const auto& s6 = sections[5];
    const auto& s7 = sections[6];
    keyStrip.setBounds (8, 8, getWidth() - 16, 30);

    // The places are given in tab order as offset and width; there must not be more of them than
    // the group has tabs.
    auto onglets = [] (Groupe& gr, juce::Rectangle<int> section, std::initializer_list<std::pair<int, int>> places) {
        size_t k = 0;
        for (auto [dx, largeur] : places)
            gr.onglets[k++]->setBounds (section.getX() + dx, section.getY() + 4, largeur, 22);
    };
    // A row of 64 px cells starts 12 px into its section; a row spread over the section, 8 px.
    auto rangee = [] (const std::vector<PhysiqueBriques::Cellule*>& cells, juce::Rectangle<int> section, int y, int largeur,
                      int depuis = 0, int nombre = -1) {
        const int fin = nombre < 0 ? (int) cells.size() : depuis + nombre;
        for (int k = depuis; k < fin; ++k)
            cells[(size_t) k]->setBounds (section.getX() + (largeur == 64 ? 12 : 8) + (k - depuis) * largeur, y, largeur, 94);
    };
    // Cells are 94 px tall, so a row starting here ends 12 px above the section's bottom.
    const int basCellules = u - 106;

    onglets (*marteau, s1, { { 24, 74 }, { 100, 64 }, { 166, 80 } });
    for (auto& carte : marteau->cartes)
        rangee (carte, s1, s1.getY() + basCellules, 64);

    onglets (*etouffoir, s2, { { 24, 74 }, { 100, 64 }, { 166, 80 } });
    rangee (etouffoir->cartes[0], s2, s2.getY() + basCellules, 64);
    // Nine cells do not fit in one row: the first five are 264 / 5 = 52 px wide, the other four 66
    // px. The upper row ends 4 px above the lower one.
    rangee (etouffoir->cartes[1], s2, s2.getY() + u - 204, (s2.getWidth() - 16) / 5, 0, 5);
    rangee (etouffoir->cartes[1], s2, s2.getY() + basCellules, (s2.getWidth() - 16) / 4, 5, 4);
    rangee (etouffoir->cartes[2], s2, s2.getY() + basCellules, (s2.getWidth() - 16) / (int) etouffoir->cartes[2].size());

    const juce::Rectangle<int> vue1 { s1.getX() + 12, s1.getY() + 40, s1.getWidth() - 24, u - 156 };
    const juce::Rectangle<int> vue2 { s2.getX() + 12, s2.getY() + 40, s2.getWidth() - 24, u - 156 };
    vueBaguette.setBounds (vue1);
    vueVelocite.setBounds (vue1);
    // 96 px shorter than the other two drawings of this section, to leave room for the second row
    // of cells.
    vueMeca.setBounds (vue2.withHeight (u - 252));
    vueEtouffoir.setBounds (vue2);
    vueRelache.setBounds (vue2);
    vueTon.setBounds (s6.getX() + 12, s6.getY() + 40, 256, u - 156);

    onglets (*lame, s3, { { 24, 56 }, { 84, 48 }, { 136, 54 } });
    kindReed.setBounds (s3.getRight() - 86, s3.getY() + 4, 76, 22);
    kindTine.setBounds (kindReed.getX() - 76, s3.getY() + 4, 76, 22);
    // The column is as wide as the TINE card, the longest of the three, and the shorter cards
    // start at the same left edge.
    const int o = 64 * (int) lame->cartes[0].size();
    // m moves the caption, cells and list down by half of the spare height: 33 px at u = 300.
    const int colonne = s3.getRight() - 12 - o, m = (u - 234) / 2;
    for (auto& carte : lame->cartes)
        for (size_t k = 0; k < carte.size(); ++k)
            carte[k]->setBounds (colonne + 64 * (int) k, s3.getY() + 58 + m, 64, 94);
    vueLame.setBounds (s3.getX() + 12, s3.getY() + 40, s3.getWidth() - 40 - o, u - 52);
    // The button row sits 44 px above the caption unless that would run into the tabs. At u = 300,
    // q - 44 is 29 px down the section, so the minimum of 32 applies.
    const int q = s3.getY() + 40 + m, c = juce::jmax (q - 44, s3.getY() + 32), x = o / nombreBoutons;
    zoneCaptionLame = { colonne, q, o, 14 };
    zoneListe = { colonne, q + 122, o, 92 };
    zoneCaptionBoutons = { colonne, c, o, 14 };
    // The two sets of buttons share the same places, since their cards are not open together. With
    // o = 384 a step is 76 px and a button 74.
    for (int k = 0; k < nombreBoutons; ++k)
    {
        couleursBarre[(size_t) k].setBounds (colonne + k * x + 1, c + 18, x - 2, 20);
        typesCloche[(size_t) k].setBounds (colonne + k * x + 1, c + 18, x - 2, 20);
    }

    vueMicro.setBounds (s4.getX() + 12, s4.getY() + 40, s4.getWidth() - 24, u - 156);
    vueTremolo.setBounds (s5.getX() + 12, s5.getY() + 40, s5.getWidth() - 24, u - 156);
    rangee (micro->cartes[0], s4, s4.getY() + basCellules, (s4.getWidth() - 16) / (int) micro->cartes[0].size());
    rangee (tremolo->cartes[0], s5, s5.getY() + basCellules, 64);
    // Must follow the row above, which gives rateLibre its bounds; the division cell takes its
    // place when the tempo is locked.
    celluleDivision->setBounds (rateLibre->getBounds());
    sync.setBounds (s5.getRight() - 66, s5.getY() + 4, 56, 22);

    onglets (*mix, s6, { { 24, 70 }, { 96, 60 } });
    for (auto& carte : mix->cartes)
        rangee (carte, s6, s6.getY() + basCellules, 64);
    mixFaders.place (s6, u);
    // Must follow mixFaders.place, as the button takes its position from the fourth fader, where
    // it stands in for the missing caption.
    versMeca.setBounds (mixFaders.faders[3].getX() - 6, s6.getY() + 108, mixFaders.faders[3].getWidth() + 12, 18);

    placePlay (s7, { &rangeeBark, &rangeeBright, &rangeeStrike });
}
