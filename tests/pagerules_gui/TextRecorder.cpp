/*
 * Passes drawing on to a software renderer while keeping its own stack of transform, fill and
 * layer opacity, because glyphs are recorded in image pixels and the renderer works in user space.
 * drawGlyph() turns each inked glyph into a record with its box, clip, colour and run. Later
 * opaque fills and pictures go through cover(), which sets bits on the records already made, so
 * paint order decides what ends up hidden. Saves and layers share the one stack, so their begin
 * and end calls must nest properly.
 */
#include "TextRecorder.h"
#include <array>
#include <cmath>

namespace
{
/** How much a transform stretches a vertical length. */
float verticalScale (const juce::AffineTransform& t)
{
    // The length of the transformed unit vertical vector: translation drops out and a rotation
    // leaves it unchanged, while a scale of 2 gives 2.
    return std::hypot (t.mat01, t.mat11);
}

/** The points of a glyph's ink whose covering hides it: its middle and four points near its
    corners. */
std::array<juce::Point<float>, 5> samplePoints (juce::Rectangle<float> ink)
{
    auto at = [&] (float fx, float fy) { return ink.getRelativePoint (fx, fy); };
    // The position in this array is the bit number in Glyph::covered, so five points match the
    // mask 0x1f. For ink 10 x 20 at the origin they are (5, 10), (1, 2), (9, 2), (1, 18) and (9,
    // 18).
    return { at (0.5f, 0.5f), at (0.1f, 0.1f), at (0.9f, 0.1f), at (0.1f, 0.9f), at (0.9f, 0.9f) };
}
} // namespace

TextRecorder::TextRecorder (juce::Image& image, bool drawTheGlyphs)
    : inner (image), drawGlyphs (drawTheGlyphs)
{
}

void TextRecorder::setOrigin (juce::Point<int> o)
{
    // The new offset comes first because it is given in the current user space: under a scale of
    // 2, an origin of (10, 5) moves drawing by (20, 10) image pixels.
    states.back().transform = juce::AffineTransform::translation ((float) o.x, (float) o.y).followedBy (states.back().transform);
    inner.setOrigin (o);
}

void TextRecorder::addTransform (const juce::AffineTransform& t)
{
    states.back().transform = t.followedBy (states.back().transform);
    inner.addTransform (t);
}

void TextRecorder::saveState()
{
    states.push_back (states.back());
    inner.saveState();
}

void TextRecorder::restoreState()
{
    // The bottom state stays, since the other methods call states.back() without checking.
    if (states.size() > 1)
        states.pop_back();
    inner.restoreState();
    runOpen = false;
}

void TextRecorder::beginTransparencyLayer (float opacity)
{
    states.push_back (states.back());
    // Multiplied, so nested layers add up: 0.5 inside 0.5 leaves 0.25.
    states.back().layerOpacity *= opacity;
    inner.beginTransparencyLayer (opacity);
}

void TextRecorder::endTransparencyLayer()
{
    if (states.size() > 1)
        states.pop_back();
    inner.endTransparencyLayer();
    runOpen = false;
}

void TextRecorder::setFill (const juce::FillType& f)
{
    states.back().fill = f;
    inner.setFill (f);
    runOpen = false;
}

void TextRecorder::setOpacity (float o)
{
    states.back().fill.setOpacity (o);
    inner.setOpacity (o);
    runOpen = false;
}

void TextRecorder::setFont (const juce::Font& f)
{
    inner.setFont (f);
    runOpen = false;
}

void TextRecorder::drawGlyph (int glyphNumber, const juce::AffineTransform& t)
{
    const auto& font = inner.getFont();
    const auto& state = states.back();
    const float h = font.getHeight();
    // The typeface's outline is for a font of height 1, so it is scaled to the font first, then
    // placed by the glyph's transform, then taken to the image.
    const auto toImage = juce::AffineTransform::scale (h * font.getHorizontalScale(), h).followedBy (t).followedBy (state.transform);
    juce::Path outline;
    if (auto typeface = font.getTypefacePtr())
        typeface->getOutlineForGlyph (glyphNumber, outline);
    // A glyph without ink, such as a space, leaves no record and does not end the run; it shows
    // only as a gap between penEnd and the next penStart.
    if (! outline.isEmpty())
    {
        Glyph g;
        g.ink = outline.getBoundsTransformed (toImage);
        g.clip = inner.getClipBounds().toFloat().transformedBy (state.transform).getSmallestIntegerContainer();
        g.height = h * verticalScale (t.followedBy (state.transform));
        if (state.fill.isColour())
            g.colour = state.fill.colour.withMultipliedAlpha (state.fill.getOpacity() * state.layerOpacity);
        else if (state.fill.isGradient() && state.fill.gradient != nullptr)
            g.colour = state.fill.gradient->getColourAtPosition (0.5).withMultipliedAlpha (state.fill.getOpacity() * state.layerOpacity);
        const float baseline = t.followedBy (state.transform).getTranslationY();
        // Compared with the previous glyph, not the first of the run: baselines 20.0 and 20.4
        // share a run, 20.0 and 21.0 do not.
        if (! runOpen || std::abs (baseline - runBaseline) > 0.5f)
            ++run;
        runOpen = true;
        runBaseline = baseline;
        g.run = run;
        g.character = (juce::juce_wchar) glyphNumber;
        // The width already includes the font's height and horizontal scale, so the pen positions
        // below use the transform without that scaling.
        const float advance = font.getStringWidthFloat (juce::String::charToString (g.character));
        const auto penToImage = t.followedBy (state.transform);
        g.penStart = juce::Point<float>().transformedBy (penToImage).x;
        g.penEnd = juce::Point<float> (advance, 0.0f).transformedBy (penToImage).x;
        glyphs.push_back (g);
    }
    if (drawGlyphs)
        inner.drawGlyph (glyphNumber, t);
}

