// A background left out under an opaque layer reached through a scale: the whole picture stays
// the same to the pixel, and the background is no longer painted under the layer.
#include "ui/style/DeviceTransform.h"
#include "ui/kit/OpaqueCover.h"
#include "support/GuiTestSupport.h"
#include <gtest/gtest.h>

namespace
{
/** An opaque panel in a plain colour, with a mark so a shifted panel would show. */
struct Panel : juce::Component
{
    Panel() { setOpaque (true); }
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xff203040));
        g.setColour (juce::Colours::orange);
        g.fillEllipse (getLocalBounds().toFloat().reduced (6.0f));
    }
};

/** A panel that counts its paints. */
struct Counted : Panel
{
    int paints = 0;
    void paint (juce::Graphics& g) override { ++paints; Panel::paint (g); }
};

/** A background, and a layer drawn through a scale that holds an opaque panel and a
    see-through one; `leaveOut` leaves the opaque panel's pixels out of the background. */
struct Owner : juce::Component
{
    juce::Component layer;
    Panel panel;
    juce::Label label { {}, "text" };
    bool leaveOut = false;
    int backgroundPaints = 0;

    Owner()
    {
        addAndMakeVisible (layer);
        layer.addAndMakeVisible (panel);
        layer.addAndMakeVisible (label);
    }
    /** 300 x 200, its layer of 400 x 300 drawn at `layerScale`. */
    void scaleLayer (float layerScale)
    {
        setSize (300, 200);
        layer.setTransform (juce::AffineTransform::scale (layerScale));
        layer.setBounds (0, 0, 400, 300);
    }
    void paint (juce::Graphics& g) override
    {
        if (leaveOut)
            for (auto* c : layer.getChildren())
                excludeOpaqueCover (g, *this, *c);
        g.fillAll (juce::Colour (0xff10101e));
    }
};

juce::Image render (Owner& owner, float deviceScale)
{
    juce::Image out (juce::Image::ARGB, juce::roundToInt ((float) owner.getWidth() * deviceScale),
                     juce::roundToInt ((float) owner.getHeight() * deviceScale), true);
    juce::Graphics g (out);
    g.addTransform (juce::AffineTransform::scale (deviceScale));
    owner.paintEntireComponent (g, true);
    return out;
}

} // namespace

TEST (OpaqueCover, LeavesTheBackgroundOutUnderAScaledOpaqueLayerWithTheSamePicture)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    // The editor's content scale (0.8 at its design size, others at other window sizes), panels
    // on whole and fractional device pixels, at the device scales of the benchmarks.
    const struct { float layerScale; juce::Rectangle<int> panel; float deviceScale; } cases[] = {
        { 0.8f, { 5, 10, 200, 120 }, 1.0f }, { 0.8f, { 5, 10, 200, 120 }, 2.0f }, { 0.73f, { 3, 7, 151, 99 }, 1.0f },
        { 1.0f, { 0, 0, 300, 200 }, 1.0f }, { 1.37f, { 11, 4, 97, 61 }, 1.5f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.layerScale) + " " + c.panel.toString() + " x" + juce::String (c.deviceScale));
        Owner owner;
        owner.scaleLayer (c.layerScale);
        owner.panel.setBounds (c.panel);
        owner.label.setBounds (c.panel.getRight() - 20, c.panel.getY(), 60, 20);
        const auto before = render (owner, c.deviceScale);
        owner.leaveOut = true;
        EXPECT_EQ (guitest::differingPixels (before, render (owner, c.deviceScale)), 0);

        // The background alone: nothing under the panel's whole pixels, all around it.
        juce::Image background (juce::Image::ARGB, 300, 200, true);
        {
            juce::Graphics g (background);
            owner.paint (g);
        }
        const auto area = owner.getLocalArea (&owner.panel, owner.panel.getLocalBounds().toFloat());
        const auto inside = area.reduced (1.0f).getCentre().toInt();
        EXPECT_EQ (background.getPixelAt (inside.x, inside.y).getAlpha(), 0) << "left out under the panel";
        if (! area.contains (299.0f, 199.0f))
            EXPECT_EQ (background.getPixelAt (299, 199).getAlpha(), 255) << "painted elsewhere";
        if (area.getX() != std::floor (area.getX()))
            EXPECT_EQ (background.getPixelAt ((int) area.getX(), inside.y).getAlpha(), 255)
                << "painted where the panel covers part of a pixel";
    }
    // A hidden or see-through cover leaves nothing out.
    Owner owner;
    owner.setSize (300, 200);
    owner.panel.setBounds (0, 0, 300, 200);
    owner.leaveOut = true;
    for (const bool hidden : { true, false })
    {
        owner.panel.setVisible (! hidden);
        owner.panel.setOpaque (hidden);
        juce::Image background (juce::Image::ARGB, 300, 200, true);
        juce::Graphics g (background);
        owner.paint (g);
        EXPECT_EQ (background.getPixelAt (150, 100).getAlpha(), 255);
    }
}

