// The kit's blended fills (fillPathBlended, fillEllipseBlended, fillRectBlended, drawImageBlended)
// give the framework's own pixels: every kind of fill the fractal scenes use, and the ones left to
// the framework, at the editor's scales and through the clips a page meets.
#include "support/GuiTestSupport.h"
#include "ui/style/DeviceTransform.h"
#include <gtest/gtest.h>
#include <cstring>

namespace
{
// One value for each kind of fill that paintShape draws. The test's trace prints the value as a
// number, so "shape 3" is opaqueWedge.
enum class Shape { wedge, turnedWedge, outline, opaqueWedge, tinyDot, bandUpDown, groundRect, plainRect, slantedBand, radialDisc, picture, picturePart, bars };
// No clip at all, a rectangle cut out of the middle, or a rounded rectangle whose curved edge
// covers some pixels only in part.
enum class Clip { whole, withHole, round };

/** A translucent sector, turned by `turn` around (150, 100). */
juce::Path wedge (float turn)
{
    juce::Path p;
    p.startNewSubPath (150.0f, 100.0f);
    // Angles run clockwise from straight up, so the sector points upwards before it is turned. The
    // arc continues the subpath, which draws the first side from the centre; closing the path
    // draws the second.
    p.addCentredArc (150.0f, 100.0f, 90.0f, 90.0f, 0.0f, -0.3f, 0.3f, false);
    p.closeSubPath();
    p.applyTransform (juce::AffineTransform::rotation (turn, 150.0f, 100.0f));
    return p;
}

/** A wavy band, as the aurora's. */
juce::Path band()
{
    juce::Path p;
    p.startNewSubPath (0.0f, 60.0f);
    // Forty steps of 7.5 cover the full width of 300. The upper edge runs to the right and the
    // lower one back to the left. The upper stays within y 40 to 80 and the lower within 95 to
    // 125, so the outline never crosses itself.
    for (int k = 1; k <= 40; ++k)
        p.lineTo ((float) k * 7.5f, 60.0f + 20.0f * std::sin ((float) k * 0.4f));
    for (int k = 40; k >= 0; --k)
        p.lineTo ((float) k * 7.5f, 110.0f + 15.0f * std::sin ((float) k * 0.7f));
    p.closeSubPath();
    return p;
}

/** A picture with every level of alpha, premultiplied. */
juce::Image alphaPicture()
{
    juce::Image img (juce::Image::ARGB, 211, 131, true);
    juce::Image::BitmapData data (img, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < img.getWidth(); ++x)
            data.setPixelColour (x, y, juce::Colour ((juce::uint8) (x * 5), (juce::uint8) (y * 3), (juce::uint8) (x + y),
                                                     (juce::uint8) ((x * 7 + y * 13) % 256)));
    return img;
}

/** The pixels of two images of the same size and format that differ in any byte. */
int differingBytes (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    int n = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            n += std::memcmp (da.getPixelPointer (x, y), db.getPixelPointer (x, y), (size_t) da.pixelStride) != 0 ? 1 : 0;
    return n;
}

/** Paints `shape` at `opacity`, through the framework or the blended fills. */
void paintShape (juce::Graphics& g, Shape shape, float opacity, bool blended)
{
    // Both ways get the same path and the same graphics state, so a difference in the pixels can
    // only come from the fill itself.
    const auto fillPath = [&g, blended] (const juce::Path& p)
    {
        if (blended)
            fillPathBlended (g, p);
        else
            g.fillPath (p);
    };
    switch (shape)
    {
        case Shape::wedge:
            g.setColour (juce::Colour (0x7f40c080));
            g.setOpacity (opacity);
            fillPath (wedge (0.7f));
            break;
        case Shape::turnedWedge:
        {
            // Through a turned context, as the mirror scene draws each of its segments.
            const juce::Graphics::ScopedSaveState keep (g);
            g.addTransform (juce::AffineTransform::rotation (0.9f, 150.0f, 100.0f));
            g.setColour (juce::Colour (0x66e04020));
            g.setOpacity (opacity);
            fillPath (wedge (0.2f));
            break;
        }
        case Shape::outline:
        {
            g.setColour (juce::Colour (0x5080ff40));
            g.setOpacity (opacity);
            juce::Path stroke;
            // The scale factor makes the curve fine enough for the device. The line is 0.64 pixels
            // wide at scale 0.8 and 1.6 pixels at 2.0, so partly covered pixels matter most here.
            juce::PathStrokeType (0.8f).createStrokedPath (stroke, wedge (2.1f), {}, g.getInternalContext().getPhysicalPixelScaleFactor());
            fillPath (stroke);
            break;
        }
        case Shape::opaqueWedge:
            g.setColour (juce::Colour (0xff2050a0));
            g.setOpacity (opacity);
            fillPath (wedge (-1.2f));
            break;
        case Shape::tinyDot:
            g.setColour (juce::Colour (0xb3ffffff));
            g.setOpacity (opacity);
            // At scale 0.8 the dot is 1.36 pixels across, less than the diagonal of a pixel, so it
            // covers no pixel completely.
            if (blended)
                fillEllipseBlended (g, { 100.3f, 70.6f, 1.7f, 1.7f });
            else
                g.fillEllipse (100.3f, 70.6f, 1.7f, 1.7f);
            break;
        case Shape::bandUpDown:
        case Shape::slantedBand:
        {
            // Straight down (blended a row at a time) or slanted (left to the framework).
            const float endX = shape == Shape::bandUpDown ? 0.0f : 200.0f;
            g.setGradientFill (juce::ColourGradient (juce::Colour (0x9030f0a0), 0.0f, 60.0f, juce::Colour (0x20a04080), endX, 130.0f, false));
            g.setOpacity (opacity);
            fillPath (band());
            break;
        }
        case Shape::groundRect:
        case Shape::plainRect:
        {
            // The ground's gradient runs upwards, from y 170 to y 80; rows below 170 keep its
            // first colour.
            if (shape == Shape::groundRect)
                g.setGradientFill (juce::ColourGradient (juce::Colour (0xa0206040), 0.0f, 170.0f, juce::Colours::transparentBlack, 0.0f, 80.0f, false));
            else
                g.setColour (juce::Colour (0x60ff0000));
            g.setOpacity (opacity);
            // The rectangle ends at y 201, one unit below the content, so the edge of the image
            // cuts it as well.
            const juce::Rectangle<int> r (3, 90, 290, 111);
            if (blended)
                fillRectBlended (g, r);
            else
                g.fillRect (r);
            break;
        }
        case Shape::radialDisc:
            // The second point lies 60 from the centre, the radius of the disc below, so the
            // colour fades out exactly at the disc's edge.
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xc0ffa040), 150.0f, 100.0f, juce::Colours::transparentBlack, 210.0f, 100.0f, true));
            g.setOpacity (opacity);
            {
                juce::Path disc;
                disc.addEllipse (90.0f, 40.0f, 120.0f, 120.0f);
                fillPath (disc);
            }
            break;
        case Shape::bars:
        {
            // Level edges on a fraction of a device row: whole rows at a partial level.
            juce::Path bar;
            // The bar runs from y 30.6 to 71.05: at scale 1, row 30 is covered by 0.4 and row 71
            // by 0.05.
            bar.addRectangle (20.3f, 30.6f, 200.0f, 40.45f);
            g.setColour (juce::Colour (0x9a3060c0));
            g.setOpacity (opacity);
            fillPath (bar);
            bar.applyTransform (juce::AffineTransform::translation (30.0f, 80.2f));
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xd0c0a020), 0.0f, 110.0f, juce::Colour (0x10204080), 0.0f, 150.0f, false));
            // The opacity is set again because a new fill replaces the one that carried it.
            g.setOpacity (opacity);
            fillPath (bar);
            break;
        }
        case Shape::picture:
        case Shape::picturePart:
        {
            // On whole device pixels (as the scenes' stretched pictures are drawn), or on a fraction of one.
            const auto t = juce::AffineTransform::translation (shape == Shape::picture ? 37.0f : 37.3f, 21.0f);
            juce::AffineTransform device;
            // Read before the scale below is added, since that scale is worked out from it. A
            // failed assertion only leaves this function, which must return void for it.
            ASSERT_TRUE (deviceTransform (g, device));
            const juce::Graphics::ScopedSaveState keep (g);
            // Undoes the context's scale, so one picture pixel falls on one device pixel: at 1.6
            // the factor is 0.625. The offsets 37 and 21 are then device pixels. At scale 0.8 the
            // image is 240 wide and the picture reaches 248, so its right side is cut off.
            g.addTransform (juce::AffineTransform::scale (1.0f / device.mat00));
            g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
            g.setOpacity (opacity);
            if (blended)
                drawImageBlended (g, alphaPicture(), t);
            else
                g.drawImageTransformed (alphaPicture(), t);
            break;
        }
    }
}
} // namespace

