// The object cards' material maps, drawings and labels on the OBJECTS page: what a click or a drag
// on the map writes, one partial selection shared by the map and the partial row, where the
// drawing goes as the card widens, and the label's texts.
#include "Contrat.h"
#include "ObjectsPageFixture.h"
#include "Souris.h"
#include "TableTest.h"
#include "core/realtime/LiveSources.h"
#include "engines/physical/Objet.h"
#include "ui/front/Aide.h"
#include "ui/bricks/Matieres.h"
#include <cstring>

using namespace PhysIdx;

namespace
{
// Adds the shortcuts the card tests share: card A, a lookup of a displayed value, the place of a
// named material on the map, and bit snapshots of the parameters. SetUp and TearDown come from the
// base, so each test starts on a new editor and is skipped where there is no display.
struct ObjectCardsTest : ObjectsPageTest
{
    ObjetUI& cardA() { return *page->cardA; }
    // Searches the card's main cells only, not cellulesCapture, and throws when no cell has the
    // parameter. The test then fails at the lookup instead of comparing a made-up value.
    float valeurCellule (ObjetUI& carte, int param)
    {
        for (auto& c : carte.cellules)
            if (c->paramIndex == param)
                return (float) c->slider.getValue();
        throw std::runtime_error ("no cell");
    }
    /** The centre of a named material on a map of the card's size. */
    static juce::Point<float> centre (const Matieres::CarteMatiere& m, const Matieres::Point& p)
    {
        const float w = (float) m.getWidth(), h = (float) m.getHeight();
        // Hardness 0 to 1 runs from 12 px to 10 px short of the right edge. Brilliance 1 to -1
        // runs from 18 px below the top to 18 px above the bottom, inverted because y grows
        // downward. On a map 230 wide, hardness 0.5 gives x = 12 + 0.5 * 208 = 116. If the map's
        // margins change, this must follow or the clicks miss the names.
        return { 12.0f + p.durete * (w - 22.0f), 18.0f + (1.0f - (p.brillance + 1.0f) / 2.0f) * (h - 36.0f) };
    }
    // The snapshot holds bits, so a parameter rewritten with a barely different float still counts
    // as changed.
    std::vector<uint32_t> releve() { return contrat::bits (objets()); }
    // Tests compare the result with a whole vector, so expected indices must be listed in the
    // order ecarts returns them, not in the order of writing.
    static std::vector<int> changes (const std::vector<uint32_t>& avant, const std::vector<uint32_t>& apres)
    {
        return contrat::ecarts (avant, apres);
    }
};
} // namespace

TEST_F (ObjectCardsTest, MapClickOnANameWritesMaterialToneAndDecayAndTheCardFollows)
{
    // Material, tone and decay must start away from steel's values: writing a value already there
    // would leave it out of the list of changes.
    regler ({ { aType, 0 }, { aMaterial, 0.1f }, { aTone, -0.8f }, { aDecay, 0.3f } });
    auto& m = cardA().carte;
    ASSERT_EQ (m.getBounds().getWidth(), 230);
    const auto& steel = Matieres::cordes[3];
    // Checks that the computed point really hits steel before clicking. Without it, a wrong
    // position would look like a wrong write.
    ASSERT_STREQ (m.pointSous (centre (m, steel))->nom, steel.nom);

    const auto avant = releve();
    // The handler is called directly, so its writes are done on return and no message loop has to
    // run.
    m.mouseDown (souris::evenement (m, centre (m, steel)));
    // A name sets three parameters, its decay included, and the exact list proves that nothing
    // else moved.
    EXPECT_EQ (changes (avant, releve()), (std::vector<int> { aDecay, aMaterial, aTone }));
    EXPECT_FLOAT_EQ (objets().params.get (aMaterial), steel.durete);
    EXPECT_FLOAT_EQ (objets().params.get (aTone), steel.brillance);
    EXPECT_FLOAT_EQ (objets().params.get (aDecay), steel.tenue);
    // The card's HIGHS and COLOR rows and its RING cell show the new values, and its label the name.
    EXPECT_FLOAT_EQ ((float) cardA().aigus.slider.getValue(), steel.durete);
    EXPECT_FLOAT_EQ ((float) cardA().couleur.slider.getValue(), steel.brillance);
    EXPECT_FLOAT_EQ (valeurCellule (cardA(), aDecay), steel.tenue);
    // legende works from the engine's parameters and the object's number (0 for A), not from the
    // card, so this checks the text without a repaint.
    EXPECT_EQ (ObjetUI::legende (objets(), 0).note, "starting point " + juce::String (steel.nom));
}

