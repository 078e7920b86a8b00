#include "TextRecorder.h"
#include <cmath>

namespace
{
/** How much a transform stretches a vertical length. */
float verticalScale (const juce::AffineTransform& t)
{
    return std::hypot (t.mat01, t.mat11);
}
} // namespace

TextRecorder::TextRecorder (juce::Image& image, bool drawTheGlyphs)
    : inner (image), drawGlyphs (drawTheGlyphs)
{
}

void TextRecorder::setOrigin (juce::Point<int> o)
{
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
    if (states.size() > 1)
        states.pop_back();
    inner.restoreState();
    runOpen = false;
}

void TextRecorder::beginTransparencyLayer (float opacity)
{
    states.push_back (states.back());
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
    const auto toImage = juce::AffineTransform::scale (h * font.getHorizontalScale(), h).followedBy (t).followedBy (state.transform);
    juce::Path outline;
    if (auto typeface = font.getTypefacePtr())
        typeface->getOutlineForGlyph (glyphNumber, outline);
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
        if (! runOpen || std::abs (baseline - runBaseline) > 0.5f)
            ++run;
        runOpen = true;
        runBaseline = baseline;
        g.run = run;
        glyphs.push_back (g);
    }
    if (drawGlyphs)
        inner.drawGlyph (glyphNumber, t);
}
