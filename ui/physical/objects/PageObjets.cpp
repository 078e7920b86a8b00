/*
 * Builds the OBJECTS page, stacks its tiles in one scrolled column, paints their frames and keeps
 * its controls in step with the engine's parameters. An edit in a cell arrives at surReglage,
 * which picks a full state refresh or a few targeted repaints; a loaded object preset goes through
 * syncFromParams, which reloads the control values and then calls majEtat. majEtat recomputes
 * toggles and opacities, then updates the wells and the names through majPuits and majNoms. The
 * wells take their places from rectangles the cards compute, so a layout pass places the cards
 * before it calls majPuits.
 */
#include "ui/physical/objects/PageObjets.h"
#include "engines/physical/LectureCapture.h"
#include "engines/physical/PhysiqueEngine.h"
#include "instrument/operations/ObjectNames.h"
#include "ui/bricks/Carte.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/SynthUI.h"
#include "ui/kit/Utf8.h"

using namespace PhysIdx;

namespace
{
// JUCE groups radio buttons among the children of one parent, so another button added to contenu
// with this id would switch off together with the two link buttons.
constexpr int groupeLiens = 4291;

juce::String pourcent (float v) { return juce::String (juce::roundToInt (v * 100.0f)) + " %"; }
} // namespace

PageObjets::PageObjets (PhysiqueEngine& objets)
    : engine (objets), cellules (objets, [this] (int i) { surReglage (i); }), capture (objets), puitsA ("SOFT", "drop a .wav"), puitsAHard ("HARD", "drop a loud hit"),
      puitsB ("SOFT", "drop a .wav"), puitsBHard ("HARD", "drop a loud hit")
{
    setName ("physObjectsPage");
    defilement.setName ("physObjectsScroll");
    // The false leaves ownership here: contenu is a member, and the viewport must not delete it.
    defilement.setViewedComponent (&contenu, false);
    defilement.setScrollBarsShown (true, true);
    addAndMakeVisible (defilement);

    // A card's own edit has already set its control, so a state refresh is enough. A preset
    // replaces many parameters at once, so its callback reloads the controls and also tells the
    // tab.
    auto change = [this] { majEtat(); };
    auto preset = [this] {
        syncFromParams();
        if (surChangement)
            surChangement();
    };
    excitation = std::make_unique<ExcitationObjets> (engine, contenu, cellules, volets);
    cardA = std::make_unique<ObjetUI> (engine, 0, contenu, change, preset);
    cardB = std::make_unique<ObjetUI> (engine, 1, contenu, change, preset);
    cardA->askForRecording = [this] { capture.choisir (0, false); };
    cardB->askForRecording = [this] { capture.choisir (1, false); };

    for (auto* b : { &lienFrappe, &lienEntraine })
    {
        b->setRadioGroupId (groupeLiens);
        b->setClickingTogglesState (true);
        contenu.addAndMakeVisible (b);
    }
    lienFrappe.setName ("phys_link_struck");
    lienEntraine.setName ("phys_link_driven");
    lienFrappe.setTooltip ("B is struck with A");
    lienEntraine.setTooltip ("B is not struck: A's sound drives it");
    // When one button of the group lights, JUCE also sends a click from the one it turns off. The
    // toggle test ignores that click, so the lit button alone writes serie: 0 for struck, 1 for
    // driven.
    lienFrappe.onClick = [this] { if (lienFrappe.getToggleState()) { engine.params.set (serie, 0.0f); majEtat(); } };
    lienEntraine.onClick = [this] { if (lienEntraine.getToggleState()) { engine.params.set (serie, 1.0f); majEtat(); } };

    entourage = std::make_unique<EntourageObjets> (engine, contenu, cellules, volets, change);

    auto repeindre = [this] (int) { contenu.repaint(); };
    PhysiqueBriques::reglerGlissiere (glissiereBalance, engine, "phys_", repeindre, balance, "", "BALANCE", juce::String (juce::CharPointer_UTF8 ("  A \xc2\xb7 B")),
                                      [this] {
                                          // A's share is taken from B's rounded one, so the pair
                                          // adds up to 100: a balance of 0.256 gives b = 26 and
                                          // reads 74 · 26.
                                          const int b = juce::roundToInt (engine.params.get (balance) * 100.0f);
                                          return juce::String (100 - b) + utf8 (" \xc2\xb7 ") + juce::String (b);
                                      },
                                      [] { return juce::String ("A"); }, [] { return juce::String ("B"); }, true,
                                      "How much of A and of B is heard");
    PhysiqueBriques::reglerGlissiere (glissiereMorph, engine, "phys_", repeindre, morph, "", "MORPH", "  A > B",
                                      [this] { return pourcent (engine.params.get (morph)); },
                                      [] { return juce::String ("A"); }, [] { return juce::String ("B"); }, true,
                                      "Morphs object A into object B");
    contenu.addAndMakeVisible (glissiereBalance);
    contenu.addAndMakeVisible (glissiereMorph);
    cellules.cellule (contenu, cellulesMix, PhysiqueBriques::ToneStrip::cell (width, { width, "Stereo: A to the left, B to the right" }));
    cellules.cellules (contenu, cellulesMix, { { "RELEASE", release, 0.5, "How fast the objects are damped when you lift the key" } });
    cellules.cellule (contenu, cellulesMix, PhysiqueBriques::ToneStrip::cell (gain));
    jeu = std::make_unique<JeuObjets> (engine);
    contenu.addAndMakeVisible (*jeu);

    const std::pair<PuitsSon*, const char*> puits[] = { { &puitsA, "puitsA" }, { &puitsAHard, "puitsAHard" },
                                                        { &puitsB, "puitsB" }, { &puitsBHard, "puitsBHard" } };
    // The table's order carries the meaning: n / 2 is the object and the low bit is HARD, so n = 2
    // is B's SOFT well and n = 3 its HARD one. Reordering the table would send recordings to the
    // wrong object.
    for (int n = 0; n < 4; ++n)
    {
        auto& p = *puits[n].first;
        const int objet = n / 2;
        const bool dure = (n & 1) != 0;
        p.setName (puits[n].second);
        p.setTooltip (dure ? "HARD: the same object hit hard. Drop a .wav here. Empty: SOFT plays at every velocity. Right-click: forget it"
                           : "SOFT: the object hit softly. Click to choose a .wav, or drop one here");
        p.surClic = [this, objet, dure] { capture.choisir (objet, dure); };
        p.surFichier = [this, objet, dure] (const juce::File& f) { capture.capturer (objet, dure, f); };
        // A well takes no file while an analysis is running.
        p.accepte = [this] { return ! capture.occupe(); };
        if (dure)
            p.surOubli = [this, objet] { capture.forgetHard (objet); };
        // Added hidden; majPuits shows the wells of a card whose type is 7.
        contenu.addChildComponent (p);
    }
    capture.onChange = [this] {
        majEtat();
        if (surChangement)
            surChangement();
    };
    // The size test comes first, so files[0] is read only when there is exactly one file. The
    // false selects the SOFT recording.
    onDrop = [this] (int objet, const juce::StringArray& files) {
        return files.size() == 1 && capture.capturer (objet, false, juce::File (files[0]));
    };

    // Must stay last: it reaches majEtat, which uses the cards, excitation, entourage and jeu
    // without a null test.
    syncFromParams();
}