TEST (OpaqueCover, APageUnderAWindowWideOverlayIsPaintedOnlyAroundItsOpaquePanel)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    // As the editor: a page scaled to the window, and over it an overlay that dims the page and
    // holds a scaled opaque panel covering most of it.
    struct Dim : juce::Component
    {
        Panel panel;
        Dim() { addAndMakeVisible (panel); }
        void paint (juce::Graphics& g) override
        {
            excludeOpaqueCover (g, *this, panel);
            g.fillAll (juce::Colour (0xcc000000));
        }
    };
    enum Cover { opaque, seeThrough, overlayHidden };
    for (const float deviceScale : { 1.0f, 2.0f })
        for (const auto cover : { opaque, seeThrough, overlayHidden })
        {
            SCOPED_TRACE ("x" + juce::String (deviceScale) + " cover " + juce::String ((int) cover));
            const bool opaqueCover = cover != seeThrough;
            Owner root;
            root.setSize (300, 200);
            root.layer.setTransform (juce::AffineTransform::scale (0.8f));
            root.layer.setBounds (0, 0, 375, 250);
            root.panel.setBounds (4, 6, 300, 200);
            Counted under, beside;
            root.layer.addAndMakeVisible (under);
            root.layer.addAndMakeVisible (beside);
            under.setBounds (60, 60, 120, 80);
            beside.setBounds (330, 10, 40, 40);   // reaches out past the panel's right edge
            Dim overlay;
            root.addAndMakeVisible (overlay);
            overlay.setBounds (root.getLocalBounds());
            overlay.panel.setTransform (juce::AffineTransform::scale (1.13f));
            overlay.panel.setBounds (7, 3, 240, 170);
            overlay.panel.setOpaque (opaqueCover);
            overlay.setVisible (cover != overlayHidden);   // its panel stays visible inside it

            const auto before = render (root, deviceScale);
            root.layer.setCachedComponentImage (new PaintAroundCover (root.layer, { &overlay.panel }));
            under.paints = beside.paints = 0;
            EXPECT_EQ (guitest::differingPixels (before, render (root, deviceScale)), 0);
            EXPECT_EQ (under.paints, cover == opaque ? 0 : 1) << "painted only where it shows";
            EXPECT_EQ (beside.paints, 1);
            root.layer.setCachedComponentImage (nullptr);
        }
}

namespace
{
/** A page colour, then a card over it as the pages paint them; `leaveOut` leaves the card's
    inside out of the page fill. Drawn at `scale` (the content scale times the device scale). */
juce::Image paintCardPage (juce::Rectangle<int> card, juce::Colour cardColour, float scale, bool leaveOut, bool withCard)
{
    juce::Image out (juce::Image::ARGB, juce::roundToInt (300 * scale), juce::roundToInt (200 * scale), true);
    juce::Graphics g (out);
    g.addTransform (juce::AffineTransform::scale (scale));
    {
        juce::Graphics::ScopedSaveState around (g);
        if (leaveOut)
            excludeCardInside (g, card, cardColour);
        g.fillAll (juce::Colour (0xff10101e));
    }
    if (withCard)
    {
        g.setColour (cardColour);
        g.fillRoundedRectangle (card.toFloat().reduced (0.5f), 8.0f);
        g.setColour (juce::Colour (0xff2a2a44));
        g.drawRoundedRectangle (card.toFloat().reduced (0.5f), 8.0f, 1.0f);
    }
    return out;
}
} // namespace

