// The fractal scenes' state without a window: the note snapshot and its smoothing, the render
// sizes, what a scene switch resets, each scene's tick on a seeded generator, and Nebula drawn from its
// render image against its clouds and glows drawn at full size.
#include "instrument/fractal/FractalState.h"
#include "instrument/fractal/FractalMaths.h"
#include "ui/fractal/FractalPainter.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <limits>
#include <set>

namespace
{
MemberNotes notes (std::initializer_list<MPENoteState> list)
{
    MemberNotes m;
    for (const auto& n : list)
        m.notes[(size_t) m.count++] = n;
    return m;
}

MPENoteState note (int key, int channel, float pressure, float timbre = 0.5f, float bend = 0.0f, float velocity = 0.8f)
{
    return { key, channel, bend, pressure, timbre, velocity };
}

const MemberNotes silence;

juce::uint32 bitsOf (float x)
{
    juce::uint32 b;
    std::memcpy (&b, &x, sizeof b);
    return b;
}

/** The render image against the scene's colour worked out at each pixel (its colour function):
    the largest difference of a channel, the mean one and the pixels that differ at all. */
struct ImageAgainstColours { int worst = 0, differing = 0; double mean = 0.0; };

template <typename F>
ImageAgainstColours compareImage (const FractalState& s, F colour)
{
    const int w = s.renderImage.getWidth(), h = s.renderImage.getHeight();
    ImageAgainstColours result;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
        {
            const auto got = s.renderImage.getPixelAt (i, j);
            const auto want = colour ((float) i / (float) (w - 1), (float) j / (float) (h - 1));
            const int d = std::max ({ std::abs (got.getRed() - want.getRed()), std::abs (got.getGreen() - want.getGreen()),
                                      std::abs (got.getBlue() - want.getBlue()), std::abs (got.getAlpha() - want.getAlpha()) });
            result.worst = std::max (result.worst, d);
            result.differing += d > 0;
            result.mean += d;
        }
    result.mean /= std::max (w * h, 1);
    return result;
}

/** Two ways of drawing the 1200 x 880 view, each into an image at `scale` over the view's
    ground: over every other device pixel of `region` (view units), the mean and largest channel
    difference, and the mean level of the first picture. */
struct DrawnDifference { double mean = 0, level = 0; int worst = 0; };

template <typename First, typename Second>
DrawnDifference drawnDifference (float scale, juce::Rectangle<float> region, First first, Second second)
{
    const int dw = juce::roundToInt (1200.0f * scale), dh = juce::roundToInt (880.0f * scale);
    juce::Image a (juce::Image::ARGB, dw, dh, true), b (juce::Image::ARGB, dw, dh, true);
    for (auto* image : { &a, &b })
    {
        juce::Graphics g (*image);
        g.addTransform (juce::AffineTransform::scale (scale));
        g.fillAll (juce::Colour (0xff05080f));
        if (image == &a)
            first (g);
        else
            second (g);
    }
    DrawnDifference result;
    double samples = 0;
    const auto pixels = (region * scale).getSmallestIntegerContainer().getIntersection (a.getBounds());
    for (int y = pixels.getY(); y < pixels.getBottom(); y += 2)
        for (int x = pixels.getX(); x < pixels.getRight(); x += 2)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            for (int d : { p.getRed() - q.getRed(), p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue() })
            {
                result.mean += std::abs (d);
                result.worst = juce::jmax (result.worst, std::abs (d));
            }
            result.level += p.getRed() + p.getGreen() + p.getBlue();
            samples += 3;
        }
    result.mean /= juce::jmax (samples, 1.0);
    result.level /= juce::jmax (samples, 1.0);
    return result;
}

/** Scene `scene` at the window's size after 20 frames of two held notes. */
void playTwoNotes (FractalState& s, int scene)
{
    s.setViewSize (1200, 880);
    s.selectScene (scene);
    for (int k = 0; k < 20; ++k)
        s.tick (notes ({ note (48, 2, 0.9f, 0.2f, 0.3f), note (67, 3, 0.6f, 0.8f, -0.2f) }));
}
} // namespace