PageObjets::~PageObjets()
{
    // majPuits may have put the page on the ticker; leaving it here keeps a later tick from
    // reaching a destroyed page.
    PollTicker::leave (*this);
}

// Runs from layout, from majEtat (a card's type may have changed) and from frameTick. It also
// starts or stops the polling, so the tick that finds the analysis finished ends the polling by
// itself.
void PageObjets::majPuits()
{
    capture.majPuits (puitsA, puitsAHard, 0);
    capture.majPuits (puitsB, puitsBHard, 1);
    for (auto* c : { cardA.get(), cardB.get() })
    {
        const bool montre = c->type() == 7;
        auto& doux = c->objet == 0 ? puitsA : puitsB;
        auto& dur = c->objet == 0 ? puitsAHard : puitsBHard;
        doux.setBounds (c->puitsDoux);
        dur.setBounds (c->puitsDur);
        doux.setVisible (montre);
        dur.setVisible (montre);
    }
    // The progress of a running analysis is polled; nothing is polled otherwise.
    PollTicker::follow (*this, capture.occupe(), PollTicker::liveMs);
}

bool PageObjets::frameTick()
{
    majPuits();
    return capture.occupe();
}

// Triggers get an unconditional repaint because majEtat repaints the content only when a name
// changes. Other parameters repaint just the map or panel that draws them.
void PageObjets::surReglage (int i)
{
    if (ExcitationObjets::isTrigger (i) || EntourageObjets::isTrigger (i))
    {
        majEtat();
        contenu.repaint();
    }
    else
    {
        majNoms();
        if (i == aMaterial || i == aTone)
            cardA->carte.repaint();
        if (i == bMaterial || i == bTone)
            cardB->carte.repaint();
        if (i == PhysIdx::sympRoot || i == PhysIdx::sympCount)
            entourage->voletTaraf.repaint (entourage->zoneTaraf);
    }
}