TEST (OpaqueCover, CardInsideLeftOutOfThePageFillWithTheSamePicture)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    // The editor's content scale at the benchmarks' device scales, odd scales and positions.
    const struct { juce::Rectangle<int> card; float scale; } cases[] = {
        { { 6, 40, 200, 120 }, 0.8f }, { { 6, 40, 200, 120 }, 1.6f }, { { 3, 7, 151, 99 }, 0.73f },
        { { 0, 0, 300, 200 }, 1.0f }, { { 11, 5, 97, 61 }, 2.05f }, { { 20, 20, 24, 24 }, 1.6f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.card.toString() + " x" + juce::String (c.scale));
        const juce::Colour card (0xff18182c);
        EXPECT_EQ (guitest::differingPixels (paintCardPage (c.card, card, c.scale, false, true),
                                             paintCardPage (c.card, card, c.scale, true, true)), 0);

        // The page fill alone: nothing in the card's middle, its corners still painted.
        const auto page = paintCardPage (c.card, card, c.scale, true, false);
        const auto middle = (c.card.toFloat().getCentre() * c.scale).toInt();
        EXPECT_EQ (page.getPixelAt (middle.x, middle.y).getAlpha(), 0) << "left out inside the card";
        const auto corner = (c.card.getPosition().toFloat() * c.scale).toInt();
        EXPECT_EQ (page.getPixelAt (corner.x, corner.y).getAlpha(), 255) << "painted in the card's corner";
    }
    // A see-through card, or one too small to have a whole inside, leaves nothing out.
    for (const auto& [area, colour] : { std::pair { juce::Rectangle<int> (6, 40, 200, 120), juce::Colour (0x8018182c) },
                                        std::pair { juce::Rectangle<int> (6, 40, 18, 4), juce::Colour (0xff18182c) } })
    {
        const auto page = paintCardPage (area, colour, 1.0f, true, false);
        EXPECT_EQ (page.getPixelAt (area.getCentreX(), area.getCentreY()).getAlpha(), 255) << area.toString();
    }
}

TEST (OpaqueCover, AVeilLeftOutInsideARoundedCardGivesTheSamePicture)
{
    // A translucent veil over a patterned page, then an opaque rounded card: the veil left out of
    // the card's inside must change no pixel, on whole and half-pixel edges, through the editor's
    // scales, and for a radius as large as the card allows. A band reaching into a corner's
    // antialiased edge would show there.
    const juce::ScopedJuceInitialiser_GUI gui;
    const struct { juce::Rectangle<float> card; float radius, scale; } cases[] = {
        { { 40.0f, 30.0f, 200.0f, 120.0f }, 8.0f, 1.0f },
        { { 40.5f, 30.5f, 199.0f, 119.0f }, 8.0f, 1.0f },
        { { 40.5f, 30.5f, 199.0f, 119.0f }, 8.0f, 0.8f },
        { { 13.0f, 17.0f, 150.0f, 90.0f }, 6.0f, 1.6f },
        { { 40.0f, 30.0f, 60.0f, 20.0f }, 10.0f, 2.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.card.toString() + " radius " + juce::String (c.radius) + " scale " + juce::String (c.scale));
        juce::Image pictures[2];
        for (int leaveOut = 0; leaveOut < 2; ++leaveOut)
        {
            auto& img = pictures[leaveOut] = juce::Image (juce::Image::ARGB, 600, 400, true);
            juce::Graphics g (img);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            for (int x = 0; x < 300; x += 7)
            {
                g.setColour (juce::Colour::fromHSV ((float) x / 300.0f, 0.7f, 0.9f, 1.0f));
                g.fillRect (x, 0, 4, 250);
            }
            {
                const juce::Graphics::ScopedSaveState keep (g);
                if (leaveOut == 1)
                    excludeRoundedInside (g, c.card, c.radius);
                g.fillAll (juce::Colour (0xa6000000));
            }
            g.setColour (juce::Colour (0xff18182c));
            g.fillRoundedRectangle (c.card, c.radius);
        }
        int differing = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 600; ++x)
                differing += pictures[0].getPixelAt (x, y) != pictures[1].getPixelAt (x, y) ? 1 : 0;
        EXPECT_EQ (differing, 0);
    }
}

namespace
{
/** A veil over the whole window with an opaque rounded card in it, as the publish window and the
    pack browser paint them. */
struct CardOverlay : juce::Component, OpaqueCard
{
    juce::Rectangle<float> card { 30.5f, 30.5f, 199.0f, 129.0f };
    Card opaqueCard() const override { return { card, 8.0f }; }
    void paint (juce::Graphics& g) override
    {
        {
            const juce::Graphics::ScopedSaveState keep (g);
            excludeRoundedInside (g, card, 8.0f);
            g.fillAll (juce::Colour (0x8c000000));
        }
        g.setColour (juce::Colour (0xff18182c));
        g.fillRoundedRectangle (card, 8.0f);
        g.setColour (juce::Colours::orange);
        g.fillEllipse (card.reduced (20.0f));
    }
};

/** A see-through holder (a call-out's frame) with a shadow of its own and an opaque panel in it. */
struct Holder : juce::Component
{
    Panel panel;
    Holder() { addAndMakeVisible (panel); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0x40000000)); }
};
} // namespace