TEST (FractalState, NamesAndRenderSizes)
{
    EXPECT_EQ (FractalState::sceneName (0), "Julia Set");
    EXPECT_EQ (FractalState::sceneName (11), "Peinture");
    EXPECT_EQ (FractalState::sceneName (12), "");
    EXPECT_EQ (FractalState::sceneName (-1), "");
    struct Case { int w, h; juce::Point<int> size; };
    for (auto c : { Case { 300, 250, { 160, 120 } }, Case { 1000, 700, { 400, 300 } }, Case { 700, 500, { 350, 235 } },
                    Case { 319, 269, { 160, 120 } }, Case { 320, 270, { 160, 120 } } })
        EXPECT_EQ (FractalState::renderSizeFor (c.w, c.h), c.size) << c.w << " x " << c.h;

    FractalState s (1);
    s.setViewSize (1000, 700);
    const auto image = s.renderImage;
    s.setViewSize (1001, 701);   // same render size: the image is kept
    EXPECT_EQ (s.renderImage, image);
    s.setViewSize (700, 500);
    EXPECT_EQ (s.renderImage.getWidth(), 350);
    EXPECT_EQ (s.renderImage.getHeight(), 235);
}

TEST (FractalState, SmoothingFollowsTheNotesAndDecaysWithoutThem)
{
    FractalState s (1);
    s.scene = 4;   // Indian Reflect: no update of its own
    s.tick (notes ({ note (60, 2, 1.0f, 0.9f, 0.5f), note (64, 3, 0.5f, 0.1f, -0.1f) }));
    EXPECT_FLOAT_EQ (s.energy, 0.6f);                    // largest pressure
    EXPECT_FLOAT_EQ (s.hue, 0.5f);                       // mean timbre 0.5
    EXPECT_FLOAT_EQ (s.bend, 0.6f * 0.2f);               // mean bend 0.2
    EXPECT_FLOAT_EQ (s.phase, 0.003f);

    const float e = s.energy, h = s.hue = 0.9f;
    s.tick (silence);
    EXPECT_FLOAT_EQ (s.energy, e * 0.4f);
    EXPECT_FLOAT_EQ (s.hue, h + (0.5f - h) * 0.3f);
    EXPECT_FLOAT_EQ (s.phase, 0.007f);
    EXPECT_EQ (s.previousCount, 2);
    EXPECT_TRUE (s.activeNotes.empty());
}

TEST (FractalState, ChannelOneNeverEntersTheNotes)
{
    std::array<MpeChannelState, 16> table {};
    table[0].note = 60;   // channel 1: the zone's master channel
    table[4].note = 62;   // channel 5
    MemberNotes m;
    m.read (table);
    FractalState s (1);
    s.tick (m);
    ASSERT_EQ (s.activeNotes.size(), 1u);
    EXPECT_EQ (s.activeNotes[0].channel, 5);
}

TEST (FractalState, ASceneSwitchEmptiesTheListsAndKeepsTheSkies)
{
    FractalState s (3);
    s.selectScene (2);
    s.tick (silence);   // Star Field makes its 300 stars
    const auto firstStar = s.starField.front().x;
    s.selectScene (11);
    s.tick (notes ({ note (60, 2, 0.5f) }));
    s.particleStorm.particles.push_back ({});
    s.lissPoints.push_back ({});
    s.comet.comets.push_back ({});
    s.zoom = 4.0f;
    const auto cloud = s.clouds[3].x;

    s.selectScene (2);
    EXPECT_TRUE (s.particleStorm.particles.empty());
    EXPECT_TRUE (s.lissPoints.empty());
    EXPECT_TRUE (s.comet.comets.empty());
    EXPECT_EQ (s.phase, 0.0f);
    EXPECT_EQ (s.zoom, 0.0f);
    ASSERT_EQ (s.starField.size(), 300u);
    EXPECT_EQ (s.starField.front().x, firstStar);
    EXPECT_EQ (s.clouds[3].x, cloud);
    EXPECT_TRUE (s.painting.canvas.isValid());
    EXPECT_TRUE (s.painting.brushes[1].active);
    s.tick (silence);
    EXPECT_EQ (s.starField.size(), 300u);   // made once only
}