TEST_F (ObjectCardsTest, MapDragWritesMaterialAndToneOnly)
{
    // Type 4 is the SKIN chip. Material and tone start at 0.5 and 0, away from the 0.25 and 1 the
    // drag ends on, so both must show up as changes.
    regler ({ { bType, 4 }, { bMaterial, 0.5f }, { bTone, 0.0f } });
    auto& m = page->cardB->carte;
    // A spot near the lower right corner, expected to carry no name. The assertion after it guards
    // that: a press on a name would write the decay as well.
    const juce::Point<float> vide (m.getWidth() - 14.0f, m.getHeight() - 20.0f);
    ASSERT_EQ (m.pointSous (vide), nullptr);
    const auto avant = releve();
    m.mouseDown (souris::evenement (m, vide));
    // The inverse of centre(): x is a quarter of the way along the usable width, so material 0.25,
    // and y = 18 is the top of the usable height, so tone 1. The event also carries the point of
    // the press.
    m.mouseDrag (souris::evenement (m, { 12.0f + 0.25f * (m.getWidth() - 22.0f), 18.0f }, vide));
    EXPECT_EQ (changes (avant, releve()), (std::vector<int> { bMaterial, bTone }));
    EXPECT_FLOAT_EQ (objets().params.get (bMaterial), 0.25f);
    EXPECT_FLOAT_EQ (objets().params.get (bTone), 1.0f);
    EXPECT_FLOAT_EQ ((float) page->cardB->couleur.slider.getValue(), 1.0f);
}

TEST_F (ObjectCardsTest, CaptureObjectMapPickAndPartialRowShareOneSelection)
{
    const auto t = tableDeTest ({ 0.5f, 1.0f, 2.76f });
    // The table goes into slot 0, which is A's, before regler selects type 7 (CAPTURE), so the
    // refresh inside regler already finds a recording to show.
    objets().params.captures[0].store (objets().params.archiver (&t));
    regler ({ { aType, 7 } });
    auto& m = cardA().carte;
    auto& r = *cardA().partiels;
    // The map and the row's controls are compared in the same parent coordinates, so the offsets
    // below are distances from the map's own edges.
    const auto mb = m.getBounds();
    // The row lies over the map: along its top, FIXED PITCH in its lower right corner.
    EXPECT_EQ (r.tout.getBounds(), juce::Rectangle<int> (mb.getX() + 4, mb.getY() + 4, 30, 20));
    EXPECT_EQ (r.cle.getBounds(), juce::Rectangle<int> (mb.getX() + 194, mb.getY() + 4, 32, 20));
    // 80 px in from the right and 76 wide, 22 px up from the bottom and 18 high: that leaves 4 px
    // to both edges, the same margin as the controls along the top.
    EXPECT_EQ (r.hauteurFixe.getBounds(), juce::Rectangle<int> (mb.getRight() - 80, mb.getBottom() - 22, 76, 18));
    EXPECT_TRUE (r.tout.isShowing());

    // The map's axis is logarithmic: seven octaves, from two below the reference to five above,
    // between margins of 10 px. For 2.76, log2 is about 1.46, so on a 230 px map x = 10 + 3.46 / 7
    // * 210, about 114.
    const float x = 10.0f + (std::log2 (2.76f) + 2.0f) / 7.0f * (mb.getWidth() - 20.0f);
    m.mouseDown (souris::evenement (m, { x, 80.0f }));
    // The selection counts from 0, so the third ratio, 2.76, is index 2. The row's label counts
    // from 1 and shows it as 3.
    EXPECT_EQ (m.partielChoisi, 2);
    EXPECT_EQ (r.partielChoisi, 2);
    // CharPointer_UTF8 is needed because juce::String takes a plain char pointer as ASCII. The
    // digits stay in a literal of their own: written straight after the last \x escape, the 2
    // would be read as part of it.
    EXPECT_EQ (r.etiquettePartiel.getText(), juce::String (juce::CharPointer_UTF8 ("3 \xc2\xb7 \xc3\x97")) + "2.76");
    EXPECT_TRUE (r.muet.isEnabled()) << "the row is in single-partial editing";

    // triggerClick only posts a message. The loop has to run for a moment before the button acts,
    // otherwise the check would see the old selection.
    r.precedent.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (m.partielChoisi, 1) << "the row moves the map's selection";
    r.tout.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    // -1 means that no single partial is selected, and the row's label goes back to the count of
    // partials.
    EXPECT_EQ (m.partielChoisi, -1);
    EXPECT_EQ (r.etiquettePartiel.getText(), "3 ptls");

    // Any other type takes the partial row off the map, even though slot 0 still holds a table at
    // this point.
    regler ({ { aType, 2 } });
    EXPECT_FALSE (r.tout.isVisible());
    objets().params.captures[0].store (nullptr);
}