TEST (OpaqueCover, WhatLiesInFrontOfAScaledPageIsLeftOutOfItWithTheSamePicture)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    // The page's `under` lies at 48..144 x 48..112 of the window. Covers are placed in front of
    // the page's layer (beside it in its frame, or beside the frame in the window), behind it, or
    // see-through; a holder clips its panel.
    enum Kind { card, heldPanel, panelReachingOut, seeThroughCard, cardBehind };
    const struct { Kind kind; bool besideFrame; bool underPainted; } cases[] = {
        { card, false, false },           { card, true, false },
        { heldPanel, false, false },      { heldPanel, true, false },
        { panelReachingOut, false, true }, { seeThroughCard, false, true }, { cardBehind, true, true },
    };
    for (const float deviceScale : { 1.0f, 2.0f })
        for (const auto& c : cases)
        {
            SCOPED_TRACE ("x" + juce::String (deviceScale) + " kind " + juce::String ((int) c.kind)
                          + (c.besideFrame ? " beside the frame" : " beside the layer"));
            Owner root;
            root.setSize (300, 200);
            juce::Component frame;
            root.addAndMakeVisible (frame);
            frame.setBounds (root.getLocalBounds());
            frame.addAndMakeVisible (root.layer);
            root.layer.setTransform (juce::AffineTransform::scale (0.8f));
            root.layer.setBounds (0, 0, 375, 250);
            root.panel.setVisible (false);
            Counted under;
            root.layer.addAndMakeVisible (under);
            under.setBounds (60, 60, 120, 80);

            CardOverlay overlay;
            Holder holder;
            juce::Component& cover = c.kind == heldPanel || c.kind == panelReachingOut ? static_cast<juce::Component&> (holder)
                                                                                        : overlay;
            auto& coverParent = c.besideFrame ? static_cast<juce::Component&> (root) : frame;
            coverParent.addAndMakeVisible (cover, c.kind == cardBehind ? 0 : -1);
            overlay.setBounds (root.getLocalBounds());
            overlay.setAlpha (c.kind == seeThroughCard ? 0.5f : 1.0f);
            if (c.kind == heldPanel)
            {
                holder.setBounds (20, 20, 220, 150);
                holder.panel.setBounds (5, 5, 210, 140);
            }
            else
            {
                // The panel would cover `under`, but its holder shows only what lies right of it.
                holder.setBounds (150, 20, 100, 150);
                holder.panel.setBounds (-130, 5, 230, 140);
            }

            const auto before = render (root, deviceScale);
            root.layer.setCachedComponentImage (new PaintAroundCover (root.layer));
            under.paints = 0;
            EXPECT_EQ (guitest::differingPixels (before, render (root, deviceScale)), 0);
            EXPECT_EQ (under.paints, c.underPainted ? 1 : 0);
            root.layer.setCachedComponentImage (nullptr);
        }
}

TEST (OpaqueCover, AVeilBlendedFourPixelsAtATimeGivesTheFillsPixels)
{
    // Over a picture of every level, in plain-rectangle clips (with a card left out, at the
    // editor's scales) and in clips or images the fast path leaves to the framework.
    const juce::ScopedJuceInitialiser_GUI gui;
    enum Clip { whole, cardLeftOut, roundClip };
    const struct { juce::Colour veil; Clip clip; float scale; juce::Image::PixelFormat format; } cases[] = {
        { juce::Colour (0x8c000000), whole, 1.0f, juce::Image::ARGB },
        { juce::Colour (0xa6000000), cardLeftOut, 0.8f, juce::Image::ARGB },
        { juce::Colour (0x40ff8020), cardLeftOut, 2.0f, juce::Image::ARGB },
        { juce::Colour (0x01000000), whole, 1.0f, juce::Image::ARGB },
        { juce::Colour (0xfe102030), cardLeftOut, 1.0f, juce::Image::ARGB },
        { juce::Colour (0xff05080f), cardLeftOut, 1.6f, juce::Image::ARGB },
        { juce::Colour (0xff05080f), whole, 2.0f, juce::Image::ARGB },
        { juce::Colour (0x8c000000), roundClip, 1.0f, juce::Image::ARGB },
        { juce::Colour (0x8c000000), cardLeftOut, 1.0f, juce::Image::RGB },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.veil.toString() + " clip " + juce::String ((int) c.clip) + " x" + juce::String (c.scale));
        juce::Image pictures[2];
        for (int fast = 0; fast < 2; ++fast)
        {
            auto& img = pictures[fast] = juce::Image (c.format, 301, 203, true);
            juce::Graphics g (img);
            for (int x = 0; x < 301; ++x)
            {
                g.setColour (juce::Colour ((juce::uint8) (x * 7), (juce::uint8) (x * 3), (juce::uint8) x, (juce::uint8) (x % 256)));
                g.fillRect (x, 0, 1, 203);
            }
            g.addTransform (juce::AffineTransform::scale (c.scale));
            if (c.clip == cardLeftOut)
                excludeRoundedInside (g, { 40.5f, 30.5f, 151.0f, 99.0f }, 8.0f);
            if (c.clip == roundClip)
            {
                juce::Path round;
                round.addRoundedRectangle (10.0f, 10.0f, 200.0f, 150.0f, 20.0f);
                g.reduceClipRegion (round);
            }
            if (fast == 1)
                fillAllBlended (g, c.veil);
            else
                g.fillAll (c.veil);
        }
        EXPECT_EQ (guitest::differingPixels (pictures[0], pictures[1]), 0);
    }
}

