// A drawing kept as a picture at the device's pixels: the copy shows the pixels of drawing
// directly at every scale and sub-pixel place, and a changed drawing is made again.
#include "ui/kit/DevicePicture.h"
#include "ui/kit/KeptLayer.h"
#include "support/GuiTestSupport.h"
#include <gtest/gtest.h>

namespace
{
/** A busy drawing of `area`: an opaque fill, a rounded box, a stroke and text. */
void scene (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour base)
{
    g.setColour (base);
    g.fillRect (area);
    g.setColour (juce::Colours::orange.withAlpha (0.6f));
    g.fillRoundedRectangle (area.toFloat().reduced (7.3f, 5.1f), 4.0f);
    g.setColour (juce::Colours::white);
    g.drawLine ((float) area.getX(), (float) area.getY(), (float) area.getRight(), (float) area.getBottom(), 1.5f);
    g.setFont (11.0f);
    g.drawText ("Lanes 12", area.reduced (4), juce::Justification::centredLeft, true);
}

/** A background with a gradient, so that a border blended twice would show. */
juce::Image backdrop (int w, int h)
{
    juce::Image img (juce::Image::ARGB, w, h, true);
    juce::Graphics g (img);
    g.setGradientFill (juce::ColourGradient (juce::Colours::darkblue, 0.0f, 0.0f, juce::Colours::seagreen, (float) w, (float) h, false));
    g.fillAll();
    return img;
}

/** Largest channel difference (alpha included) inside `inner` and over the whole image. */
std::pair<int, int> worstDifference (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> inner)
{
    int in = 0, all = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            int d = 0;
            for (int c : { p.getRed() - q.getRed(), p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue(), p.getAlpha() - q.getAlpha() })
                d = juce::jmax (d, std::abs (c));
            all = juce::jmax (all, d);
            if (inner.contains (x, y))
                in = juce::jmax (in, d);
        }
    return { in, all };
}
} // namespace

TEST (DevicePicture, CopiesShowTheDirectDrawingAtEveryScaleAndPlace)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const juce::Rectangle<int> area (10, 6, 150, 40);
    struct Case { float scale, dx, dy; };
    const Case cases[] = {
        { 1.0f, 0.0f, 0.0f },    // whole pixels: a plain copy
        { 0.8f, 3.0f, 1.0f },    // the editor's own scale: the area starts inside a pixel
        { 1.6f, 0.3f, 0.7f },    // that scale on a doubled display
        { 2.0f, 5.0f, 2.0f },
        { 0.8f, 317.6f, 149.6f },   // far from the device's corner, where float sums round differently
        { 1.6f, 635.2f, 299.2f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("scale " + juce::String (c.scale) + " at " + juce::String (c.dx) + ", " + juce::String (c.dy));
        const auto transform = juce::AffineTransform::scale (c.scale).translated (c.dx, c.dy);
        const int w = (int) std::ceil (c.scale * 170.0f + c.dx), h = (int) std::ceil (c.scale * 56.0f + c.dy);
        // Also through a rounded clip, which leaves pixels partly in, and through a clip of whole
        // pixels with a hole in it (several rectangles, each copied on its own).
        enum class Clip { whole, round, hole };
        for (const auto cut : { Clip::whole, Clip::round, Clip::hole })
        {
            SCOPED_TRACE (cut == Clip::whole ? "whole clip" : cut == Clip::round ? "round clip" : "clip with a hole");
            auto direct = backdrop (w, h), kept = backdrop (w, h);
            const auto clip = [cut] (juce::Graphics& g)
            {
                juce::Path round;
                round.addEllipse (20.0f, 0.0f, 130.0f, 52.0f);
                if (cut == Clip::round)
                    g.reduceClipRegion (round);
            };
            const auto hole = [cut, &c] (juce::Graphics& g)
            {
                if (cut == Clip::hole)
                    g.excludeClipRegion (juce::Rectangle<int> (30, 10, 25, 12) + juce::Point<int> ((int) c.dx, (int) c.dy));
            };
            {
                juce::Graphics g (direct);
                hole (g);
                g.addTransform (transform);
                clip (g);
                g.reduceClipRegion (area);
                scene (g, area, juce::Colours::darkgrey);
            }
            DevicePicture picture;
            for (int pass = 0; pass < 2; ++pass)
            {
                kept = backdrop (w, h);
                juce::Graphics g (kept);
                hole (g);
                g.addTransform (transform);
                clip (g);
                picture.draw (g, area, false, [&] (juce::Graphics& pg) { scene (pg, area, juce::Colours::darkgrey); });
                if (cut != Clip::round)
                    EXPECT_EQ (picture.wasRemade(), pass == 0) << "an unchanged drawing is only copied";
            }
            // Whole device pixels inside the area are those of the direct drawing; its antialiased
            // border is blended once instead of layer by layer (never through a clip of partial pixels).
            const auto device = area.toFloat().transformedBy (transform);
            const auto inner = juce::Rectangle<int>::leftTopRightBottom ((int) std::ceil (device.getX()), (int) std::ceil (device.getY()),
                                                                         (int) std::floor (device.getRight()),
                                                                         (int) std::floor (device.getBottom()));
            const auto [in, all] = worstDifference (direct, kept, inner);
            // Drawing directly through a clip of several rectangles rounds a few blends a step away
            // from drawing through one (the copy shows the drawing made whole); a copy put in the
            // hole or at the wrong place differs by far more.
            EXPECT_LE (in, cut == Clip::hole ? 1 : 0);
            EXPECT_LE (all, cut == Clip::round ? 0 : 2);
        }
    }
}

