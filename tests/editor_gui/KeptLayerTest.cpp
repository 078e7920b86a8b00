// The kept picture of a component drawn below full opacity: the same pixels as the framework's
// transparency layer, drawn again only when the component or a child repaints, and blended again
// over pixels that changed under it.
#include "ui/kit/KeptLayer.h"
#include <gtest/gtest.h>

namespace
{
struct Child : juce::Component
{
    juce::Colour colour { juce::Colours::red };
    void paint (juce::Graphics& g) override { g.fillAll (colour); }
};

/** A dimmed control: a caption, a filled and outlined shape, and an opaque child. */
struct Control : juce::Component
{
    Child child;
    juce::String caption { "DECAY 1.25 s" };
    Control()
    {
        child.setOpaque (true);
        addAndMakeVisible (child);
    }
    void paint (juce::Graphics& g) override
    {
        g.setColour (juce::Colours::orange);
        g.setFont (11.0f);
        g.drawText (caption, 0, 0, getWidth(), 14, juce::Justification::centred, false);
        g.setColour (juce::Colours::white.withAlpha (0.6f));
        g.fillRoundedRectangle (4.5f, 18.3f, (float) getWidth() - 9.0f, 40.0f, 6.0f);
        g.setColour (juce::Colours::cyan);
        g.drawEllipse (14.2f, 24.7f, 20.0f, 20.0f, 2.0f);
    }
    void resized() override { child.setBounds (getWidth() - 24, 62, 18, 12); }
};

struct Page : juce::Component
{
    Control control;
    Page()
    {
        setOpaque (true);
        addAndMakeVisible (control);
        control.setBounds (37, 23, 121, 94);
    }
    juce::Colour fond { 0xff18182c };
    void paint (juce::Graphics& g) override { g.fillAll (fond); }
};

juce::Image paintAt (Page& page, float scale, juce::Point<int> origin)
{
    juce::Image image (juce::Image::ARGB, 300, 300, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.setOrigin (origin);
    page.paintEntireComponent (g, true);
    return image;
}

int worstDifference (const juce::Image& a, const juce::Image& b)
{
    int worst = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            for (int d : { p.getRed() - q.getRed(), p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue(), p.getAlpha() - q.getAlpha() })
                worst = juce::jmax (worst, std::abs (d));
        }
    return worst;
}
} // namespace

TEST (KeptLayer, GivesTheFrameworksLayerPixelsAtEachScale)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    // The editor's pages are drawn through its 0.8 scale (1.6 on a doubled screen), at origins
    // between device pixels.
    const struct { float scale; juce::Point<int> origin; float alpha; } cases[] = {
        { 1.0f, {}, 0.42f }, { 0.8f, { 3, 7 }, 0.42f }, { 1.6f, { 3, 7 }, 0.42f }, { 0.8f, { 13, 1 }, 0.55f }, { 1.6f, {}, 0.9f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.scale) + " at " + c.origin.toString() + ", alpha " + juce::String (c.alpha));
        Page plain, kept;
        for (auto* p : { &plain, &kept })
        {
            p->setBounds (0, 0, 200, 160);
            p->control.setAlpha (c.alpha);
        }
        KeptLayer::keep (kept.control);
        const auto expected = paintAt (plain, c.scale, c.origin);
        EXPECT_EQ (worstDifference (expected, paintAt (kept, c.scale, c.origin)), 0);
        EXPECT_EQ (worstDifference (expected, paintAt (kept, c.scale, c.origin)), 0) << "the kept picture, blended again";
    }
}

TEST (KeptLayer, DrawsAgainOnlyAfterARepaintOrANewScale)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    Page page;
    page.setBounds (0, 0, 200, 160);
    page.control.setAlpha (0.42f);
    KeptLayer::keep (page.control);
    auto* layer = dynamic_cast<KeptLayer*> (page.control.getCachedComponentImage());
    ASSERT_NE (layer, nullptr);

    paintAt (page, 0.8f, { 3, 7 });
    paintAt (page, 0.8f, { 3, 7 });
    EXPECT_EQ (layer->redraws(), 1);

    page.control.caption = "DECAY 2.50 s";
    page.control.repaint();
    Page plain;
    plain.setBounds (0, 0, 200, 160);
    plain.control.caption = page.control.caption;
    plain.control.setAlpha (0.42f);
    EXPECT_EQ (worstDifference (paintAt (plain, 0.8f, { 3, 7 }), paintAt (page, 0.8f, { 3, 7 })), 0) << "a new caption";
    EXPECT_EQ (layer->redraws(), 2);

    // What lies under the control changed, the control did not: blended again over the new pixels.
    page.fond = plain.fond = juce::Colour (0xff2a2a44);
    EXPECT_EQ (worstDifference (paintAt (plain, 0.8f, { 3, 7 }), paintAt (page, 0.8f, { 3, 7 })), 0) << "a new backdrop";
    EXPECT_EQ (layer->redraws(), 2);

    page.control.child.repaint();
    paintAt (page, 0.8f, { 3, 7 });
    EXPECT_EQ (layer->redraws(), 3) << "a child's repaint";

    paintAt (page, 1.6f, { 3, 7 });
    EXPECT_EQ (layer->redraws(), 4) << "a new scale";

    // At full opacity the control paints as usual and keeps no picture.
    page.control.setAlpha (1.0f);
    plain.control.setAlpha (1.0f);
    EXPECT_EQ (worstDifference (paintAt (plain, 0.8f, { 3, 7 }), paintAt (page, 0.8f, { 3, 7 })), 0);
    EXPECT_EQ (layer->redraws(), 4);
}

