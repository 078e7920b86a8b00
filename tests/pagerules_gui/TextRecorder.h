#pragma once
// A graphics context that paints into an image as the software renderer does and records every
// glyph drawn through it: its character, where its ink lies on the image, the font height, the
// colour it is drawn in and the clip it is drawn under. Not being the framework's renderer itself, it gets the
// drawing of the kit's kept pictures directly, so the text inside them is recorded too. It also
// follows what is painted after each glyph: a glyph that later opaque drawing covers (a call-out,
// a panel over the page, a sibling painted above) is not on screen.
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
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
        /** The character drawn: this platform's typefaces (FreeType's, the embedded ones) number
            each glyph by its character code. */
        juce::juce_wchar character = 0;
        /** Where the pen stood before and after the glyph along its line, in image pixels: a gap
            between one glyph's end and the next one's start is a space the framework drew as
            nothing. */
        float penStart = 0.0f, penEnd = 0.0f;
        /** Which of the ink's sample points (its middle and four points near its corners) later
            opaque drawing covers; all of them: the glyph is hidden. */
        unsigned covered = 0;
        bool hidden() const { return covered == allCovered; }
    };
    static constexpr unsigned allCovered = 0x1f;
    /** Drawing at least this opaque hides what lies under it. */
    static constexpr float coverOpacity = 0.95f;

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
    void fillRect (const juce::Rectangle<int>& r, bool replace) override;
    void fillRect (const juce::Rectangle<float>& r) override;
    void fillRectList (const juce::RectangleList<float>& r) override;
    void fillPath (const juce::Path& p, const juce::AffineTransform& t) override;
    void drawImage (const juce::Image& i, const juce::AffineTransform& t) override;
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
    /** Whether the current fill hides what lies under it. */
    bool fillIsOpaque() const;
    /** Marks the sample points of earlier glyphs that drawing over `area` (user space, under the
        current transform `shapeToUser`) covers where `inside` holds for the point in shape space
        and the clip lets it through. */
    void cover (juce::Rectangle<float> area, const juce::AffineTransform& shapeToUser,
                const std::function<bool (juce::Point<float>)>& inside);

    juce::LowLevelGraphicsSoftwareRenderer inner;
    const bool drawGlyphs;
    std::vector<State> states { State {} };
    int run = 0;
    bool runOpen = false;
    float runBaseline = 0.0f;
};
