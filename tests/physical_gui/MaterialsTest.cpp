// The named materials: object names by the nearest-point rule, its 0.2 limit and its ties, and
// the swatches drawn inside their rounded box.
#include "TableTest.h"
#include "support/GuiTestSupport.h"
#include "ui/bricks/CarteMatiere.h"
#include "ui/bricks/Matieres.h"
#include "Souris.h"
#include <gtest/gtest.h>

// Checks names from a type, a hardness and a brightness. A point closer than 0.2 gives its own
// name; otherwise the type's general name is followed by CUSTOM. The tube, tine and capture rows
// give one plain name, with no CUSTOM.
TEST (Materials, ObjectNames)
{
    const juce::String custom (juce::CharPointer_UTF8 (" \xc2\xb7 CUSTOM"));
    struct Cas { int type; float hard, bright; juce::String nom; };
    const Cas cas[] = {
        { 0, 0.8f, 0.2f, "STEEL STRING" },
        { 0, 0.8f, 0.6f, "STRING" + custom },   // STEEL at exactly 0.2: not below it
        { 4, 0.3f, 0.2f, "GOAT SKIN" },
        { 1, 1.0f, 0.5f, "GLASS BAR" },
        { 2, 0.2f, -0.2f, "BAMBOO BAR" },
        { 3, 0.47f, 0.59f, "STEEL PAN PLATE" },
        { 4, 0.0f, 1.0f, "SKIN" + custom },
        { 5, 0.8f, 0.2f, "PIPE" },
        { 6, 0.1f, -1.0f, "TINE" },
        { 7, 0.5f, 0.0f, "CAPTURE" },
    };
    for (const auto& c : cas)
        EXPECT_EQ (Matieres::nomObjet (c.type, c.hard, c.bright), c.nom) << c.type << " " << c.hard << " " << c.bright;
    // Brightness counts half in the distance: 0.6 is 0.4 away from STEEL's 0.2, which makes 0.2.
    // That is the limit itself, hence the CUSTOM row above.
    EXPECT_NEAR (Matieres::distance (Matieres::cordes[3], 0.8f, 0.6f), 0.2f, 1e-6f);
    // The arrays are copied into vectors because plain arrays would be compared by address. Type 6
    // is absent from this order although it has a name.
    EXPECT_EQ (std::vector<int> (std::begin (Matieres::ordreTypes), std::end (Matieres::ordreTypes)),
               (std::vector<int> { 0, 4, 1, 2, 3, 5, 7 }));
}

TEST (Materials, TiesGoToTheEarlierPoint)
{
    // 0.375 and 0.625 are exact in binary, so both lie precisely 0.125 from 0.5. Decimal values
    // such as 0.4 and 0.6 could differ by a rounding step and there would be no true tie.
    const Matieres::Point deux[] = { { "FIRST", 0.375f, 0.0f, 1.0f, 0, false }, { "SECOND", 0.625f, 0.0f, 1.0f, 1, false } };
    const Matieres::Famille f { "TEST", deux, 2 };
    ASSERT_EQ (Matieres::distance (deux[0], 0.5f, 0.0f), Matieres::distance (deux[1], 0.5f, 0.0f));
    EXPECT_EQ (Matieres::nearestPoint (f, 0.5f, 0.0f), 0);
    EXPECT_EQ (Matieres::nearestPoint (f, 0.6f, 0.0f), 1);
    // This spot is about 0.62 from the nearer point, far beyond the 0.2 limit, and -1 means that
    // no point matches.
    EXPECT_EQ (Matieres::nearestPoint (f, 0.0f, 1.0f), -1);
}

TEST (Materials, SwatchesStayInTheirBox)
{
    juce::ScopedJuceInitialiser_GUI gui;
    // The loop goes one past the range at both ends, so unknown looks must draw a proper swatch as
    // well.
    for (int look = -1; look <= Matieres::thumbnailCount; ++look)
    {
        juce::Image image (juce::Image::ARGB, 60, 40, true);
        {
            juce::Graphics g (image);
            Matieres::vignette (g, { 10.0f, 10.0f, 40.0f, 20.0f }, look, 1.0f);
            // A box with no width must be harmless and leave the first swatch as it was.
            Matieres::vignette (g, { 0.0f, 0.0f, 0.0f, 20.0f }, look, 1.0f);
        }
        // The four points lie just outside the box, which covers x 10 to 50 and y 10 to 30, on its
        // left, right and lower sides and off its corner.
        for (const auto& p : { juce::Point<int> { 5, 5 }, { 9, 20 }, { 51, 20 }, { 30, 31 } })
            EXPECT_EQ (image.getPixelAt (p.x, p.y).getAlpha(), 0) << "look " << look << " at " << p.toString();
        EXPECT_NEAR (image.getPixelAt (30, 20).getAlpha(), 219, 2) << "look " << look;   // 86 % of opaque
    }
}