// An index outside 0..2 is clamped, so 5 shows OUTPUT. The tab is lit without notification, which
// is why carteCourante and majPages are handled by hand. The scroll is left to resized, which
// keeps the request pending while the page has no height.
void PageObjets::showSubPage (int k)
{
    k = juce::jlimit (0, 2, k);
    PhysiqueBriques::OngletCarte* onglets[] = { &jeu->ongletMpe, &jeu->ongletPlay, &jeu->ongletOutput };
    onglets[k]->setToggleState (true, juce::dontSendNotification);
    jeu->carteCourante = k;
    jeu->majPages();
    scrollToPlay = true;
    resized();
}

// Values are set without notification, so loading them does not write them back to the engine.
// majEtat comes last and derives the states from the same parameters.
void PageObjets::syncFromParams()
{
    const auto& p = engine.params;
    cellules.syncFromParams();
    excitation->syncFromParams();
    entourage->syncFromParams();
    glissiereBalance.slider.setValue (p.get (balance), juce::dontSendNotification);
    glissiereMorph.slider.setValue (p.get (morph), juce::dontSendNotification);
    jeu->syncFromParams();
    cardA->barreObjets.setCurrentName (engine.aPreset);
    cardB->barreObjets.setCurrentName (engine.bPreset);
    majEtat();
}

// The link buttons are toggled without notification; otherwise their onClick would write serie and
// call majEtat again.
bool PageObjets::majEtat()
{
    const auto& p = engine.params;
    const bool allume = p.get (enabled) > 0.5f;
    const float e = allume ? 1.0f : offAlpha;
    (p.get (serie) > 0.5f ? lienEntraine : lienFrappe).setToggleState (true, juce::dontSendNotification);
    // The single | is deliberate: with || card B would not be refreshed whenever card A had
    // redrawn.
    const bool redrawn = cardA->majEtat (allume) | cardB->majEtat (allume);
    cellules.setOpacity (e);
    // The content's own paint draws the tiles' labels at the page's opacity.
    PhysiqueBriques::markDimmed (contenu, ! allume);
    excitation->majEtat (allume);
    entourage->majEtat (allume);
    jeu->majEtat();
    // The objects' ON badges stay at full strength while the model is off: they still switch
    // the objects, and a dimmed lit badge is lost on a light style's inset.
    for (auto* c : { (juce::Component*) &glissiereBalance, (juce::Component*) &glissiereMorph })
        ObjetUI::opacite (*c, e);
    for (auto* c : { &cardA->marche, &cardB->marche })
        ObjetUI::opacite (*c, 1.0f);
    // The link matters when both objects sound, so it is dimmed otherwise. The factors multiply:
    // engine off and one object off gives 0.42 × 0.45 = 0.189. Opacity alone changes; the buttons
    // still take clicks.
    const float liens = p.get (aOn) > 0.5f && p.get (bOn) > 0.5f ? 1.0f : 0.45f;
    ObjetUI::opacite (lienFrappe, e * liens);
    ObjetUI::opacite (lienEntraine, e * liens);
    majPuits();

    majNoms();
    return redrawn;
}