namespace
{
/** A card with rounded corners over a page, as the CPU profile lies over the editor's pages. */
struct RoundCard : juce::Component, OpaqueCard
{
    Card opaqueCard() const override { return { getLocalBounds().toFloat(), 10.0f }; }
    void paint (juce::Graphics& g) override
    {
        g.setColour (juce::Colour (0xff222222));
        g.fillRoundedRectangle (getLocalBounds().toFloat(), 10.0f);
        g.setColour (juce::Colour (0xff3a3a3a));
        g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (0.5f), 10.0f, 1.0f);
        g.setColour (juce::Colours::white);
        g.drawText ("card", getLocalBounds().reduced (12), juce::Justification::topLeft);
    }
};
} // namespace

TEST (OpaqueCover, APageUnderACardBackingIsNotPaintedAndLooksTheSame)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    // The editor's content scale at the benchmarks' device scales, and odd scales and places.
    const struct { float layerScale; juce::Rectangle<int> card; float deviceScale; } cases[] = {
        { 0.8f, { 30, 20, 300, 220 }, 1.0f }, { 0.8f, { 30, 20, 300, 220 }, 2.0f },
        { 0.73f, { 33, 17, 291, 213 }, 1.0f }, { 1.37f, { 11, 9, 197, 161 }, 1.5f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.layerScale) + " " + c.card.toString() + " x" + juce::String (c.deviceScale));
        Owner root;
        root.scaleLayer (c.layerScale);
        root.panel.setBounds (0, 0, 400, 300);
        Counted under;
        root.layer.addAndMakeVisible (under);
        under.setBounds (c.card.reduced (20));
        RoundCard card;
        root.layer.addAndMakeVisible (card);
        card.setBounds (c.card);
        const auto before = render (root, c.deviceScale);

        CardBacking backing (card);
        root.layer.addAndMakeVisible (backing);
        EXPECT_EQ (root.layer.getIndexOfChildComponent (&backing), root.layer.getIndexOfChildComponent (&card) - 1);
        EXPECT_TRUE (c.card.contains (backing.getBounds()));
        under.paints = 0;
        EXPECT_EQ (guitest::differingPixels (before, render (root, c.deviceScale)), 0);
        EXPECT_EQ (under.paints, 0) << "left out under the card";
    }
    // It follows the card: moved, brought to front, hidden, turned (then it leaves nothing out).
    juce::Component parent;
    juce::Component other;
    RoundCard card;
    CardBacking backing (card);
    parent.addChildComponent (card);
    parent.addChildComponent (backing);
    parent.addAndMakeVisible (other);
    EXPECT_FALSE (backing.isVisible());
    card.setVisible (true);
    card.setBounds (10, 20, 200, 100);
    EXPECT_TRUE (backing.isVisible());
    EXPECT_EQ (backing.getBounds(), juce::Rectangle<int> (20, 20, 180, 100));
    card.toFront (false);
    EXPECT_EQ (parent.getIndexOfChildComponent (&backing), parent.getIndexOfChildComponent (&card) - 1);
    card.setTransform (juce::AffineTransform::rotation (0.1f));
    EXPECT_FALSE (backing.isVisible());
    card.setTransform ({});
    card.setVisible (false);
    EXPECT_FALSE (backing.isVisible());
}