// Paints every shape under every setting three times and compares the results pixel by pixel, with
// no tolerance.
TEST (BlendedFill, EveryFillGivesTheFrameworksPixelsAtEveryScaleAndClip)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const Shape shapes[] = { Shape::wedge, Shape::turnedWedge, Shape::outline, Shape::opaqueWedge, Shape::tinyDot, Shape::bandUpDown, Shape::groundRect,
                             Shape::plainRect, Shape::slantedBand, Shape::radialDisc, Shape::picture, Shape::picturePart,
                             Shape::bars };
    // Scales, clips, formats and opacities are combined by hand, not in every possible way; each
    // row is run with all the shapes.
    const struct { float scale; Clip clip; juce::Image::PixelFormat format; float opacity; } settings[] = {
        { 1.0f, Clip::whole, juce::Image::ARGB, 1.0f },   { 2.0f, Clip::whole, juce::Image::ARGB, 1.0f },
        { 1.6f, Clip::withHole, juce::Image::ARGB, 1.0f }, { 0.8f, Clip::withHole, juce::Image::ARGB, 1.0f },
        { 1.37f, Clip::round, juce::Image::ARGB, 1.0f },  { 2.0f, Clip::withHole, juce::Image::ARGB, 0.55f },
        { 1.6f, Clip::whole, juce::Image::RGB, 1.0f },
    };
    for (const auto& s : settings)
        for (const auto shape : shapes)
        {
            SCOPED_TRACE ("shape " + juce::String ((int) shape) + " x" + juce::String (s.scale) + " clip " + juce::String ((int) s.clip)
                          + " opacity " + juce::String (s.opacity) + (s.format == juce::Image::RGB ? " RGB" : " ARGB"));
            // 0: the framework, 1: the blended fills, 2: the backdrop alone.
            juce::Image pictures[3];
            for (int way = 0; way < 3; ++way)
            {
                const int w = (int) std::ceil (300.0f * s.scale), h = (int) std::ceil (200.0f * s.scale);
                // The reference is to the array's own element, so the painting below lands in the
                // picture that is compared later.
                auto& img = pictures[way] = juce::Image (s.format, w, h, true);
                juce::Graphics g (img);
                // A backdrop of every level and alpha, for the blends to work on.
                for (int x = 0; x < w; ++x)
                {
                    // The backdrop is painted before the scale and the clip are set, so it fills
                    // every device column, also where the clip keeps the shape out. A fill that
                    // strays past the clip then shows as a difference.
                    g.setColour (juce::Colour ((juce::uint8) (x * 7), (juce::uint8) (x * 3), (juce::uint8) x, (juce::uint8) (x % 256)));
                    g.fillRect (x, 0, 1, h);
                }
                g.addTransform (juce::AffineTransform::scale (s.scale));
                if (s.clip == Clip::withHole)
                    g.excludeClipRegion ({ 120, 40, 50, 70 });
                if (s.clip == Clip::round)
                {
                    juce::Path round;
                    round.addRoundedRectangle (10.0f, 10.0f, 270.0f, 170.0f, 30.0f);
                    g.reduceClipRegion (round);
                }
                if (way < 2)
                    paintShape (g, shape, s.opacity, way == 1);
            }
            EXPECT_EQ (differingBytes (pictures[0], pictures[1]), 0);
            // Two ways that both drew nothing would pass the equality above, so the framework's
            // picture must also differ from the bare backdrop.
            EXPECT_GT (differingBytes (pictures[0], pictures[2]), 0) << "the shape drew nothing";
        }
}