namespace
{
/** Strokes and text over whatever lies under them, as a knob's rings over its body. */
void overdraw (juce::Graphics& g)
{
    juce::Path arc;
    arc.addCentredArc (60.3f, 50.7f, 31.0f, 31.0f, 0.0f, -2.2f, 1.4f, true);
    g.setColour (juce::Colours::orange.withAlpha ((juce::uint8) 0x47));
    g.strokePath (arc, juce::PathStrokeType (2.6f));
    g.setColour (juce::Colours::cyan.withAlpha (0.75f));
    g.drawEllipse (80.1f, 30.4f, 4.4f, 4.4f, 1.2f);
    g.setColour (juce::Colours::white);
    g.setFont (11.0f);
    g.drawText ("LFO 2 +0.20", 10, 90, 100, 14, juce::Justification::centred, false);
}

/** A backdrop in `shade`, then the overdraw, directly or through `kept`, at a scale and origin,
    clipped to a rectangle or (with `path`) to an ellipse. */
juce::Image overdrawn (juce::Colour shade, float scale, juce::Point<int> origin, KeptOverdraw* kept, bool changed = false,
                       bool path = false)
{
    juce::Image image (juce::Image::ARGB, 300, 300, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.setOrigin (origin);
    g.reduceClipRegion (3, 5, 121, 110);
    if (path)
    {
        juce::Path p;
        p.addEllipse (3.0f, 5.0f, 121.0f, 110.0f);
        g.reduceClipRegion (p);
    }
    g.setGradientFill (juce::ColourGradient (shade, 0.0f, 0.0f, juce::Colours::black, 120.0f, 110.0f, false));
    g.fillAll();
    if (kept != nullptr)
        kept->draw (g, changed, overdraw);
    else
        overdraw (g);
    return image;
}
} // namespace

TEST (KeptOverdraw, CopiesBackTheDrawnPixelsOnlyOverTheSameBackdrop)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const juce::Colour first (0xff3a3a66), second (0xff663a3a);
    const struct { float scale; juce::Point<int> origin; } places[] = { { 1.0f, {} }, { 0.8f, { 3, 7 } }, { 1.6f, { 13, 1 } } };
    for (const auto& at : places)
    {
        SCOPED_TRACE (juce::String (at.scale) + " at " + at.origin.toString());
        KeptOverdraw kept;
        const auto direct = overdrawn (first, at.scale, at.origin, nullptr);
        EXPECT_EQ (worstDifference (direct, overdrawn (first, at.scale, at.origin, &kept)), 0);
        EXPECT_FALSE (kept.wasCopied());
        EXPECT_EQ (worstDifference (direct, overdrawn (first, at.scale, at.origin, &kept)), 0) << "copied back";
        EXPECT_TRUE (kept.wasCopied());

        // A new backdrop, a change the caller reports, another place on the device: drawn again.
        EXPECT_EQ (worstDifference (overdrawn (second, at.scale, at.origin, nullptr), overdrawn (second, at.scale, at.origin, &kept)), 0);
        EXPECT_FALSE (kept.wasCopied()) << "a new backdrop";
        overdrawn (second, at.scale, at.origin, &kept, true);
        EXPECT_FALSE (kept.wasCopied()) << "a reported change";
        const auto moved = at.origin + juce::Point<int> (1, 0);
        EXPECT_EQ (worstDifference (overdrawn (second, at.scale, moved, nullptr), overdrawn (second, at.scale, moved, &kept)), 0);
        EXPECT_FALSE (kept.wasCopied()) << "another place";

        // A clip that is not plain rectangles: drawn every time.
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_EQ (worstDifference (overdrawn (first, at.scale, at.origin, nullptr, false, true),
                                        overdrawn (first, at.scale, at.origin, &kept, false, true)), 0);
            EXPECT_FALSE (kept.wasCopied()) << "a path clip";
        }
    }
}