// Checks zoneVue first as a plain function of tile and type, then on the live page, where the
// card's layout must agree with it at several widths and in both kinds of object.
TEST_F (ObjectCardsTest, DrawingTakesTheWidthLeftAndLeavesRoomForTheCaptureRow)
{
    struct Cas
    {
        int largeur;
        bool capture;
        juce::Rectangle<int> vue;   // relative to the tile
    };
    // The drawing gets the tile's width less 616 px at the left and 344 at the right, and a
    // capture takes 64 more: 1476 gives 516 or 452. Below 150 px there is no drawing at all, so
    // 1148 gives 188 for a plain object, but the 124 left for a capture becomes an empty
    // rectangle.
    const Cas cases[] = {
        { 1476, false, { 616, 40, 516, 148 } },
        { 1476, true, { 616, 40, 452, 148 } },
        { 1148, false, { 616, 40, 188, 148 } },
        { 1148, true, {} },
        { 1110, false, { 616, 40, 150, 148 } },   // just wide enough
        { 1109, false, {} },
        { 1000, false, {} },                        // a narrower label strip, still no room
    };
    for (const auto& c : cases)
    {
        // The tile sits away from the origin, so a result that forgot to add the tile's position
        // would fail.
        const juce::Rectangle<int> tuile (12, 140, c.largeur, 200);
        // No room must give a default rectangle at 0, 0. Moving an empty one by the tile's
        // position would make it unequal, since Rectangle compares positions too.
        const auto attendu = c.vue.isEmpty() ? juce::Rectangle<int>() : c.vue + tuile.getPosition();
        EXPECT_EQ (ObjetUI::zoneVue (tuile, c.capture), attendu) << c.largeur << (c.capture ? " capture" : "");
    }
    // The strip does not simply shrink with the tile: it is 164 at 1000, wider again at 900 and
    // 150 at 800. That is why several widths are pinned.
    EXPECT_EQ (ObjetUI::largeurBande (1000), 164);
    EXPECT_EQ (ObjetUI::largeurBande (900), 210);
    EXPECT_EQ (ObjetUI::largeurBande (800), 150);

    // On the page: the drawing is bound to its object and left of the knob cells at every width;
    // a CAPTURE object narrows it.
    const auto t = tableDeTest ({ 1.0f, 2.0f });
    objets().params.captures[1].store (objets().params.archiver (&t));
    for (int w : { 1172, 1300, 1500 })
        for (int type : { 2, 7 })
        {
            // The size is set first and the type after it, so a mere change of type must lay the
            // card out again: the drawing's width depends on both.
            tab->setSize (w, 1200);
            regler ({ { bType, (float) type } });
            auto& b = *page->cardB;
            EXPECT_EQ (b.vue.getBounds(), ObjetUI::zoneVue (b.zone, type == 7)) << w << " " << type;
            EXPECT_EQ (b.vue.premier, bOn);
            EXPECT_TRUE (b.vue.sansTitre);
            for (auto& cell : b.cellules)
                EXPECT_FALSE (cell->getBounds().intersects (b.vue.getBounds())) << w;
            EXPECT_FALSE (b.carte.getBounds().intersects (b.vue.getBounds()));
            const auto derniere = b.puces.back()->getBounds();
            // 332 px is the width kept at the tile's right for the two main columns of knob cells
            // and the column beside them.
            EXPECT_LT (derniere.getRight(), b.zone.getRight() - 332) << "the chips end before the knob cells";
            EXPECT_EQ (derniere.getY(), b.zone.getY() + 10);
            EXPECT_TRUE (b.zone.contains (b.carte.getBounds()));
        }

    // B's strip holds its switch, its wells, its preset bar and, under it, how B is reached.
    const juce::Rectangle<int> strip[] = { page->cardB->marche.getBounds(), page->cardB->puitsDoux, page->cardB->puitsDur,
                                           page->cardB->barreObjets.getBounds(), page->lienFrappe.getBounds(),
                                           page->lienEntraine.getBounds() };
    // Starting j after i tests each pair once, 15 pairs for the six rectangles. The two link
    // buttons belong to the page and not to the card, so no layout inside the card alone keeps
    // them apart.
    for (size_t i = 0; i < std::size (strip); ++i)
    {
        EXPECT_TRUE (page->cardB->bande.contains (strip[i])) << i;
        for (size_t j = i + 1; j < std::size (strip); ++j)
            EXPECT_FALSE (strip[i].intersects (strip[j])) << i << " " << j;
    }
    objets().params.captures[1].store (nullptr);
}

