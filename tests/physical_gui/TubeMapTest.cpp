// The wind pages' tube material map: its position and hit rules as pure helpers, and the map
// driven by mouse events, snapping on a name and dragging only after a miss.
#include "Souris.h"
#include "engines/physical/PhysiqueEngine.h"
#include "support/GuiTestSupport.h"
#include "ui/physical/wind/CarteTube.h"
#include "ui/physical/wind/PageVent.h"
#include <gtest/gtest.h>

using Vents::CarteTube;

TEST (TubeMap, PositionsAndValues)
{
    // The map is inset by 12 px on the left, 10 on the right and 18 at top and bottom. At 230 by
    // 148 that leaves 208 by 112 px, with the second value running upwards: 1 at the top, 0 at the
    // bottom.
    const float w = 230.0f, h = 148.0f;
    EXPECT_EQ (CarteTube::valeurDepuis (12.0f, 18.0f, w, h), juce::Point<float> (0.0f, 1.0f));
    EXPECT_EQ (CarteTube::valeurDepuis (w - 10.0f, h - 18.0f, w, h), juce::Point<float> (1.0f, 0.0f));
    EXPECT_EQ (CarteTube::valeurDepuis (-50.0f, 400.0f, w, h), juce::Point<float> (0.0f, 0.0f)) << "pinned past the edges";

    const auto& flute = Vents::matieres (false);
    const auto& brass = Vents::matieres (true);
    // The counts are asserted because the lines below index up to points[5] and points[3].
    ASSERT_EQ (flute.nombre, 6);
    ASSERT_EQ (brass.nombre, 4);
    EXPECT_STREQ (flute.points[4].nom, "SILVER");
    EXPECT_STREQ (brass.points[3].nom, "SILVER");
    // SILVER is the one name the two tables share, and it sits at a different place in each. The
    // loop below checks that no other name is found in both.
    EXPECT_NE (CarteTube::centre (flute.points[4], w, h), CarteTube::centre (brass.points[3], w, h));
    for (int i = 0; i < brass.nombre; ++i)
        for (int j = 0; j < flute.nombre; ++j)
            if (juce::String (brass.points[i].nom) != "SILVER")
                EXPECT_NE (juce::String (brass.points[i].nom), juce::String (flute.points[j].nom));

    // Label boxes stay inside the map: CLAY starts at x 2, GOLD ends 2 px inside the right edge.
    EXPECT_FLOAT_EQ (CarteTube::boiteEtiquette (flute.points[0], 60.0f, h).getX(), 2.0f);
    // The left edge is held at 200 - 76 = 124; with the right edge 2 px inside, at 198, the box is
    // 74 px wide.
    EXPECT_FLOAT_EQ (CarteTube::boiteEtiquette (flute.points[5], 200.0f, h).getX(), 200.0f - 76.0f);
    const auto bois = CarteTube::boiteEtiquette (flute.points[3], w, h);
    EXPECT_FLOAT_EQ (bois.getY(), CarteTube::centre (flute.points[3], w, h).y + 8.0f) << "WOOD's label is under its dot";
}

TEST (TubeMap, HitsAndNearestName)
{
    const float w = 230.0f, h = 148.0f;
    const auto argent = CarteTube::centre (Vents::matieres (false).points[4], w, h);
    // The dot's reach is a strict limit: 8.9 px hits, 9.0 px does not.
    EXPECT_EQ (CarteTube::ligneTouchee (false, argent.x + 8.9f, argent.y, w, h), 4);
    EXPECT_EQ (CarteTube::ligneTouchee (false, argent.x - 9.0f, argent.y, w, h), -1) << "9 px away misses";
    const auto bois = CarteTube::boiteEtiquette (Vents::matieres (false).points[3], w, h);
    EXPECT_EQ (CarteTube::ligneTouchee (false, bois.getX(), bois.getY(), w, h), 3) << "left and top edges are in";
    // The box is half open, as rectangles usually are in JUCE. The y stays 1 px above the bottom
    // so that the right edge alone decides.
    EXPECT_EQ (CarteTube::ligneTouchee (false, bois.getRight(), bois.getBottom() - 1.0f, w, h), -1) << "the right edge is out";
    EXPECT_EQ (CarteTube::ligneTouchee (false, 150.0f, h - 20.0f, w, h), -1);

    EXPECT_EQ (CarteTube::ligneProche (true, 0.5f, 0.5f), 1) << "GOLD BRASS at distance 0";
    // Straight below GOLD BRASS, brightness counting half: 0.1801 away is not near, 0.1799 is.
    EXPECT_EQ (CarteTube::ligneProche (true, 0.5f, (1.0f - 0.3602f) / 2.0f), -1);
    EXPECT_EQ (CarteTube::ligneProche (true, 0.5f, (1.0f - 0.3598f) / 2.0f), 1);
    // Two names at the same distance: the earlier row wins.
    const Matieres::Point deux[] = { { "A", 0.375f, 0.0f, 0.0f, 0, false }, { "B", 0.625f, 0.0f, 0.0f, 0, false } };
    // 0.375 and 0.625 are exact in binary and both 0.125 from 0.5, so this is a true tie, not one
    // settled by rounding. Both lie within the 0.18 limit.
    EXPECT_EQ (Matieres::nearestPoint ({ "T", deux, 2 }, 0.5f, 0.0f, 0.18f), 0);
    EXPECT_EQ (CarteTube::ligneProche (false, 0.0f, 1.0f), -1);
}