TEST (FractalState, JuliaFollowsThePhaseAloneAndAFullNoteDeepensIt)
{
    FractalState s (1);
    s.setViewSize (1000, 700);
    s.tick (silence);
    EXPECT_NEAR (s.juliaC.x, 0.62f * std::cos (s.phase), 1.0e-6f);
    EXPECT_NEAR (s.juliaC.y, 0.62f * std::sin (0.73f * s.phase), 1.0e-6f);
    for (int k = 0; k < 60; ++k)
        s.tick (notes ({ note (60, 2, 1.0f, 0.25f) }));
    ASSERT_EQ (s.energy, 1.0f);   // settled: 80 iterations over a span of 1.35
    EXPECT_EQ ((int) (60.0f * s.energy + 20.0f), 80);
    EXPECT_FLOAT_EQ ((1.0f - 0.55f * s.energy) * 3.0f, 1.35f);
    const float q = 0.62f + 0.18f * s.energy;
    EXPECT_NEAR (s.juliaC.x, q * std::cos (juce::MathConstants<float>::twoPi * s.hue), 1.0e-5f);
    // The image holds the fractal: an inside colour and escaped colours both appear.
    std::set<juce::uint32> colours;
    for (int y = 0; y < s.renderImage.getHeight(); y += 7)
        for (int x = 0; x < s.renderImage.getWidth(); x += 7)
            colours.insert (s.renderImage.getPixelAt (x, y).getARGB());
    EXPECT_GT (colours.size(), 20u);
}

// Four and eight orbits at once leave at the same step with the same smoothed count, to the bit,
// as one at a time: over a grid through the set's edge for several c, with lanes that leave at
// once, late or never, and iteration limits from 0 to 200.
TEST (FractalState, SeveralEscapesAtOnceMatchOneAtATime)
{
    juce::Random random (11);
    int compared = 0, inside = 0, immediate = 0;
    for (const auto c : { juce::Point<float> (-0.4f, 0.6f), { -0.70176f, -0.3842f }, { 0.285f, 0.01f }, { -0.8f, 0.156f } })
        for (const int maxIter : { 0, 1, 20, 80, 200 })
            for (int row = 0; row < 40; ++row)
            {
                float zx[8], zy[8];
                for (int k = 0; k < 8; ++k)
                {
                    zx[k] = row == 0 ? 5.0f * (float) (k % 4) - 1.0f : 3.2f * random.nextFloat() - 1.6f;
                    zy[k] = row == 0 ? 0.0f : 2.4f * random.nextFloat() - 1.2f;
                }
                EscapeTime four[8], eight[8];
                escapeTime4 (zx, zy, c.x, c.y, maxIter, four);
                escapeTime4 (zx + 4, zy + 4, c.x, c.y, maxIter, four + 4);
                if (hasEscapeTime8())
                    escapeTime8 (zx, zy, c.x, c.y, maxIter, eight);
                else
                    std::copy (four, four + 8, eight);
                for (int k = 0; k < 8; ++k)
                {
                    const auto one = escapeTime (zx[k], zy[k], c.x, c.y, maxIter);
                    for (const auto& many : { four[k], eight[k] })
                    {
                        EXPECT_EQ (many.iterations, one.iterations) << zx[k] << ", " << zy[k];
                        EXPECT_EQ (bitsOf (many.smooth), bitsOf (one.smooth));
                    }
                    ++compared;
                    inside += one.iterations < 0 && maxIter > 0;
                    immediate += one.iterations == 0;
                }
            }
    EXPECT_EQ (compared, 4 * 5 * 40 * 8);
    EXPECT_GT (inside, 100);
    EXPECT_GT (immediate, 20);
}