// Runs the label through named, nearly named, custom, fixed and recorded objects. The expected
// strings are the exact texts a user reads.
TEST_F (ObjectCardsTest, LabelTexts)
{
    const juce::String point (juce::CharPointer_UTF8 (" \xc2\xb7 "));
    const auto& steel = Matieres::cordes[3];
    // vignette is the material's picture number, or -1 where no named material applies.
    struct Cas
    {
        std::vector<std::pair<int, float>> set;
        juce::String nom, note;
        int vignette;
    };
    // Rows build on each other: the second sets only the material and keeps type 0 and steel's
    // tone from the first. It lies 0.05 off steel, close enough to keep the name but not to count
    // as the starting point. The last row needs slot 0 empty to get the text for a missing sound.
    const Cas cases[] = {
        { { { aType, 0 }, { aMaterial, steel.durete }, { aTone, steel.brillance } }, "STEEL STRING", "starting point STEEL", steel.matiere },
        { { { aMaterial, steel.durete - 0.05f } }, "STEEL STRING", "nearest name STEEL" + point + "your own values", steel.matiere },
        { { { aMaterial, 0.5f }, { aTone, -1.0f } }, "STRING" + point.trimEnd() + " CUSTOM", "between the names: custom", -1 },
        { { { aType, 5 } }, "PIPE", "a closed pipe, like a clarinet", -1 },
        { { { aType, 7 } }, "CAPTURE", "no sound yet: drop a .wav here", -1 },
    };
    for (const auto& c : cases)
    {
        regler (c.set);
        const auto l = ObjetUI::legende (objets(), 0);
        EXPECT_EQ (l.nom, c.nom);
        EXPECT_EQ (l.note, c.note) << c.nom;
        EXPECT_EQ (l.vignette, c.vignette) << c.nom;
    }

    // Twelve ratios give the 12 partials in the note. The test sets only the ring time and the
    // name, so the A4 comes from what tableDeTest fills in.
    auto table = tableDeTest ({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 });
    table.ring = 2.5f;
    std::strcpy (table.name, "glass");
    objets().params.captures[1].store (objets().params.archiver (&table));
    regler ({ { bType, 7 } });
    // This label is kept as a value: its prefix and word are still checked at the end, after slot
    // 1 has been refilled and emptied.
    const auto b = ObjetUI::legende (objets(), 1);
    EXPECT_EQ (b.nom, "GLASS");
    EXPECT_EQ (b.note, "12 partials" + point + "A4" + point + "2.5 s");
    // A name that fills its whole field, with no end mark, is read to the field's end only.
    std::memset (table.name, 'x', sizeof table.name);
    objets().params.captures[1].store (objets().params.archiver (&table));
    EXPECT_EQ (ObjetUI::legende (objets(), 1).nom, juce::String::repeatedString ("X", (int) sizeof table.name));
    objets().params.captures[1].store (nullptr);

    const auto a = ObjetUI::legende (objets(), 0);
    // trimStart drops the space before the dot, because the prefix joins the dot directly to the
    // letter.
    EXPECT_EQ (a.prefixe + a.mot, "A" + point.trimStart() + "VIBRATES");
    EXPECT_EQ (b.prefixe + b.mot, "B" + point.trimStart() + "RINGS ALONG");
}

