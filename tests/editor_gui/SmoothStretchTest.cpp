// The cached smooth stretch of the macro panel's membrane and the fractal scenes: it looks like
// the framework's bilinear drawing, follows a changed picture and keeps an unchanged one.
#include "ui/style/SmoothStretch.h"
#include "support/GuiTestSupport.h"
#include <gtest/gtest.h>

namespace
{
juce::Image testPicture (int w, int h, int seed)
{
    juce::Image img (juce::Image::ARGB, w, h, true);
    juce::Random r (seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixelAt (x, y, juce::Colour ((juce::uint8) r.nextInt (256), (juce::uint8) r.nextInt (256),
                                                (juce::uint8) r.nextInt (256)));
    return img;
}

/** The largest channel difference over the whole pictures, and the mean one; pixels closer
    than `edgeBand` to the edges of `drawn` (device pixels) are left out. */
std::pair<int, double> difference (const juce::Image& a, const juce::Image& b, juce::Rectangle<float> drawn = {},
                                   float edgeBand = 0.0f)
{
    int worst = 0;
    double sum = 0;
    const auto inner = drawn.reduced (edgeBand), outer = drawn.expanded (edgeBand);
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const juce::Point<float> centre ((float) x + 0.5f, (float) y + 0.5f);
            if (edgeBand > 0.0f && outer.contains (centre) && ! inner.contains (centre))
                continue;
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            for (int d : { p.getRed() - q.getRed(), p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue() })
            {
                worst = juce::jmax (worst, std::abs (d));
                sum += std::abs (d);
            }
        }
    return { worst, sum / (3.0 * a.getWidth() * a.getHeight()) };
}
} // namespace

TEST (SmoothStretch, LooksLikeTheFrameworksBilinearDrawingAtEachScale)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const auto picture = testPicture (64, 38, 3);
    // The window's scales, and the editor's pages drawn through its design-size scale (0.8 of
    // the window, 1.6 on a doubled screen) at an origin that falls between device pixels.
    // Where the origin falls between device pixels, the picture moves by up to half a pixel: over
    // this picture of random cells that is worth about one more step of mean difference (a picture
    // a whole pixel off, or stretched to a wrong size, differs far more).
    const struct { float scale; juce::Point<int> origin; double meanBound; } cases[] = {
        { 1.0f, {}, 3.0 }, { 2.0f, {}, 3.0 }, { 0.8f, { 13, 31 }, 4.5 }, { 1.6f, { 13, 31 }, 4.5 }, { 1.0f, { 7, 30 }, 3.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.scale) + " at " + c.origin.toString());
        const int w = 600, h = 440;
        const int dw = (int) ((float) (w + 40) * c.scale), dh = (int) ((float) (h + 40) * c.scale);
        juce::Image framework (juce::Image::ARGB, dw, dh, true);
        {
            juce::Graphics g (framework);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            g.setOrigin (c.origin);
            g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);
            g.drawImage (picture, juce::Rectangle<float> (0.0f, 0.0f, (float) w, (float) h), juce::RectanglePlacement::stretchToFit);
        }
        juce::Image ours (juce::Image::ARGB, dw, dh, true);
        {
            juce::Graphics g (ours);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            g.setOrigin (c.origin);
            SmoothStretch stretch;
            stretch.draw (g, picture, { 0, 0, w, h }, 1.0f);
        }
        // Drawn on whole device pixels, the picture may sit up to half a pixel from where the
        // framework draws it: its outermost device pixels are left out of the comparison.
        const auto drawn = juce::Rectangle<float> ((float) c.origin.x, (float) c.origin.y, (float) w, (float) h) * c.scale;
        const auto [worst, mean] = difference (framework, ours, drawn, 1.0f);
        EXPECT_LT (mean, c.meanBound) << "the same picture, to the rounding of the two blends";
        EXPECT_LT (worst, 48) << "the edges may differ by a part of a pixel's step";
    }
}