// The per-pixel scenes' frames against their colour functions worked out at each pixel, as the
// frames were drawn before. Julia Set and Zoom Dive read their escaped colours from a ramp made
// once per frame: over silent, soft and full frames (Zoom Dive down to its deepest zoom) at two
// sizes they stay within one level per channel and agree on almost every pixel. Plasma Wave works
// out its waves along one axis once per row or column: the same to the bit.
// The scenes' floor keeps the library's bits everywhere, the sign of a zero and the edges of its
// quick range included.
TEST (FractalState, FloorOfIsTheLibrarysFloor)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (const float x : { -0.0f, 0.0f, 1.0e-30f, 0.25f, 0.99999994f, 1.0f, 5.9999995f, 6.0f, 8388607.5f, 8388608.0f, 3.0e9f,
                           -1.0e-30f, -0.5f, -1.0f, -7.25f, -3.0e9f, inf, -inf, nan })
        EXPECT_EQ (bitsOf (fractal::floorOf (x)), bitsOf (std::floor (x))) << x;
}

// Plasma Wave's pixels skip the Colour in between: the same bits as the framework's HSV colour,
// across the hue's wrap (below 0, at 1, between sectors), a saturation at and beyond its ends
// and a brightness out of range.
TEST (FractalState, HsbPixelIsTheFrameworksHsvColour)
{
    for (int k = -2000; k <= 22000; ++k)
    {
        const float h = (float) k / 10000.0f + 1.0e-7f * (float) (k % 7);
        for (const float sat : { -0.1f, 0.0f, 0.37f, 0.7f, 0.999f, 1.0f, 1.2f })
            for (const float b : { -0.2f, 0.0f, 0.0019f, 0.5f, 0.73f, 1.0f, 1.3f })
            {
                const auto want = fractal::hsb (h, sat, b).getPixelARGB(), got = fractal::hsbPixel (h, sat, b);
                ASSERT_EQ (got.getNativeARGB(), want.getNativeARGB()) << "h " << h << " s " << sat << " b " << b;
            }
    }
}

TEST (FractalState, PixelScenesMatchTheColourWorkedOutAtEachPixel)
{
    struct Case { int scene, w, h; float pressure, timbre, bend; int frames; };
    for (const auto& c : { Case { 0, 1000, 700, 0.0f, 0.5f, 0.0f, 3 }, Case { 0, 1000, 700, 0.4f, 0.1f, 0.3f, 20 },
                           Case { 0, 1000, 700, 1.0f, 0.9f, -0.2f, 60 }, Case { 0, 333, 161, 0.7f, 0.6f, 0.0f, 30 },
                           Case { 10, 1000, 700, 0.0f, 0.5f, 0.0f, 3 }, Case { 10, 1000, 700, 0.4f, 0.1f, 0.3f, 40 },
                           Case { 10, 1000, 700, 1.0f, 0.9f, -0.2f, 200 }, Case { 10, 333, 161, 0.7f, 0.6f, 0.0f, 30 },
                           Case { 5, 1000, 700, 0.0f, 0.5f, 0.0f, 3 }, Case { 5, 333, 161, 0.9f, 0.8f, -0.3f, 30 } })
    {
        SCOPED_TRACE (testing::Message() << "scene " << c.scene << " " << c.w << "x" << c.h << " pressure " << c.pressure);
        FractalState s (3);
        s.setViewSize (c.w, c.h);
        s.selectScene (c.scene);
        for (int k = 0; k < c.frames; ++k)
            s.tick (c.pressure > 0.0f ? notes ({ note (60, 2, c.pressure, c.timbre, c.bend) }) : silence);
        ASSERT_GT (s.renderImage.getWidth() * s.renderImage.getHeight(), 0);
        EXPECT_EQ (s.renderScene, c.scene);
        const auto r = compareImage (s, [&s, &c] (float u, float v)
        {
            return c.scene == 0 ? s.juliaColour (u, v) : c.scene == 10 ? s.zoomColour (u, v) : s.plasmaColour (u, v);
        });
        EXPECT_LE (r.worst, c.scene == 5 ? 0 : 1);
        EXPECT_LT (r.mean, 0.05);
        EXPECT_LT (r.differing, s.renderImage.getWidth() * s.renderImage.getHeight() / 20);
    }
}