TEST_F (ObjectCardsTest, DrawingShowsTheLiveModulation)
{
    // The stored value is 0.3, the depth 0.5 and the live pressure 0.8, so the drawing must
    // receive 0.3 + 0.5 * 0.8 = 0.7.
    regler ({ { aHit, 0.3f } });
    // A precondition: without a modulation record for this parameter, the depth stored next would
    // have no meaning.
    ASSERT_TRUE (PhysiqueParams::desc (aHit).modulatable);
    objets().params.mods[(size_t) aHit].pressure.store (0.5f);
    MpeLiveSource::pressure.store (0.8f);
    Physique::ReglagesObjet s;
    cardA().vue.reglages (s);
    // The live pressure is a static shared by the whole test program. It is cleared before the
    // check, so that no other test inherits it, whatever the outcome.
    MpeLiveSource::pressure.store (0.0f);
    objets().params.mods[(size_t) aHit].pressure.store (0.0f);
    EXPECT_FLOAT_EQ (s.hit, 0.7f) << "the stored point moved by the pressure playing now";
}

TEST_F (ObjectCardsTest, CaptureCellsTakeThePlacesOfStiffAndBeatOnARecordedObjectOnly)
{
    struct Def
    {
        const char* caption;
        int param;
        juce::Point<int> place;   // from the tile's top right corner
        const char* tooltip;
    };
    // In the order of cellulesCapture, since the loop pairs them by index. Cells are 64 by 94:
    // columns at -140 and -76 touch, and rows at 4 and 102 leave 4 px between them. HIT and COUNT
    // fill a column from -396 to -332, in the 64 px that the drawing gives up for a capture.
    const Def defs[] = {
        { "SIZE", aCapSize, { -140, 4 },
          "CAPTURE: the size of the object. Bigger is lower and rings longer. +1 oct = twice as big. 0 = as recorded" },
        { "HARMONIC", aCapHarmonic, { -76, 4 },
          "CAPTURE: pulls the partials toward a harmonic series. 0 = as recorded, 1 = in tune like a string" },
        { "DOUBLE", aCapDouble, { -76, 102 },
          "CAPTURE: each partial becomes two, a few cents apart: the slow beating of a bell. 0 = single" },
        { "HIT", aCapHit, { -396, 4 },
          "CAPTURE: the real hit, the first 60 ms of your recording, mixed with the mallet. 0 = the mallet alone" },
        { "COUNT", aCapCount, { -396, 102 }, "CAPTURE: how many partials ring, the strongest first (1 to 32). KEY always stays" },
    };
    const auto t = tableDeTest ({ 1.0f, 2.0f });
    // Both slots are filled, so the two cards can be checked in one pass with the same table.
    objets().params.captures[0].store (objets().params.archiver (&t));
    objets().params.captures[1].store (objets().params.archiver (&t));
    const juce::String suffixe (juce::CharPointer_UTF8 (" \xc2\xb7 right-click: LFO, Envelope, Play controls, Macro"));
    // Going back to STRING after CAPTURE also shows that the capture cells disappear again and
    // that STIFF and BEAT return.
    for (int w : { 1172, 1500 })
        for (int type : { 7, 0 })   // CAPTURE, then STRING
        {
            tab->setSize (w, 1200);
            regler ({ { aType, (float) type }, { bType, (float) type } });
            for (auto* carte : { page->cardA.get(), page->cardB.get() })
            {
                const bool capture = type == 7;
                const auto& z = carte->zone;
                // The sizes must match before the loop below indexes the cells by definition.
                ASSERT_EQ (carte->cellulesCapture.size(), std::size (defs));
                EXPECT_EQ (carte->raideur->isVisible(), ! capture);
                EXPECT_EQ (carte->battement->isVisible(), ! capture);
                // Gathers what this card shows at this width: map and drawing first, then the
                // visible main cells, then the capture cells if the type shows them. The pairwise
                // check at the end runs over this list.
                std::vector<juce::Rectangle<int>> montrees { carte->carte.getBounds(), carte->vue.getBounds() };
                for (auto& c : carte->cellules)
                    if (c->isVisible())
                        montrees.push_back (c->getBounds());
                for (size_t j = 0; j < std::size (defs); ++j)
                {
                    auto& c = *carte->cellulesCapture[j];
                    const auto& d = defs[j];
                    // B's capture parameters are found by shifting A's by the distance between the
                    // two blocks: the check relies on both blocks listing them in the same order.
                    const int param = carte->objet == 0 ? d.param : d.param + (bCapKey - aCapKey);
                    const auto id = "phys_" + juce::String (PhysiqueParams::desc (param).id);
                    EXPECT_EQ (c.caption, d.caption);
                    EXPECT_EQ (c.paramIndex, param) << d.caption;
                    EXPECT_EQ (c.slider.getName(), id);
                    EXPECT_NE (Aide::chercher (id), nullptr) << id << " has a help row";
                    // The right-click end only where the row has a modulation record.
                    EXPECT_EQ (c.slider.getTooltip(), d.tooltip + (PhysiqueParams::desc (param).modulatable ? suffixe : juce::String()));
                    EXPECT_EQ (c.isVisible(), capture) << d.caption << " " << type;
                    // Bounds are checked on hidden cells too: their place depends on the tile, not
                    // on whether the type shows them.
                    EXPECT_EQ (c.getBounds(), juce::Rectangle<int> (z.getRight() + d.place.x, z.getY() + d.place.y, 64, 94))
                        << d.caption << " at " << w;
                    if (capture)
                        montrees.push_back (c.getBounds());
                }
                // What the card shows never overlaps.
                for (size_t i = 0; i < montrees.size(); ++i)
                    for (size_t j = i + 1; j < montrees.size(); ++j)
                        EXPECT_FALSE (montrees[i].intersects (montrees[j])) << w << " type " << type << ": " << i << " " << j;
            }
        }
    objets().params.captures[0].store (nullptr);
    objets().params.captures[1].store (nullptr);
}