void PageObjets::majNoms()
{
    const auto& p = engine.params;
    const bool allume = p.get (enabled) > 0.5f;
    // The cards' frames and the tiles' labels show names: repainted only when one changes.
    juce::String objets;
    for (int o = 0; o < 2; ++o)
    {
        const auto l = ObjetUI::legende (engine, o);
        objets << l.nom << "|" << l.note << "|" << l.vignette << "|"
               << (p.captures[(size_t) o + 2].load() != nullptr ? 1 : 0) << "|" << (p.get (o == 0 ? aOn : bOn) > 0.5f ? 1 : 0) << "|";
    }
    // The signature must hold whatever the content's paint shows as a name or note; a new label
    // left out of it would stay stale until another repaint. The bars keep neighbouring fields
    // from running together.
    const auto signature = objets + juce::String (cardA->type()) + "|" + juce::String (cardB->type()) + "|" + engine.aPreset
                           + "|" + engine.bPreset + "|" + ObjectNames::playedBy (p) + "|" + ObjectNames::body (p) + "|"
                           + ObjectNames::alsoHeard (p) + "|" + juce::String (allume ? 1 : 0);
    // drawnSignature starts empty and a signature contains bars, so the first call repaints.
    if (signature != drawnSignature)
    {
        drawnSignature = signature;
        contenu.repaint();
    }
}

bool PageObjets::isInterestedInFileDrag (const juce::StringArray& files)
{
    return onDrop != nullptr && files.size() == 1 && Physique::estSon (juce::File (files[0])) && isShowing();
}

void PageObjets::filesDropped (const juce::StringArray& files, int x, int y)
{
    // A drop between or outside the cards gives -1 and is ignored.
    const int o = objectUnder ({ x, y });
    if (o >= 0 && isInterestedInFileDrag (files))
        onDrop (o, files);
}

int PageObjets::objectUnder (juce::Point<int> pt) const
{
    // The cards' zones are in content coordinates, so the point is converted through the scroll:
    // with the view scrolled down 300, page y 100 is content y 400.
    const auto dansContenu = contenu.getLocalPoint (this, pt);
    if (cardA->zone.contains (dansContenu))
        return 0;
    if (cardB->zone.contains (dansContenu))
        return 1;
    return -1;
}

void PageObjets::resized()
{
    // Open panels are closed first, since the controls beneath them are about to move.
    volets.fermer();
    defilement.setBounds (getLocalBounds());
    // Below its narrowest layout the page scrolls sideways too.
    const int largeur = getWidth() - (getHeight() < minHeight ? defilement.getScrollBarThickness() : 0);
    // The content never shrinks below its minimum: an 800 × 600 page gets a 912 × 1136 content and
    // scrolls both ways. placerContenu is called directly, so the layout also runs when this size
    // has not changed.
    contenu.setSize (std::max (largeur, minWidth), std::max (getHeight(), minHeight));
    placerContenu();
    if (scrollToPlay && getHeight() > 0)
    {
        scrollToPlay = false;
        // Puts the MIX tile's bottom, plus its 12 px margin, at the page's bottom edge. The tile
        // ends at y = 1120, so a page 600 high scrolls to 532. A taller page gives a negative
        // position, which the viewport holds at 0.
        defilement.setViewPosition (0, zoneMix.getBottom() + 12 - getHeight());
    }
}