TEST (FractalState, HyperSpaceStarsStartAndRespawnWithoutAStreak)
{
    FractalState s (1);
    for (const auto& star : s.hyperStars)
    {
        ASSERT_EQ (star.px, star.x / star.z);
        ASSERT_EQ (star.py, star.y / star.z);
    }
    auto& star = s.hyperStars[0];
    star.z = 0.033f;   // one step of 0.018 leaves 0.015
    s.updateHyperSpace();
    EXPECT_EQ (star.z, 1.0f);
    EXPECT_EQ (star.px, star.x);
    EXPECT_EQ (star.py, star.y);
}

TEST (FractalState, StarFieldShootingStarsComeFasterWithPressure)
{
    struct Case { float pressure; bool withNote; int every; };
    for (auto c : { Case { 0.0f, false, 250 }, Case { 0.0f, true, 94 }, Case { 1.0f, true, 23 } })
    {
        FractalState s (5);
        s.selectScene (2);
        const auto input = c.withNote ? notes ({ note (60, 2, c.pressure) }) : silence;
        for (int k = 0; k < 40; ++k)   // let the energy settle
            s.tick (input);
        s.shooterTimer = 0.0f;
        s.shooters.clear();
        int first = -1, second = -1;
        for (int k = 1; k <= 600 && second < 0; ++k)
        {
            const auto before = s.shooters.size();
            s.tick (input);
            if (s.shooterTimer == 0.0f)   // the timer starts again with each new shooting star
            {
                EXPECT_GE (s.shooters.size(), before);
                (first < 0 ? first : second) = k;
            }
        }
        ASSERT_GT (second, 0) << c.pressure;
        EXPECT_NEAR (second - first, c.every, 1) << "pressure " << c.pressure << (c.withNote ? " with a note" : " silent");
    }
}

TEST (FractalState, CometsFollowTheirNotesAndTheIdleOneWanders)
{
    FractalState s (2);
    s.selectScene (3);
    const auto held = notes ({ note (60, 2, 0.5f), note (72, 3, 0.5f) });
    s.tick (held);
    ASSERT_EQ (s.comet.comets.size(), 2u);
    EXPECT_FLOAT_EQ (s.comet.comets[0].points.front().x, (60 - 21) / 87.0f);
    s.tick (notes ({ note (72, 3, 0.5f) }));   // 60 released
    ASSERT_EQ (s.comet.comets.size(), 1u);
    EXPECT_EQ (s.comet.comets[0].note, 72);

    // A comet that runs below 1.1 starts again at the top at its note's x.
    s.comet.comets[0].points.back().y = 1.2f;
    s.tick (notes ({ note (72, 3, 0.5f) }));
    EXPECT_TRUE (s.comet.comets[0].points.empty());
    s.tick (notes ({ note (72, 3, 0.5f) }));
    ASSERT_EQ (s.comet.comets[0].points.size(), 1u);
    EXPECT_FLOAT_EQ (s.comet.comets[0].points.back().x, (72 - 21) / 87.0f);
    EXPECT_FLOAT_EQ (s.comet.comets[0].points.back().y, 0.02f);

    for (int k = 0; k < 1000; ++k)
        s.tick (silence);
    ASSERT_EQ (s.comet.comets.size(), 1u);
    EXPECT_EQ (s.comet.comets[0].note, -1);
    EXPECT_EQ (s.comet.comets[0].points.size(), 80u);
    for (const auto& p : s.comet.comets[0].points)
    {
        EXPECT_GE (p.x, -0.01f);
        EXPECT_LE (p.x, 1.01f);
        EXPECT_GE (p.y, -0.01f);
        EXPECT_LE (p.y, 1.01f);
    }
}