namespace
{
// Sets up a card on its own parameters, without a page. The two counters keep apart the card's two
// signals: a changed material and a chosen partial. The parameters are declared before the card,
// which points to them.
struct Carte : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI gui;
    PhysiqueParams params;
    Matieres::CarteMatiere carte;
    int changes = 0, partiels = 0;
    void SetUp() override
    {
        carte.params = &params;
        carte.premier = 135;
        carte.surChange = [this] { ++changes; };
        carte.surPartiel = [this] { ++partiels; };
        carte.setSize (260, 148);
    }
};
} // namespace

TEST_F (Carte, AClickOnANameWritesItsThreeValuesOnce)
{
    params.set (PhysIdx::aType, 0.0f);
    // The map is 238 wide from x 12 and 112 high from y 18, with brightness running from 1 at the
    // top to -1 at the bottom. STEEL's 0.2 is therefore (1 - 0.2) / 2 = 0.4 of the way down.
    const juce::Point<float> steel (12.0f + 0.8f * 238.0f, 18.0f + 0.4f * 112.0f);
    EXPECT_STREQ (carte.pointSous (steel)->nom, "STEEL");
    carte.mouseDown (souris::evenement (carte, steel));
    EXPECT_FLOAT_EQ (params.get (PhysIdx::aMaterial), 0.8f);
    EXPECT_FLOAT_EQ (params.get (PhysIdx::aTone), 0.2f);
    EXPECT_FLOAT_EQ (params.get (PhysIdx::aDecay), 7.0f);
    // Three parameters are written but the listener is told once, after a single press.
    EXPECT_EQ (changes, 1);
    carte.mouseDrag (souris::evenement (carte, { 30.0f, 100.0f }));
    EXPECT_FLOAT_EQ (params.get (PhysIdx::aMaterial), 0.8f);   // a press on a name does not drag
    EXPECT_EQ (changes, 1);

    // A drag from an empty spot, past the edges.
    carte.mouseDown (souris::evenement (carte, { 130.0f, 128.0f }));
    EXPECT_TRUE (carte.glisse);
    // The press on the empty spot made the second change and this drag makes the third. Outside
    // the map the values are held at its edges: left is hardness 0, top is brightness 1.
    carte.mouseDrag (souris::evenement (carte, { -50.0f, -50.0f }));
    EXPECT_EQ (params.get (PhysIdx::aMaterial), 0.0f);
    EXPECT_EQ (params.get (PhysIdx::aTone), 1.0f);
    EXPECT_EQ (changes, 3);
    params.set (PhysIdx::aType, 5.0f);
    EXPECT_EQ (carte.pointSous (steel), nullptr) << "TUBE has no names";
}

TEST_F (Carte, CaptureMode)
{
    params.set (PhysIdx::aType, 7.0f);
    carte.mouseDown (souris::evenement (carte, { 100.0f, 80.0f }));   // no recording yet: NO SOUND YET
    EXPECT_EQ (carte.partielChoisi, -1);
    EXPECT_EQ (partiels, 0);
    EXPECT_EQ (changes, 0);

    const auto t = tableDeTest ({ 1.0f, 2.7f, 5.4f });
    params.captures[0].store (params.archiver (&t));
    // Partials sit on a logarithmic axis of seven octaves over 240 pixels, starting two octaves
    // below ratio 1. For 2.7 that is 10 + 3.433 / 7 x 240, about 127.7. A press reaches a partial
    // up to 9 pixels away.
    const float x1 = 10.0f + (std::log2 (2.7f) + 2.0f) / 7.0f * 240.0f;
    EXPECT_EQ (carte.partialAt (x1 + 8.9f), 1);
    EXPECT_EQ (carte.partialAt (x1 + 9.1f), -1);
    // The column is within reach of the partial, but the height is above the picture, so nothing
    // is chosen.
    carte.mouseDown (souris::evenement (carte, { x1 + 8.0f, 20.0f }));   // above y 28
    EXPECT_EQ (carte.partielChoisi, -1);
    carte.mouseDown (souris::evenement (carte, { x1 - 8.0f, 80.0f }));
    EXPECT_EQ (carte.partielChoisi, 1);
    // Choosing a partial is only a selection: it fires surPartiel and leaves surChange silent.
    EXPECT_EQ (partiels, 1);
    EXPECT_EQ (changes, 0);
    params.captures[0].store (nullptr);
}