TEST_F (ObjectCardsTest, MainCellsCarryTheirTooltips)
{
    // In the order of the card's main cells, which are matched by index. An empty text stands for
    // a cell that has no words of its own.
    const std::pair<const char*, const char*> textes[] = {
        { "POINT", "Where it is struck or bowed: centre (left) to edge (right)" },
        { "SPREAD", "Spreads the partials (bars, skins); the plate's proportions" },
        { "LEVEL", "" },
        { "RING", "How long it rings" },
        { "TUNE", "Semitones" },
        { "FINE", "Cents" },
        { "UNEVEN", "Irregularity: a real object is never perfect. Every note, its partials are slightly out of tune, they "
                    "ring a little longer or shorter, it is struck a little off. 0 = the perfect object" },
        { "STIFF", "STRING: stiffness. The high partials sit a little above the note, like a real string: the metal "
                   "shimmer. 0 = as before" },
        { "BEAT", "STRING: the string vibrates two ways at once. A start that drops fast into the body, a long tail, a "
                  "slow beat between them. 0 = as before" },
    };
    const juce::String fin (juce::CharPointer_UTF8 ("right-click: LFO, Envelope, Play controls, Macro"));
    for (auto* carte : { page->cardA.get(), page->cardB.get() })
    {
        ASSERT_EQ (carte->cellules.size(), std::size (textes));
        for (size_t j = 0; j < std::size (textes); ++j)
        {
            auto& c = *carte->cellules[j];
            const juce::String texte (textes[j].second);
            EXPECT_EQ (c.caption, textes[j].first);
            // A cell without words of its own shows the right-click end alone (LEVEL).
            EXPECT_EQ (c.slider.getTooltip(), texte.isEmpty() ? fin : texte + juce::String::fromUTF8 (" \xc2\xb7 ") + fin)
                << textes[j].first;
        }
    }
}

