/*
 * Checks the framing of a picture: a cut-out whose left edge, top edge and width are fractions of
 * the picture's size. Text is parsed and then clamped to the picture in pixels, and the wheel and
 * drag tests start from a framing built by hand. The expected heights all rest on one shape, 2.625
 * times as wide as high, so the furthest y depends on both zoom and picture size.
 */
#include "state/naming/ArtworkFraming.h"
#include <gtest/gtest.h>

namespace
{
ArtworkFraming framed (float x, float y, float zoom)
{
    ArtworkFraming f;
    f.x = x;
    f.y = y;
    f.zoom = zoom;
    return f;
}
} // namespace

TEST (ArtworkFraming, TextIsReadAndClampedForThePicture)
{
    struct Case { const char* text; int w, h; float x, y, zoom; };
    // Most rows start from text that breaks a limit. At zoom 0.5 a 1000 x 1000 picture gives a
    // cut-out 500 wide and 500 / 2.625 = 190.476 high, so y stops at 0.8095.
    const Case cases[] = {
        { "0.2,0.1,0.05", 1000, 1000, 0.2f, 0.1f, 0.1f },   // zoom raised to its floor
        { "0.95,0,0.5", 1000, 1000, 0.5f, 0.0f, 0.5f },     // x held at 1 - zoom
        { "0.3,0.2", 1000, 1000, 0.5f, 0.27f, 0.5f },       // two pieces: the default
        { "", 1000, 1000, 0.5f, 0.27f, 0.5f },
        { " 0.1, 0.2 ,abc", 1000, 1000, 0.1f, 0.2f, 0.1f }, // leading spaces; not a number reads 0
        { "0.3,0.9,1", 2625, 1000, 0.0f, 0.0f, 1.0f },      // whole picture: y is always 0
        { "0,0.95,0.5", 1000, 1000, 0.0f, 1.0f - 190.47619f / 1000.0f, 0.5f },
        { "0,0.95,0.5", 0, 0, 0.0f, 0.95f, 0.5f },          // no picture: y left alone
    };
    for (const auto& c : cases)
    {
        auto f = ArtworkFraming::fromText (c.text);
        f.clamp (c.w, c.h);
        EXPECT_NEAR (f.x, c.x, 1e-4) << c.text;
        EXPECT_NEAR (f.y, c.y, 1e-4) << c.text;
        EXPECT_NEAR (f.zoom, c.zoom, 1e-4) << c.text;
    }
    auto tall = ArtworkFraming::fromText ("0.2,0.99,0.05");
    tall.clamp (1000, 1000);
    EXPECT_NEAR (tall.y, 1.0f - 38.095238f / 1000.0f, 1e-4);   // a 100 x 38.1 cut-out
}

TEST (ArtworkFraming, WheelZoomsAboutTheCentre)
{
    auto f = framed (0.25f, 0.3f, 0.5f);
    // The centre is measured before the wheel moves: 0.25 + 0.25 = 0.5 across. At zoom 0.35 the
    // left edge must therefore become 0.325.
    const float cx = f.x + f.zoom / 2;
    const float h = ArtworkFraming::cutHeight (0.5f, 1000, 1000);
    const float cy = (0.3f * 1000 + h / 2) / 1000;
    f.wheel (0.5f, 1000, 1000);
    EXPECT_NEAR (f.zoom, 0.35f, 1e-5);
    EXPECT_NEAR (f.x + f.zoom / 2, cx, 1e-5);
    // Dividing by 2000 halves the cut-out and turns pixels of a 1000 high picture into a fraction
    // in one step.
    EXPECT_NEAR (f.y + ArtworkFraming::cutHeight (0.35f, 1000, 1000) / 2000, cy, 1e-5);

    // Zooming out stops at the full width, where x can only be 0.
    auto out = framed (0.1f, 0.0f, 0.8f);
    out.wheel (-1.0f, 1000, 1000);
    EXPECT_FLOAT_EQ (out.zoom, 1.0f);
    EXPECT_FLOAT_EQ (out.x, 0.0f);

    // With no picture size there is nothing to scale against, so the framing must stay as it was.
    auto none = framed (0.1f, 0.0f, 0.8f);
    none.wheel (1.0f, 0, 0);
    EXPECT_FLOAT_EQ (none.zoom, 0.8f);
}

TEST (ArtworkFraming, DragAcrossTheWholeFramerMovesByOneCutOut)
{
    auto f = framed (0.5f, 0.27f, 0.5f);
    // Moving 412 pixels across a 412 wide framer shifts x by one cut-out width: 0.5 - 1 * 0.5 = 0.
    // Dragging right lowers x.
    f.drag (0.5f, 0.27f, 412, 0, 412, 157, 1000, 1000);
    EXPECT_NEAR (f.x, 0.0f, 1e-6);
    // Each call gets the same starting x and y with the total distance moved; this one overshoots
    // and is held at the edge.
    f.drag (0.5f, 0.27f, 900, 0, 412, 157, 1000, 1000);
    EXPECT_NEAR (f.x, 0.0f, 1e-6);
    f.drag (0.5f, 0.27f, 0, 2000, 412, 157, 1000, 1000);
    EXPECT_NEAR (f.y, 0.0f, 1e-6);
    f.drag (0.5f, 0.27f, 0, -2000, 412, 157, 1000, 1000);
    EXPECT_NEAR (f.y, 1.0f - 190.47619f / 1000.0f, 1e-4);
    auto none = framed (0.5f, 0.27f, 0.5f);
    none.drag (0.5f, 0.27f, 412, 0, 412, 157, 0, 0);
    EXPECT_FLOAT_EQ (none.x, 0.5f);
}

TEST (ArtworkFraming, TextWrittenOnlyOffTheDefaultWithAPicture)
{
    EXPECT_EQ (framed (0.4124f, 0.3f, 0.75f).toText (true), "0.412,0.300,0.750");
    EXPECT_EQ (framed (0.4124f, 0.3f, 0.75f).toText (false), "");
    // Each value lies 0.0005 from the default 0.5, 0.27, 0.5 and counts as the default, whereas
    // 0.002 in the next check is enough to be written.
    EXPECT_EQ (framed (0.5005f, 0.2705f, 0.4995f).toText (true), "");
    EXPECT_EQ (framed (0.502f, 0.27f, 0.5f).toText (true), "0.502,0.270,0.500");
}