TEST (KeptOverdraw, ATranslucentDrawingFarFromTheOriginShowsEveryPixelOfTheDirectDrawing)
{
    // A translucent drawing kept with the pixels under it: identical to drawing directly, and made
    // again when what lies under it changes.
    const juce::ScopedJuceInitialiser_GUI gui;
    const juce::Rectangle<int> area (10, 6, 150, 40);
    const auto glass = juce::Colours::transparentBlack;
    for (const auto& transform : { juce::AffineTransform::scale (0.8f).translated (3.0f, 1.0f),
                                   juce::AffineTransform::scale (0.8f).translated (317.6f, 149.6f),
                                   juce::AffineTransform::scale (1.6f).translated (635.2f, 299.2f),
                                   juce::AffineTransform::scale (2.0f).translated (5.0f, 2.0f) })
    {
        SCOPED_TRACE ("scale " + juce::String (transform.mat00) + " at " + juce::String (transform.mat02));
        const int w = (int) std::ceil (transform.mat00 * 170.0f + transform.mat02);
        const int h = (int) std::ceil (transform.mat00 * 56.0f + transform.mat12);
        KeptOverdraw picture;
        const juce::Colour unders[] = { juce::Colours::darkgrey, juce::Colours::darkgrey, juce::Colours::teal };
        for (int pass = 0; pass < 3; ++pass)
        {
            const auto under = unders[pass];
            auto direct = backdrop (w, h), kept = backdrop (w, h);
            for (auto* img : { &direct, &kept })
            {
                juce::Graphics g (*img);
                g.addTransform (transform);
                g.setColour (under.withAlpha (0.5f));
                g.fillRect (area.reduced (20, 0));
            }
            {
                juce::Graphics g (direct);
                g.addTransform (transform);
                g.reduceClipRegion (area);
                scene (g, area, glass);
            }
            juce::Graphics g (kept);
            g.addTransform (transform);
            g.reduceClipRegion (area);
            picture.draw (g, false, [&] (juce::Graphics& pg) { scene (pg, area, glass); });
            EXPECT_EQ (worstDifference (direct, kept, {}).second, 0);
            EXPECT_EQ (! picture.wasCopied(), pass != 1) << "made again only over other pixels";
        }
    }
}

TEST (DevicePicture, FollowsAChangeTheScaleAndTheContext)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const juce::Rectangle<int> area (0, 0, 60, 30);
    DevicePicture picture;
    auto paintWith = [&] (juce::Image& img, float scale, juce::Colour colour, bool changed)
    {
        juce::Graphics g (img);
        g.addTransform (juce::AffineTransform::scale (scale));
        picture.draw (g, area, changed, [&] (juce::Graphics& pg) { pg.fillAll (colour); });
    };
    juce::Image img (juce::Image::ARGB, 120, 60, true);
    paintWith (img, 1.0f, juce::Colours::red, false);
    EXPECT_EQ (img.getPixelAt (5, 5), juce::Colours::red);

    SCOPED_TRACE ("a change the caller reports is drawn");
    paintWith (img, 1.0f, juce::Colours::blue, true);
    EXPECT_TRUE (picture.wasRemade());
    EXPECT_EQ (img.getPixelAt (5, 5), juce::Colours::blue);

    SCOPED_TRACE ("an unreported change keeps the picture; a new scale makes it again");
    paintWith (img, 1.0f, juce::Colours::green, false);
    EXPECT_EQ (img.getPixelAt (5, 5), juce::Colours::blue);
    paintWith (img, 2.0f, juce::Colours::green, false);
    EXPECT_TRUE (picture.wasRemade());
    EXPECT_EQ (img.getPixelAt (110, 50), juce::Colours::green);
    EXPECT_EQ (img.getPixelAt (119, 59), juce::Colours::green);

    SCOPED_TRACE ("a rotated context gets the drawing itself");
    juce::Image turned (juce::Image::ARGB, 80, 80, true);
    {
        juce::Graphics g (turned);
        g.addTransform (juce::AffineTransform::rotation (0.3f).translated (20.0f, 0.0f));
        picture.draw (g, area, false, [&] (juce::Graphics& pg) { pg.fillAll (juce::Colours::yellow); });
    }
    EXPECT_TRUE (picture.wasRemade());
    EXPECT_EQ (turned.getPixelAt (20, 10), juce::Colours::yellow);
}
