/*
 * Lays out and draws the saxophone page: breath and noises on the left, reed and bore in the
 * middle, and output and playing controls on the right. The constructor creates views, cells and
 * tabs, and the page frame it derives from builds the shared playing and output parts. Two
 * switches decide what the right column shows: carteMix for the upper card and carteCourante for
 * the lower one. resized stores the card size, the headings and the text areas, and paint draws
 * from them, so the two must keep the same geometry.
 */
#include "ui/physical/sax/PageSaxo.h"
#include "engines/physical/PhysiqueEngine.h"
#include "instrument/physical/ModelPageRules.h"
#include "ui/physical/ColonneEtiquette.h"
#include "ui/bricks/Carte.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

using PhysiqueBriques::Cellule;
namespace ToneStrip = PhysiqueBriques::ToneStrip;

namespace
{
// Radio id shared by the MIX and TONE tabs; it must differ from the ids of other radio groups on
// this page, or their buttons would put these out.
constexpr int groupeMix = 4501;

PagePhysique::Regles reglesSaxo()
{
    using namespace PhysIdx;
    PagePhysique::Regles r;
    r.prefixe = "sax_";
    // Besides the vibrato and tone entries, the list holds parameters that decide how the page
    // looks: those whose values refreshOwnState tests, and saxClick, which together with saxGrowl
    // marks the NOISES card in paint.
    r.declencheurs = { vibDepth, toneWarm, toneNasal, toneAir, saxClick, saxGrowl, saxPressGrowl, saxNoise, saxCutoff };
    return r;
}

/** "OFF" below 0.005, else whole percent. */
juce::String pourcentOuOff (float v) { return v < 0.005f ? juce::String ("OFF") : juce::String (juce::roundToInt (v * 100.0f)) + " %"; }

/** The tone bands in whole dB, signed. */
juce::String decibelsTon (float v)
{
    // A full band of 1 is 12 dB: 0.5 reads "+6 dB" and -1 reads "-12 dB". Rounding comes before
    // the sign, so a very small positive value reads "0 dB" without a plus.
    const int db = juce::roundToInt (v * 12.0f);
    return (db > 0 ? "+" : "") + juce::String (db) + " dB";
}
} // namespace