TEST (FractalState, LissajousKeepsAboutFiveHundredPointsWhenSilent)
{
    FractalState s (1);
    s.selectScene (7);
    for (int k = 0; k < 300; ++k)
        s.tick (silence);
    EXPECT_NEAR ((int) s.lissPoints.size(), 500, 4);
    s.tick (notes ({ note (60, 2, 0.5f) }));
    EXPECT_EQ (s.lissPoints.back().life, 1.0f - 0.012f);
}

TEST (FractalState, ParticleStormSpawnsOnNewNotesAndStaysBounded)
{
    FractalState s (9);
    s.selectScene (8);
    s.tick (silence);
    EXPECT_EQ (s.particleStorm.particles.size(), 3u);
    const auto chord = notes ({ note (48, 2, 0.5f), note (52, 3, 0.5f), note (55, 4, 0.5f) });
    s.tick (chord);
    EXPECT_EQ (s.particleStorm.particles.size(), 213u);   // 210 for a chord of three out of silence
    s.tick (chord);
    EXPECT_EQ (s.particleStorm.particles.size(), 213u);   // holding spawns none

    s.particleStorm.particles.assign (2001, ParticleStormScene::Particle { 0.5f, 0.5f, 0, 0, 1.0f, 1.0f, 2.0f, 0xffffffff });
    s.particleStorm.stepParticles (s.bend);
    EXPECT_EQ (s.particleStorm.particles.size(), 1501u);
}

TEST (FractalState, NebulaCloudsWrapAtTheSameHeight)
{
    FractalState s (1);
    s.selectScene (9);
    auto& cloud = s.clouds[0];
    cloud.x = 1.1f;
    cloud.vx = 0.001f;
    const float y = cloud.y + cloud.vy;
    s.tick (silence);
    EXPECT_FLOAT_EQ (cloud.x, -0.1f);
    EXPECT_FLOAT_EQ (cloud.y, y);
}

TEST (FractalState, ZoomDiveStopsAtNineAndUnwindsBeforeCircling)
{
    FractalState s (1);
    s.setViewSize (400, 300);
    s.selectScene (10);
    const auto held = notes ({ note (60, 2, 1.0f, 0.3f) });
    for (int k = 0; k < 200; ++k)
        s.tick (held);
    EXPECT_EQ (s.zoom, 9.0f);
    EXPECT_EQ (juce::roundToInt (std::pow (2.0f, s.zoom)), 512);
    EXPECT_LE (compareImage (s, [&s] (float u, float v) { return s.zoomColour (u, v); }).worst, 1);

    s.tick (silence);
    EXPECT_NEAR (s.zoom, 8.91f, 1.0e-5f);
    const auto centre = s.zoomCentre;
    while (s.zoom >= 0.01f)
    {
        EXPECT_EQ (s.zoomCentre, centre);
        s.tick (silence);
    }
    EXPECT_EQ (s.zoom, 0.0f);
    EXPECT_NEAR (s.zoomCentre.x, 0.62f * std::cos (s.phase), 1.0e-6f);
}