TEST_F (ObjectCardsTest, CaptureCellsDimWhileAPartialIsSelected)
{
    const auto t = tableDeTest ({ 0.5f, 1.0f, 2.76f });
    objets().params.captures[0].store (objets().params.archiver (&t));
    // JUCE keeps a component's alpha in 8 bits, so 0.45 does not come back exactly. Both sides are
    // therefore compared as rounded bytes: 0.45 becomes 115.
    auto octet = [] (const juce::Component& c) { return juce::roundToInt (c.getAlpha() * 255.0f); };
    struct Cas
    {
        float on;
        int partiel;
        float attendu;
    };
    // The two reasons for dimming multiply: an object that is off (0.42) with a partial selected
    // (0.45) gives 0.189, byte 48. The last row repeats the first to show that full brightness
    // comes back.
    const Cas cases[] = { { 1, -1, 1.0f }, { 1, 1, 0.45f }, { 0, 1, 0.42f * 0.45f }, { 0, -1, 0.42f }, { 1, -1, 1.0f } };
    for (const auto& c : cases)
    {
        regler ({ { aType, 7 }, { aOn, c.on } });
        cardA().carte.partielChoisi = c.partiel;
        // The selection is set directly on the map, so a refresh is needed for the cells to
        // follow. A dimming applied on top of the current alpha would sink from 0.45 to about 0.20
        // at the second refresh.
        tab->syncFromParams();
        tab->syncFromParams();   // a second refresh changes nothing
        for (auto& cell : cardA().cellulesCapture)
            EXPECT_EQ (octet (*cell), juce::roundToInt (c.attendu * 255.0f)) << cell->caption << " on " << c.on << " partial " << c.partiel;
        // LEVEL edits the partial: it is never dimmed by the selection.
        for (auto& cell : cardA().cellules)
            if (cell->paramIndex == aLevel)
                EXPECT_EQ (octet (*cell), juce::roundToInt ((c.on > 0.5f ? 1.0f : 0.42f) * 255.0f));
    }
    objets().params.captures[0].store (nullptr);
}

TEST_F (ObjectCardsTest, TheTabsTickReportsTheDrawingOnlyWhileItsLiveValuesMove)
{
    // Wide enough for the drawing to have a size, which the assertion below confirms: with no
    // drawing, there would be no movement to report.
    tab->setSize (1500, 1200);
    regler ({ { aType, 0 }, { aHit, 0.3f } });
    ASSERT_FALSE (cardA().vue.getBounds().isEmpty());
    if (! cardA().vue.isShowing())
        GTEST_SKIP() << "the page is not on screen";
    // The first tick takes in whatever the setup changed. Only the second one can tell whether the
    // page is idle.
    tab->majEtat();
    EXPECT_FALSE (tab->majEtat()) << "idle: nothing drawn, the ticker may rest";

    objets().params.mods[(size_t) aHit].pressure.store (0.5f);
    const float pressions[] = { 0.2f, 0.5f, 0.9f };
    // Each new pressure must be reported exactly once: true on the tick that sees it, false on the
    // next while it is held.
    for (float v : pressions)
    {
        MpeLiveSource::pressure.store (v);
        EXPECT_TRUE (tab->majEtat()) << "pressure " << v;
        EXPECT_FALSE (tab->majEtat()) << "held at " << v;
    }
    const float avant = MpeLiveSource::cc74.load();
    // Picks a value on the far side of the current one, so the slide moves by about 0.4 or more
    // whatever it was. A fixed value could equal the current one and report nothing.
    MpeLiveSource::cc74.store (avant > 0.5f ? 0.1f : 0.9f);
    EXPECT_TRUE (tab->majEtat()) << "the slide";
    MpeLiveSource::cc74.store (avant);
    MpeLiveSource::pressure.store (0.0f);
    objets().params.mods[(size_t) aHit].pressure.store (0.0f);
    // Putting the live values back is a movement too. This tick absorbs it before the final check
    // for rest.
    tab->majEtat();
    EXPECT_FALSE (tab->majEtat());
}