TEST (TubeMap, ClickSnapsOnANameAndDragsOnlyAfterAMiss)
{
    // Declared first so that it is destroyed last, after the component that needs JUCE running.
    juce::ScopedJuceInitialiser_GUI gui;
    PhysiqueEngine e { ModelePhysique::flute };
    CarteTube carte (false);
    // The map works on the engine's parameters through a pointer, so the engine is declared before
    // it and outlives it.
    carte.params = &e.params;
    carte.setSize (230, 148);
    int changes = 0;
    carte.onChange = [&changes] { ++changes; };
    using namespace PhysIdx;

    const auto argent = CarteTube::centre (Vents::matieres (false).points[4], 230.0f, 148.0f);
    // 5 px each way is about 7.1 px from the dot, inside the 9 px reach. The values written are
    // SILVER's own, not those of the point clicked.
    carte.mouseDown (souris::evenement (carte, argent + juce::Point<float> (5.0f, 5.0f)));
    EXPECT_FLOAT_EQ (e.params.get (windMaterial), 0.82f);
    EXPECT_FLOAT_EQ (e.params.get (windBright), 0.75f);
    EXPECT_FALSE (carte.freeDrag);
    carte.mouseDrag (souris::evenement (carte, { 30.0f, 120.0f }, argent));
    EXPECT_FLOAT_EQ (e.params.get (windMaterial), 0.82f) << "a drag begun on a name moves nothing";
    EXPECT_EQ (changes, 1);

    // This point reads back as 0.6 across and, being nine tenths of the way down, 0.1 up. No name
    // is hit there, so the press takes the raw position and allows dragging.
    carte.mouseDown (souris::evenement (carte, { 12.0f + 0.6f * 208.0f, 18.0f + 112.0f * 0.9f }));
    EXPECT_TRUE (carte.freeDrag);
    EXPECT_NEAR (e.params.get (windMaterial), 0.6f, 1e-5);
    EXPECT_NEAR (e.params.get (windBright), 0.1f, 1e-5);
    // The drag ends outside the map, so both values are pinned to 1. The count reaches 3: the
    // snap, this second press and its drag, with nothing from the refused drag.
    carte.mouseDrag (souris::evenement (carte, { 500.0f, -40.0f }, { 137.0f, 118.0f }));
    EXPECT_FLOAT_EQ (e.params.get (windMaterial), 1.0f);
    EXPECT_FLOAT_EQ (e.params.get (windBright), 1.0f);
    EXPECT_EQ (changes, 3);

    carte.onChange = nullptr;
    // x 12 and y 130 are the left and bottom edges of the inset area, so both values would be 0.
    carte.mouseDown (souris::evenement (carte, { 12.0f, 130.0f }));
    EXPECT_FLOAT_EQ (e.params.get (windMaterial), 0.0f) << "no callback: the values still change";
}

TEST (TubeMap, PageRefreshesItsSlidersAfterAClick)
{
    juce::ScopedJuceInitialiser_GUI gui;
    PhysiqueEngine e { ModelePhysique::brass };
    PageVent page (e, true);
    // The page is sized first because the dot's position is worked out from the map's actual width
    // and height.
    page.setSize (1200, 700);
    EXPECT_EQ (page.carteTube.getName(), "brass_madeof");
    EXPECT_EQ (page.carteTube.getProperties()["aide"].toString(), "brass_madeof");
    const auto cuivre = CarteTube::centre (Vents::matieres (true).points[0], (float) page.carteTube.getWidth(),
                                           (float) page.carteTube.getHeight());
    // The handler is called directly and runs to its end before returning, so the sliders can be
    // read at once without a message loop.
    page.carteTube.mouseDown (souris::evenement (page.carteTube, cuivre));
    EXPECT_FLOAT_EQ (e.params.get (PhysIdx::windMaterial), 0.3f);
    EXPECT_FLOAT_EQ ((float) page.glissieres[2].slider.getValue(), 0.3f) << "HIGHS follows the map";
    EXPECT_FLOAT_EQ ((float) page.glissieres[3].slider.getValue(), 0.35f) << "BRIGHT follows the map";
}