TEST (FractalState, PeintureBrushesAndSplashes)
{
    FractalState s (4);
    s.selectScene (11);
    s.tick (notes ({ note (60, 15, 0.5f, 0.5f, 0.0f, 0.55f) }));
    EXPECT_EQ (s.painting.splashDots, 0);   // 0.55 and below: no splash
    s.tick (notes ({ note (60, 15, 0.5f, 0.5f, 0.0f, 0.55f), note (70, 16, 0.5f, 0.5f, 0.0f, 1.0f) }));
    EXPECT_EQ (s.painting.splashDots, 22);
    EXPECT_TRUE (s.painting.brushes[14].active);
    EXPECT_TRUE (s.painting.brushes[15].active);
    EXPECT_NE (s.painting.brushes[14].x, s.painting.brushes[15].x);

    // The canvas keeps the strokes: some pixels are no longer the ground.
    int painted = 0;
    for (int y = 0; y < PeintureCanvas::canvasHeight; y += 4)
        for (int x = 0; x < PeintureCanvas::canvasWidth; x += 4)
            painted += s.painting.canvas.getPixelAt (x, y) != juce::Colour (0xff17120d) ? 1 : 0;
    EXPECT_GT (painted, 10);

    // Releasing and re-striking on channel 15 starts a new stroke at a new height.
    s.tick (notes ({ note (70, 16, 0.5f, 0.5f, 0.0f, 1.0f) }));
    EXPECT_FALSE (s.painting.brushes[14].active);
    s.tick (notes ({ note (60, 15, 0.5f, 0.5f, 0.0f, 0.3f), note (70, 16, 0.5f, 0.5f, 0.0f, 1.0f) }));
    EXPECT_TRUE (s.painting.brushes[14].active);

    s.painting.resetCanvas();
    EXPECT_EQ (s.painting.canvas.getPixelAt (500, 280), juce::Colour (0xff17120d));
    for (const auto& b : s.painting.brushes)
        EXPECT_FALSE (b.active);
}

TEST (FractalState, TheSameSeedGivesTheSameScenes)
{
    FractalState a (11), b (11);
    for (auto* s : { &a, &b })
    {
        s->selectScene (8);
        for (int k = 0; k < 30; ++k)
            s->tick (k < 10 ? silence : notes ({ note (50, 2, 0.7f, 0.2f, 0.3f) }));
    }
    ASSERT_EQ (a.particleStorm.particles.size(), b.particleStorm.particles.size());
    for (size_t i = 0; i < a.particleStorm.particles.size(); ++i)
        EXPECT_EQ (a.particleStorm.particles[i].x, b.particleStorm.particles[i].x);
}

TEST (FractalPainter, IndianReflectSegmentsFollowTheHueWithinSixAndSixteen)
{
    struct Case { float hue; int segments; };
    for (auto c : { Case { 0.0f, 6 }, Case { 0.95f, 15 }, Case { 1.5f, 16 }, Case { -0.2f, 6 } })
        EXPECT_EQ (FractalPainter::reflectSegments (c.hue), c.segments) << c.hue;
}

TEST (FractalPainter, NebulaFromItsRenderImageLooksAsItsCloudsAndGlowsDrawnAtFullSize)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    FractalState s (7);
    playTwoNotes (s, 9);
    const juce::Rectangle<int> area (0, 30, 1200, 850);
    const float w = (float) area.getWidth(), h = (float) area.getHeight();
    // The clouds and glows as the paint drew them over the whole area, every frame.
    const auto drawnAtFullSize = [&] (juce::Graphics& g)
    {
        for (const auto& cloud : s.clouds)
        {
            const juce::Point<float> c (cloud.x * w, cloud.y * h + 30.0f);
            const float rx = cloud.radius * w * (0.3f * s.energy + 1.0f), ry = cloud.radius * h * 0.6f;
            if (rx <= 0.0f || ry <= 0.0f)
                continue;
            const auto colour = fractal::hsb (fractal::frac (cloud.hue), 0.7f, 0.8f).withAlpha ((0.4f * s.energy + 0.6f) * cloud.alpha);
            g.setGradientFill (juce::ColourGradient (colour, c, juce::Colours::transparentBlack, c.translated (rx, 0.0f), true));
            g.fillEllipse (c.x - rx, c.y - ry, 2.0f * rx, 2.0f * ry);
        }
        for (const auto& n : s.activeNotes)
        {
            const juce::Point<float> at (fractal::keyX (n.note) * w, h / 2.0f + 30.0f + 0.2f * n.pitchBend * h);
            const float q = 120.0f * n.pressure + 40.0f, p = n.pressure;
            fractal::glow (g, at, 1.8f * q, fractal::hsb (fractal::frac (n.timbre + 0.3f), 0.8f, 1.0f).withAlpha (p * 0.25f / 3.0f));
            fractal::glow (g, at, 1.2f * q, fractal::hsb (fractal::frac (n.timbre + 0.2f), 0.8f, 1.0f).withAlpha (p * 0.125f));
            fractal::glow (g, at, 0.6f * q, fractal::hsb (fractal::frac (n.timbre + 0.1f), 0.8f, 1.0f).withAlpha (p * 0.25f));
        }
    };
    // The window's scales and the editor's design-size scale.
    for (const float scale : { 1.0f, 2.0f, 0.8f })
    {
        SCOPED_TRACE (scale);
        SmoothStretch stretch;
        const auto d = drawnDifference (scale, { 0.0f, 0.0f, 1200.0f, 880.0f }, drawnAtFullSize,
                                        [&] (juce::Graphics& g) { stretch.draw (g, s.renderImage, area, 1.0f); });
        ASSERT_GT (d.level, 15.0) << "the clouds and glows light the scene";
        EXPECT_LT (d.mean, 1.0) << "the same picture to a small fraction of its level";
        EXPECT_LT (d.worst, 40) << "the clouds' cut edges are softened by a pixel or two";
    }
}

