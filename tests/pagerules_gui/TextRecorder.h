#pragma once
// A graphics context that paints into an image as the software renderer does and records every
// glyph drawn through it: where its ink lies on the image, the font height, the colour it is
// drawn in and the clip it is drawn under. Not being the framework's renderer itself, it gets the
// drawing of the kit's kept pictures directly, so the text inside them is recorded too.
#include <juce_gui_basics/juce_gui_basics.h>
#include <optional>
#include <vector>

class TextRecorder : public juce::LowLevelGraphicsContext
{
public:
    struct Glyph
    {
        /** The ink's box and the clip it was drawn under, in image pixels. */
        juce::Rectangle<float> ink;
        juce::Rectangle<int> clip;
        /** The font height in image pixels. */
        float height = 0.0f;
        /** The fill, its opacity applied; empty for a gradient or image fill. */
        std::optional<juce::Colour> colour;
        /** Glyphs drawn one after another with one font and fill on one line share a run. */
        int run = 0;
    };

    TextRecorder (juce::Image& image, bool drawGlyphs);

    std::vector<Glyph> glyphs;
    /** The transform from the current user space to image pixels. */
    const juce::AffineTransform& transform() const { return states.back().transform; }

    bool isVectorDevice() const override { return false; }
    void setOrigin (juce::Point<int>) override;
    void addTransform (const juce::AffineTransform&) override;
    float getPhysicalPixelScaleFactor() override { return inner.getPhysicalPixelScaleFactor(); }
    bool clipToRectangle (const juce::Rectangle<int>& r) override { return inner.clipToRectangle (r); }
    bool clipToRectangleList (const juce::RectangleList<int>& r) override { return inner.clipToRectangleList (r); }
    void excludeClipRectangle (const juce::Rectangle<int>& r) override { inner.excludeClipRectangle (r); }
    void clipToPath (const juce::Path& p, const juce::AffineTransform& t) override { inner.clipToPath (p, t); }
    void clipToImageAlpha (const juce::Image& i, const juce::AffineTransform& t) override { inner.clipToImageAlpha (i, t); }
    bool clipRegionIntersects (const juce::Rectangle<int>& r) override { return inner.clipRegionIntersects (r); }
    juce::Rectangle<int> getClipBounds() const override { return inner.getClipBounds(); }
    bool isClipEmpty() const override { return inner.isClipEmpty(); }
    void saveState() override;
    void restoreState() override;
    void beginTransparencyLayer (float opacity) override;
    void endTransparencyLayer() override;
    void setFill (const juce::FillType&) override;
    void setOpacity (float) override;
    void setInterpolationQuality (juce::Graphics::ResamplingQuality q) override { inner.setInterpolationQuality (q); }
    void fillRect (const juce::Rectangle<int>& r, bool replace) override { other(); inner.fillRect (r, replace); }
    void fillRect (const juce::Rectangle<float>& r) override { other(); inner.fillRect (r); }
    void fillRectList (const juce::RectangleList<float>& r) override { other(); inner.fillRectList (r); }
    void fillPath (const juce::Path& p, const juce::AffineTransform& t) override { other(); inner.fillPath (p, t); }
    void drawImage (const juce::Image& i, const juce::AffineTransform& t) override { other(); inner.drawImage (i, t); }
    void drawLine (const juce::Line<float>& l) override { other(); inner.drawLine (l); }
    void setFont (const juce::Font&) override;
    const juce::Font& getFont() override { return inner.getFont(); }
    void drawGlyph (int glyphNumber, const juce::AffineTransform&) override;

private:
    struct State
    {
        juce::AffineTransform transform;
        juce::FillType fill;
        float layerOpacity = 1.0f;
    };

    /** Any drawing that is not a glyph ends the run. */
    void other() { runOpen = false; }

    juce::LowLevelGraphicsSoftwareRenderer inner;
    const bool drawGlyphs;
    std::vector<State> states { State {} };
    int run = 0;
    bool runOpen = false;
    float runBaseline = 0.0f;
};