bool TextRecorder::fillIsOpaque() const
{
    const auto& state = states.back();
    const float opacity = state.fill.getOpacity() * state.layerOpacity;
    if (state.fill.isColour())
        return state.fill.colour.getFloatAlpha() * opacity >= coverOpacity;
    if (state.fill.isGradient() && state.fill.gradient != nullptr)
    {
        // One stop that lets the ground through is enough to make the whole gradient not count as
        // cover.
        for (int i = 0; i < state.fill.gradient->getNumColours(); ++i)
            if (state.fill.gradient->getColour (i).getFloatAlpha() * opacity < coverOpacity)
                return false;
        return true;
    }
    return false;
}

void TextRecorder::cover (juce::Rectangle<float> area, const juce::AffineTransform& shapeToUser,
                          const std::function<bool (juce::Point<float>)>& inside)
{
    const auto& userToImage = states.back().transform;
    const auto shapeToImage = shapeToUser.followedBy (userToImage);
    const auto bounds = area.transformedBy (shapeToImage);
    const auto imageToUser = userToImage.inverted();
    const auto imageToShape = shapeToImage.inverted();
    for (auto& g : glyphs)
    {
        // Fully hidden glyphs are skipped, and the box test spares the rest the costlier point
        // tests.
        if (g.hidden() || ! g.ink.intersects (bounds))
            continue;
        const auto points = samplePoints (g.ink);
        for (size_t i = 0; i < points.size(); ++i)
        {
            const auto bit = 1u << i;
            if ((g.covered & bit) != 0 || ! bounds.contains (points[i]))
                continue;
            const auto user = points[i].transformedBy (imageToUser);
            // The clip test takes whole pixels in user space, so a half-unit box around the point
            // is rounded outwards: x = 10.5 gives 10.25 to 10.75, hence pixel 10.
            const auto pixel = juce::Rectangle<float> (user.x - 0.25f, user.y - 0.25f, 0.5f, 0.5f).getSmallestIntegerContainer();
            // Bits are only ever added, so several shapes that each cover part of a glyph can hide
            // it together.
            if (inside (points[i].transformedBy (imageToShape)) && inner.clipRegionIntersects (pixel))
                g.covered |= bit;
        }
    }
}

void TextRecorder::fillRect (const juce::Rectangle<int>& r, bool replace)
{
    other();
    if (fillIsOpaque())
        cover (r.toFloat(), {}, [] (juce::Point<float>) { return true; });
    inner.fillRect (r, replace);
}

void TextRecorder::fillRect (const juce::Rectangle<float>& r)
{
    other();
    if (fillIsOpaque())
        cover (r, {}, [] (juce::Point<float>) { return true; });
    inner.fillRect (r);
}

void TextRecorder::fillRectList (const juce::RectangleList<float>& list)
{
    other();
    // Each rectangle is tested alone, so glyphs in the gaps between them stay uncovered.
    if (fillIsOpaque())
        for (const auto& r : list)
            cover (r, {}, [] (juce::Point<float>) { return true; });
    inner.fillRectList (list);
}

void TextRecorder::fillPath (const juce::Path& p, const juce::AffineTransform& t)
{
    other();
    // The untransformed path can be asked directly because cover() maps each point back through
    // `t`; the bounds are only the first, coarse test.
    if (fillIsOpaque())
        cover (p.getBounds(), t, [&] (juce::Point<float> point) { return p.contains (point); });
    inner.fillPath (p, t);
}

void TextRecorder::drawImage (const juce::Image& image, const juce::AffineTransform& t)
{
    other();
    // A picture hides what lies under its own opaque pixels.
    const auto& state = states.back();
    if (image.isValid() && state.fill.getOpacity() * state.layerOpacity >= coverOpacity)
    {
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
        cover (image.getBounds().toFloat(), t, [&] (juce::Point<float> point)
        {
            // Rounded down rather than cast, so that -0.3 becomes -1 and falls outside instead of
            // reading column 0.
            const int x = (int) std::floor (point.x), y = (int) std::floor (point.y);
            return x >= 0 && y >= 0 && x < image.getWidth() && y < image.getHeight()
                   && pixels.getPixelColour (x, y).getFloatAlpha() >= coverOpacity;
        });
    }
    inner.drawImage (image, t);
}