// The view fills under the scene area only when the scene does not cover it. A per-pixel scene
// draws its picture as soon as it is picked or its image is made anew, so the first frame shows
// it; Nebula's (transparent) never covers.
TEST (FractalPainter, OnlyAnOpaquePictureOfTheSceneShownCoversTheArea)
{
    FractalState s (1);
    EXPECT_FALSE (FractalPainter::coversArea (s)) << "no render image yet";
    s.setViewSize (800, 600);
    EXPECT_TRUE (FractalPainter::coversArea (s)) << "Julia Set drawn into the new image";
    struct Step { int scene; bool tick, covers; };
    for (const auto& step : { Step { 9, false, false }, Step { 0, false, true }, Step { 5, false, true }, Step { 9, true, false },
                              Step { 10, false, true }, Step { 10, true, true }, Step { 11, false, true }, Step { 1, true, false } })
    {
        SCOPED_TRACE (testing::Message() << "scene " << step.scene << (step.tick ? " after a frame" : " just picked"));
        s.selectScene (step.scene);
        if (step.tick)
            s.tick (silence);
        EXPECT_EQ (FractalPainter::coversArea (s), step.covers);
    }
    // Picked before the frame runs: the picture is the state's, unmoved.
    s.setViewSize (1000, 700);
    s.selectScene (10);
    EXPECT_EQ (s.zoom, 0.0f);
    EXPECT_LE (compareImage (s, [&s] (float u, float v) { return s.zoomColour (u, v); }).worst, 1);
    s.selectScene (1);
    s.setViewSize (700, 500);   // a new image while Hyper Space shows: nothing drawn into it
    EXPECT_EQ (s.renderScene, -1);
}

// Plasma Wave's render image is stretched smoothly over the scene, as Julia Set's is, where it was
// drawn with the nearest pixel: the same picture, its blocks' hard steps softened. At the window's
// scales and the editor's design-size scale the mean difference stays well under one level.
TEST (FractalPainter, PlasmaStretchedSmoothlyIsThePictureDrawnWithTheNearestPixel)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    FractalState s (7);
    playTwoNotes (s, 5);
    const juce::Rectangle<int> area (0, 30, 1200, 850);
    for (const float scale : { 1.0f, 2.0f, 0.8f })
    {
        SCOPED_TRACE (scale);
        SmoothStretch stretch;
        const auto d = drawnDifference (
            scale, area.toFloat().reduced (2.0f),
            [&] (juce::Graphics& g)
            {
                g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
                g.drawImage (s.renderImage, area.toFloat(), juce::RectanglePlacement::stretchToFit);
            },
            [&] (juce::Graphics& g) { stretch.draw (g, s.renderImage, area, 1.0f); });
        EXPECT_LT (d.mean, 0.6) << "worst " << d.worst;   // about 0.4
        EXPECT_LE (d.worst, 12) << "mean " << d.mean;     // 5 or 6
    }
}