TEST (SmoothStretch, FollowsAChangedPictureAndKeepsAnUnchangedOne)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    SmoothStretch stretch;
    auto picture = testPicture (64, 38, 5);
    const auto first = stretch.stretched (picture, 320, 200).createCopy();
    const auto* kept = stretch.stretched (picture, 320, 200).getPixelData();
    EXPECT_EQ (stretch.stretched (picture, 320, 200).getPixelData(), kept);
    EXPECT_EQ (difference (first, stretch.stretched (picture, 320, 200)).first, 0);

    picture.setPixelAt (10, 10, juce::Colours::white);   // a membrane frame changes a few cells
    const auto& changed = stretch.stretched (picture, 320, 200);
    EXPECT_GT (difference (first, changed).first, 0) << "a changed picture is stretched again";
    EXPECT_EQ (stretch.stretched (picture, 160, 100).getWidth(), 160) << "and a changed size";
    EXPECT_FALSE (stretch.stretched (picture, 0, 100).isValid());
}

TEST (SmoothStretch, DrawnOverABackdropGivesThePixelsOfTheFillAndTheBlend)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    // A membrane-like picture with transparent and half-transparent cells.
    auto picture = testPicture (64, 38, 7);
    for (int x = 0; x < 64; x += 3)
        picture.setPixelAt (x, 5, juce::Colours::transparentBlack);
    picture.setPixelAt (9, 9, juce::Colours::red.withAlpha (0.5f));
    // The editor's scales (design size to window, doubled screens) and an origin between device
    // pixels, where only the outermost device pixels of the area may differ.
    const struct { float scale; juce::Point<int> origin; } cases[] = {
        { 1.0f, {} }, { 2.0f, {} }, { 0.8f, {} }, { 1.6f, { 5, 10 } }, { 0.8f, { 13, 31 } },
    };
    const juce::Colour backdrop (0xff15151c);
    SmoothStretch over;   // one object over all cases: its cached blend follows every change
    // An opaque picture too (its stretch has no alpha).
    const auto opaquePicture = testPicture (40, 30, 8);
    for (const juce::Image* shown : { static_cast<const juce::Image*> (&picture), &opaquePicture })
        for (const auto& c : cases)
            for (const float opacity : { 0.01f, 0.3f, 1.0f, 0.0f })
            {
                SCOPED_TRACE (juce::String (c.scale) + " at " + c.origin.toString() + ", opacity " + juce::String (opacity)
                              + (shown == &picture ? "" : ", opaque"));
                const int w = 300, h = 220;
                const int dw = (int) ((float) (w + 40) * c.scale), dh = (int) ((float) (h + 40) * c.scale);
                auto paint = [&] (auto&& drawIt)
                {
                    juce::Image out (juce::Image::ARGB, dw, dh, true);
                    juce::Graphics g (out);
                    g.fillAll (juce::Colours::green);
                    g.addTransform (juce::AffineTransform::scale (c.scale));
                    g.setOrigin (c.origin);
                    drawIt (g);
                    return out;
                };
                const auto expected = paint ([&] (juce::Graphics& g)
                {
                    g.setColour (backdrop);
                    g.fillRect (0, 0, w, h);
                    SmoothStretch plain;
                    plain.draw (g, *shown, { 0, 0, w, h }, opacity);
                });
                const auto ours = paint ([&] (juce::Graphics& g) { over.drawOver (g, backdrop, *shown, { 0, 0, w, h }, opacity); });
                const auto drawn = juce::Rectangle<float> ((float) c.origin.x, (float) c.origin.y, (float) w, (float) h) * c.scale;
                const bool aligned = drawn.toNearestInt().toFloat() == drawn;
                // The framework blends the first pixel of each run of its clip one step stronger.
                EXPECT_LE (difference (expected, ours, drawn, aligned ? 0.0f : 1.0f).first, 1);
                if (aligned)
                    EXPECT_LE (guitest::differingPixels (expected, ours), expected.getHeight()) << "at most one pixel a row";
            }
    // A new membrane frame and a new style's backdrop are drawn at once.
    picture.setPixelAt (20, 20, juce::Colours::white);
    for (const auto colour : { backdrop, juce::Colour (0xffe8e8ee) })
    {
        juce::Image a (juce::Image::ARGB, 300, 220, true), b (juce::Image::ARGB, 300, 220, true);
        {
            juce::Graphics g (a);
            g.setColour (colour);
            g.fillAll();
            SmoothStretch().draw (g, picture, { 0, 0, 300, 220 }, 0.3f);
        }
        {
            juce::Graphics g (b);
            over.drawOver (g, colour, picture, { 0, 0, 300, 220 }, 0.3f);
        }
        EXPECT_LE (difference (a, b).first, 1);
        EXPECT_LE (guitest::differingPixels (a, b), a.getHeight());
    }
}