// Rows are cut from the top with fixed heights and end at 1120, or 1132 with the margin, just
// inside minHeight. A taller row needs a larger minHeight, or the MIX tile is cut short.
void PageObjets::placerContenu()
{
    auto r = contenu.getLocalBounds().reduced (12);
    // The tiles' label strip: none on a narrow page, up to 188 px on a wide one.
    const int marge = juce::jlimit (0, 188, r.getWidth() - 960);
    // marge is the inner width beyond 960: a content 912 wide leaves 888 and gives 0, one 1100
    // wide leaves 1076 and gives 116.
    tuileExcitation = r.removeFromTop (124);
    excitation->placer (tuileExcitation, marge);
    r.removeFromTop (8);
    // Each object card is a tile of the page's width: its drawing takes what its fixed parts leave.
    cardA->placer (r.removeFromTop (hauteurCarte));
    r.removeFromTop (8);
    cardB->placer (r.removeFromTop (hauteurCarte));
    // How B is reached, under B's preset bar.
    const auto& bande = cardB->bande;
    // Reads the strip that cardB->placer has just set. A strip 200 wide gives two buttons of 90
    // with 10 px at either side.
    const int lien = (bande.getWidth() - 20) / 2;
    lienFrappe.setBounds (bande.getX() + 10, bande.getBottom() - 32, lien, 22);
    lienEntraine.setBounds (bande.getX() + 10 + lien, bande.getBottom() - 32, lien, 22);
    r.removeFromTop (8);
    // Cut in its own statement so that the body tile lies above the noises tile; C++ does not fix
    // the order in which two cuts written as arguments would run.
    auto caisse = r.removeFromTop (120);
    r.removeFromTop (8);
    entourage->placer (caisse, r.removeFromTop (124), marge);
    r.removeFromTop (8);
    zoneMix = r.removeFromTop (300);
    auto m = zoneMix.reduced (12).withTrimmedTop (30);
    // The card takes back the 30 px reserved for the tile's title, so it starts level with it: 246
    // + 30 leaves 276 for its 270.
    jeu->setBounds (m.removeFromRight (420).withTrimmedTop (-30).withHeight (270));
    m.removeFromRight (12);
    auto rangees = m.removeFromTop (53);
    glissiereBalance.setBounds (rangees.removeFromLeft (rangees.getWidth() / 2).reduced (6, 0));
    glissiereMorph.setBounds (rangees.reduced (6, 0));
    m.removeFromTop (12);
    for (auto* c : cellulesMix)
        c->setBounds (m.removeFromLeft (64).withHeight (94));
    // Last, because the wells copy the places that the cards' placer calls computed above.
    majPuits();
}

void PageObjets::Contenu::paint (juce::Graphics& g)
{
    PhysiqueBriques::paintBehindCards (g, SynthUI::PAGE, { page.tuileExcitation, page.entourage->tuileCaisse, page.entourage->tuileBruits,
                                                         page.cardA->zone, page.cardB->zone, page.zoneMix });
    const float a = page.engine.params.get (PhysIdx::enabled) > 0.5f ? 1.0f : PageObjets::offAlpha;
    for (auto tuile : { page.tuileExcitation, page.entourage->tuileCaisse, page.entourage->tuileBruits })
    {
        // The half-pixel shift and the 1 px smaller size make the 1 px outline cover whole pixels.
        // The max keeps a tile not yet laid out from getting a width of -1.
        const auto r = tuile.toFloat().translated (0.5f, 0.5f).withSize (std::max (0.0f, tuile.getWidth() - 1.0f),
                                                                          std::max (0.0f, tuile.getHeight() - 1.0f));
        g.setColour (SynthUI::CARD);
        g.fillRoundedRectangle (r, 8.0f);
        g.setColour (SynthUI::BORDER);
        g.drawRoundedRectangle (r, 8.0f, 1.0f);
    }
    page.excitation->peindre (g, a);
    page.entourage->peindre (g, a);
    // The exact comparison holds because a is either the literal 1 or offAlpha, not a computed
    // value.
    const bool allume = a == 1.0f;
    for (auto* c : { page.cardA.get(), page.cardB.get() })
    {
        const auto r = c->zone.toFloat().translated (0.5f, 0.5f).withSize (std::max (0.0f, c->zone.getWidth() - 1.0f),
                                                                            std::max (0.0f, c->zone.getHeight() - 1.0f));
        g.setColour (SynthUI::CARD);
        g.fillRoundedRectangle (r, 8.0f);
        g.setColour (SynthUI::BORDER);
        g.drawRoundedRectangle (r, 8.0f, 1.0f);
        c->peindre (g, allume);
        if (c->type() == 7)
            for (auto puits : { c->puitsDoux, c->puitsDur })
            {
                g.setColour (SynthUI::BORDER);
                g.drawRoundedRectangle (puits.toFloat(), 6.0f, 1.0f);
            }
    }
    PhysiqueBriques::carte (g, page.zoneMix, "MIX", {}, false);
}