PageSaxo::PageSaxo (PhysiqueEngine& engine) : PagePhysique (engine, reglesSaxo())
{
    setOpaque (true);   // paint() starts with an opaque fill of the whole page
    using namespace PhysIdx;
    vueSouffle.setName ("saxBreathView");
    vueBruits.setName ("saxThroatView");
    vueAnche.setName ("saxReedView");
    vueSaxo.setName ("saxBoreView");
    // The views get the address of the engine's parameters, so they draw the current values and
    // need no copy from the page.
    vueSouffle.params = vueBruits.params = vueAnche.params = vueSaxo.params = &moteur.params;
    for (auto* v : { (juce::Component*) &vueSouffle, (juce::Component*) &vueAnche, (juce::Component*) &vueBruits, (juce::Component*) &vueSaxo })
    {
        addAndMakeVisible (v);
        vues.push_back (v);
    }
    cellule (cellulesSouffle, saxBreath);
    cellule (cellulesSouffle, saxVel);
    cellule (cellulesSouffle, saxAttack);
    cellule (cellulesSouffle, saxRelease);
    // cellule returns the cell it has just made, which lets the page replace its value text on the
    // spot.
    cellule (cellulesBruitSouffle, saxNoise)
        ->valueFormatter = pourcentOuOff;
    // Kept, like vitesseGrowl and resoSaxo below, so that refreshOwnState can grey it when it has
    // no effect.
    couleur = cellule (cellulesBruitSouffle, saxNoiseColor);
    cellule (cellulesAnche, saxStiff);
    cellule (cellulesAnche, saxBite);
    cellule (cellulesAnche, saxEdge);
    cellule (cellulesBruits, saxClick);
    cellule (cellulesBruits, saxGrowl);
    vitesseGrowl = cellule (cellulesBruits, saxGrowlRate);
    vitesseGrowl->valueFormatter = [] (float v) { return juce::String (juce::roundToInt (v)) + " Hz"; };
    cellule (cellulesPerce, saxBright);
    cellule (cellulesPerce, saxCone);
    cellule (cellulesPerce, saxHorn);
    // Whole semitones with a plus for upward shifts: 2 reads "+2 st", 0 reads "0 st" and -3 reads
    // "-3 st".
    cellule (cellulesPerce, saxTune)->valueFormatter = [] (float v) {
        const int st = juce::roundToInt (v);
        return (st > 0 ? "+" : "") + juce::String (st) + " st";
    };

    vueSortie.setName ("saxOutputView");
    vueTon.setName ("saxToneView");
    vueSortie.saxo = true;
    vueSortie.params = &moteur.params;
    // Must agree with the 2.5 kHz named in the toneAir tooltip below, so that picture and text
    // give the same frequency.
    vueTon.airHz = 2500.0f;
    vueTon.params = &moteur.params;
    // Both views take the same place, so they are added hidden and majPages shows the right one.
    // They are for display and let mouse clicks through.
    for (auto* v : { (juce::Component*) &vueSortie, (juce::Component*) &vueTon })
    {
        v->setInterceptsMouseClicks (false, false);
        addChildComponent (v);
        vues.push_back (v);
    }
    cellule (cellulesMix, ToneStrip::cell (gain));
    cellule (cellulesMix, saxDrive)
        ->valueFormatter = pourcentOuOff;
    // From 19500 Hz upward the filter reads "OPEN"; below that the frequency itself is shown.
    cellule (cellulesMix, saxCutoff)->valueFormatter =
        [] (float v) { return v >= 19500.0f ? juce::String ("OPEN") : PhysiqueUI::fHz (v); };
    resoSaxo = cellule (cellulesMix, saxReso);
    resoSaxo->valueFormatter = pourcentOuOff;
    // The sax's air shelf sits at 2.5 kHz.
    for (auto* c : toneCells (cellulesTon, { toneAir, "Highs, a shelf above 2.5 kHz (-12..+12 dB)" }))
        c->valueFormatter = decibelsTon;

    // The lambda copies this counter, so each tab keeps its own number: 0 for MIX and 1 for TONE,
    // the values majPages compares with carteMix.
    int numero = 0;
    for (auto* onglet : { &ongletMix, &ongletTon })
    {
        onglet->setRadioGroupId (groupeMix);
        onglet->setClickingTogglesState (true);
        onglet->onClick = [this, onglet, numero] {
            // The tab being put out may get this call too; without the test it could set carteMix
            // back to its own number.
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
    ongletMpe.setTooltip ("What the finger does");
    ongletPlay.setTooltip ("Mono, legato, glide and vibrato");
    ongletOutput.setTooltip ("The output: a filter and the level, after the whole model (like OBJECTS)");
    ongletTon.setTooltip ("Warm, nasal and air, on the whole sound");
    // Lit without a notification, so the handler above does not run while the page is still being
    // built.
    ongletMix.setToggleState (true, juce::dontSendNotification);

    const juce::String pression (juce::CharPointer_UTF8 ("PRESSURE \xe2\x80\xba ")), glisse (juce::CharPointer_UTF8 ("SLIDE \xe2\x80\xba "));
    glissiere (glissieres[0], saxPress, pression, "BREATH", {}, valeur2 (saxPress), [] { return juce::String ("press = blow harder"); }, {},
               true, "Pressure blows harder: louder and brassier, like a real breath");
    glissiere (glissieres[1], saxPressGrowl, pression, "GROWL", {}, valeur2 (saxPressGrowl), [] { return juce::String ("press = it growls"); },
               {}, true, "Pressing harder makes the tone growl");
    glissiere (glissieres[2], saxSlideBite, glisse, "BITE", {}, valeur2 (saxSlideBite), [] { return juce::String ("slide up = bite harder"); },
               {}, true, "Sliding up (timbre) pinches the reed: edgier; down: rounder");
    // mpeCard stores the addresses of these elements, so glissieres must not move them afterwards.
    for (auto& g : glissieres)
        mpeCard.push_back (&g);

    // Must come before the tooltips below: cellulesGlisse.front() needs a list that already has a
    // cell.
    buildPlayAndOutput();
    mono.setTooltip ("One note at a time, like a real saxophone");
    legato.setTooltip ("Overlapping notes are slurred: the breath goes on, only the fingers change");
    cellulesGlisse.front()->slider.setTooltip ("How long the pitch takes to glide to a slurred note");
    finishSetup();
}

// The base updates the shared cards first. Views and cells of MIX and TONE overlap, so both sets
// are switched together; a cell left visible would cover its counterpart in the other set.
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

// Greys the cells that cannot be heard at the current settings. The growl speed depends on two
// sources, the knob and the finger's pressure. Colour and resonance depend on a parameter and its
// modulation, because the knob's value alone does not tell what the sound receives.
void PageSaxo::refreshOwnState()
{
    using namespace PhysIdx;
    const auto& p = moteur.params;
    setInactive (*vitesseGrowl, ModelPageRules::growlSpeedHasNoEffect (p.get (saxGrowl), p.get (saxPressGrowl)));
    setInactive (*couleur, ModelPageRules::colourHasNoEffect (p.get (saxNoise), p.mods[(size_t) saxNoise]));
    setInactive (*resoSaxo, ModelPageRules::saxResonanceHasNoEffect (p.get (saxCutoff), p.mods[(size_t) saxCutoff]));
}

// Legato is looked at in mono mode only: with mono off, the polyphonic sentence is returned
// whatever the legato switch says.
const char* PageSaxo::phraseJeu (bool enMono, bool enLegato) noexcept
{
    if (! enMono)
        return "Polyphonic: a section of saxophones, one per finger.";
    return enLegato ? "One note at a time. Overlapping notes are slurred." : "One note at a time. Each note is tongued again.";
}

// The note in zoneMpe prints the breath and bite values, so it must be redrawn when they change.
// It is cut to the page, as the minimum layout can reach beyond it.
void PageSaxo::surChangement (int paramIndex)
{
    repaint (zoneMpe.getIntersection (getLocalBounds()));
    PagePhysique::surChangement (paramIndex);
}

void PageSaxo::paint (juce::Graphics& g)
{
    using namespace PhysIdx;
    using PhysiqueBriques::alphaDe;
    const auto& p = moteur.params;
    const float a = pageOpacity();
    // The layout size stored by resized, not the component's own size, which can be smaller.
    const int W = largeur, H = hauteurCarte;
    // The same six rectangles as in the card calls below. Moving a card means changing both, and
    // its cells in resized.
    PhysiqueBriques::paintBehindCards (g, SynthUI::PAGE, { { 8, 8, 280, H }, { 8, H + 48, 280, H }, { 316, 8, W - 632, H },
                                                         { 316, H + 48, W - 632, H }, { W - 288, 8, 280, H }, { W - 288, H + 48, 280, H } });

    // The NOISES card is marked as active as soon as either the key clicks or the growl exceeds
    // 0.01.
    const bool bruits = p.get (saxClick) > 0.01f || p.get (saxGrowl) > 0.01f;
    PhysiqueBriques::carte (g, { 8, 8, 280, H }, "BREATH", "blows", true);
    PhysiqueBriques::carte (g, { 8, H + 48, 280, H }, "NOISES", "keys, throat", bruits);
    PhysiqueBriques::carte (g, { 316, 8, W - 632, H }, "REED", "the mouthpiece", true);
    PhysiqueBriques::carte (g, { 316, H + 48, W - 632, H }, "BORE", "tenor", true);
    PhysiqueBriques::carte (g, { W - 288, 8, 280, H }, {}, {}, true);
    PhysiqueBriques::carte (g, { W - 288, H + 48, 280, H }, {}, {}, true);

    // A heading with a negative sub-page is drawn on all of them; the others appear only with
    // their own: 1 for PLAY, 2 for OUTPUT.
    for (const auto& l : legendes)
        if (l.souspage < 0 || l.souspage == carteCourante)
            PhysiqueBriques::groupe (g, l.zone, l.titre, a);

    const auto plain = PhysiqueUI::police (10.5f, false), gras = PhysiqueUI::police (10.5f, true);
    // Writes bold labels and plain descriptions, one pair a line. The break comes before each pair
    // but the first, so none trails at the end.
    auto legende = [&] (juce::Rectangle<int> zone, std::initializer_list<std::pair<const char*, const char*>> paires) {
        auto t = PhysiqueBriques::texteNote();
        bool premier = true;
        for (const auto& [nom, texte] : paires)
        {
            if (! premier)
                t.append ("\n", plain, alphaDe (SynthUI::TEXT_LO, a));
            premier = false;
            t.append (nom, gras, alphaDe (SynthUI::TEXT_MID, a));
            t.append (juce::String (" ") + texte, plain, alphaDe (SynthUI::TEXT_LO, a));
        }
        t.draw (g, zone.toFloat());
    };
    legende (legendeAnche, { { "STIFF", "soft or hard reed." }, { "BITE", "loose or pinched lips." }, { "EDGE", "brassy when you blow hard." } });
    legende (legendePerce, { { "BRIGHT", "dark or bright bore." }, { "CONE", "full or short cone." },
                             { "HORN", "the highs the bell radiates." }, { "TUNE", "in semitones." } });

    // The lower right card's text depends on its sub-page: a sentence on how notes follow each
    // other for PLAY, the note on keyboards without MPE for sub-page 0, and nothing here for
    // OUTPUT.
    if (carteCourante == 1)
    {
        g.setColour (alphaDe (SynthUI::TEXT_LO, a));
        g.setFont (plain);
        g.drawFittedText (phraseJeu (p.get (playMono) > 0.5f, p.get (playLegato) > 0.5f), zonePhrase, juce::Justification::topLeft, 3);
    }
    else if (carteCourante == 0)
    {
        // The numbers use a fixed-width font and a brighter colour to stand out from the sentence
        // around them.
        const auto chiffres = PhysiqueUI::mono (10.5f);
        auto t = PhysiqueBriques::texteNote();
        t.append ("Keyboard without MPE: no pressure, so the breath is LEVEL ", plain, alphaDe (SynthUI::TEXT_LO, a));
        t.append (juce::String (p.get (saxBreath), 2), chiffres, alphaDe (SynthUI::TEXT_MID, a));
        t.append ("; the slide rests in the middle, BITE stays at ", plain, alphaDe (SynthUI::TEXT_LO, a));
        t.append (juce::String (p.get (saxBite), 2), chiffres, alphaDe (SynthUI::TEXT_MID, a));
        // Ends with a line break so that the right-click hint added next starts on its own line.
        t.append (".\n", plain, alphaDe (SynthUI::TEXT_LO, a));
        PhysiqueBriques::ajouterClicDroit (t, a);
        t.draw (g, zoneMpe.toFloat());
    }

    // The sound's way: breath to reed, reed to bore, noises to bore, bore to the output.
    g.setColour (alphaDe (SynthUI::ACCENT, a));
    // The vertical centres of the two rows. With H = 300 they are 158 and 498.
    const float cy1 = 8.0f + (float) H / 2.0f, cy2 = (float) H + 48.0f + (float) H / 2.0f, w = (float) W, h = (float) H;
    auto tete = [&g] (float x1, float y1, float x2, float y2, float x3, float y3) {
        juce::Path t;
        t.addTriangle (x1, y1, x2, y2, x3, y3);
        g.fillPath (t);
    };
    // The line stops at 314 and the arrow's point at 315, just short of the card that begins at
    // 316.
    g.drawLine (288.0f, cy1, 314.0f, cy1, 2.0f);
    tete (308.0f, cy1 - 4.5f, 315.0f, cy1, 308.0f, cy1 + 4.5f);
    // Crosses the 40 px gap between the reed card, which ends at H + 8, and the bore card, which
    // starts at H + 48.
    g.drawLine (376.0f, h + 8.0f, 376.0f, h + 46.0f, 3.0f);
    tete (371.5f, h + 40.0f, 376.0f, h + 47.0f, 380.5f, h + 40.0f);
    g.setFont (gras);
    g.drawText ("THE REED SETS THE BORE SINGING", juce::Rectangle<float> (388.0f, h + 8.0f, 300.0f, 40.0f), juce::Justification::centredLeft, false);
    g.drawLine (288.0f, cy2, 314.0f, cy2, 2.0f);
    tete (308.0f, cy2 - 4.5f, 315.0f, cy2, 308.0f, cy2 + 4.5f);
    juce::Path chemin;
    // Leaves the bore card at its right edge, W - 316, turns up in the middle of the gap at W -
    // 302, and enters the output card at the height of the upper row.
    chemin.startNewSubPath (w - 316.0f, cy2);
    chemin.lineTo (w - 302.0f, cy2);
    chemin.lineTo (w - 302.0f, cy1);
    chemin.lineTo (w - 290.0f, cy1);
    g.strokePath (chemin, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    tete (w - 296.0f, cy1 - 4.5f, w - 289.0f, cy1, w - 296.0f, cy1 + 4.5f);
}

// Places all controls from the card size and records what paint needs. Cells of all sub-pages are
// placed here, shown or not, so changing a tab needs no new layout.
void PageSaxo::resized()
{
    // A height of 900 gives H = (900 - 56) / 2 = 422. The second row starts at 470 and ends at
    // 892, leaving 8 px. Below 992 px wide or 656 px high the layout keeps its minimum and runs
    // past the edge.
    const int W = juce::jmax (992, getWidth()), H = juce::jmax (300, (getHeight() - 56) / 2);
    // Centres a block of 234 px, the knobs with their heading and legend, in the card: 33 px for H
    // = 300 and 94 px for H = 422.
    const int C = juce::jmax (0, (H - 234) / 2);
    largeur = W;
    hauteurCarte = H;
    auto rang = [] (std::vector<Cellule*>& cs, int x, int y) {
        for (auto* c : cs)
            c->setBounds (x, y, 64, 94), x += 64;
    };
    // The headings are built again at each layout; without this they would pile up with every
    // resize.
    legendes.clear();
    auto legende = [this] (const char* titre, int x, int y, int w, int h, int souspage = -1) {
        legendes.push_back ({ titre, { x, y, w, h }, souspage });
    };

    // Shorter than the other views because this card holds two rows of knobs, at H - 194 and H -
    // 98. For H = 300 it is 54 px high.
    vueSouffle.setBounds (20, 48, 256, H - 246);
    rang (cellulesSouffle, 20, H - 194);
    rang (cellulesBruitSouffle, 20, H - 98);
    vueBruits.setBounds (20, H + 88, 256, H - 156);
    rang (cellulesBruits, 20, 2 * H - 58);

    // The reed has three knobs and the bore four, so its view is 64 px wider than the bore's: 128
    // px against 64 px at the minimum width.
    vueAnche.setBounds (328, 48, W - 864, H - 52);
    legende ("THE REED", W - 520, C + 48, 192, 14);
    rang (cellulesAnche, W - 520, C + 66);
    legendeAnche = { W - 520, C + 170, 192, 60 };
    vueSaxo.setBounds (328, H + 88, W - 928, H - 52);
    legende ("THE BORE", W - 584, H + 88 + C, 256, 14);
    rang (cellulesPerce, W - 584, H + 106 + C);
    legendePerce = { W - 584, H + 210 + C, 256, 60 };

    vueSortie.setBounds (W - 276, 48, 256, H - 156);
    // TONE takes exactly the place of MIX, view and knobs alike; majPages sees to it that one set
    // shows.
    vueTon.setBounds (vueSortie.getBounds());
    rang (cellulesMix, W - 276, H - 98);
    rang (cellulesTon, W - 276, H - 98);
    ongletMix.setBounds (W - 264, 12, 70, 22);
    ongletTon.setBounds (W - 192, 12, 60, 22);

    ongletMpe.setBounds (W - 264, H + 52, 50, 22);
    ongletPlay.setBounds (W - 210, H + 52, 56, 22);
    ongletOutput.setBounds (W - 150, H + 52, 70, 22);
    // Three rows 66 px apart and 53 px high end at H + 275, which leaves 15 px before the note in
    // zoneMpe.
    for (int i = 0; i < (int) glissieres.size(); ++i)
        glissieres[(size_t) i].setBounds (W - 276, H + 90 + 66 * i, 256, 53);
    zoneMpe = { W - 276, H + 290, 256, H - 254 };

    mono.setBounds (W - 276, H + 90, 70, 24);
    legato.setBounds (W - 198, H + 90, 84, 24);
    // For H = 422 the sentence gets 100 px, from 544 to 644, and stops 4 px above the NOTES
    // heading at 648.
    zonePhrase = { W - 276, H + 122, 256, juce::jmax (H, 336) - 322 };
    // These two headings belong to sub-page 1 and the two below to sub-page 2; paint leaves them
    // out elsewhere.
    legende ("NOTES", W - 276, 2 * H - 196, 256, 14, 1);
    rang (cellulesGlisse, W - 276, 2 * H - 178);
    legende ("VIBRATO", W - 276, 2 * H - 76, 256, 14, 1);
    rang (cellulesVibrato, W - 276, 2 * H - 58);

    legende ("FILTER", W - 276, H + 86, 256, 16, 2);
    legende ("OUTPUT", W - 276, H + 236, 256, 16, 2);
    for (int k = 0; k < filtres.size(); ++k)
        filtres[k]->setBounds (W - 276 + 64 * k, H + 104, 64, 24);
    rang (cellulesFiltre, W - 276, H + 134);
    // The fader grows with the card up to 160 px, reached at H = 376. Up to there it ends 8 px
    // above the card's bottom edge: for H = 300 it is 84 px high, from 556 to 640, in a card
    // ending at 648.
    const int hf = juce::jmin (H, 376) - 216;
    fader.setBounds (W - 276, H + 256, 52, hf);
    // Same top and height as the fader, so level and knob can be compared side by side.
    vueMetre.setBounds (W - 214, H + 256, 194, hf);
}
