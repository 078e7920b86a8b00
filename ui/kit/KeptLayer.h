#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** The picture of a component drawn at an opacity below 1, kept between paints. The framework
    paints such a component into a fresh layer of its clip and blends that layer over what lies
    under it at every paint; here the layer (the component and its children at full opacity, on
    the device's pixels) is drawn again only after a repaint of the component or of a child, or
    when the device transform changed, and each paint blends it through the same blit, so the
    pixels are the same. Only the rows the picture covers are blended, up to its last covered column;
    over the same pixels as at the last paint, the last blend's result is copied. At full
    opacity, with an effect or unclipped painting, or where the context is not the software
    renderer's or not a plain scale and translation, the component paints as usual. Installed with `keep`; the component owns it.
    Thread: message. */
class KeptLayer : public juce::CachedComponentImage
{
public:
    explicit KeptLayer (juce::Component& owner);

    /** Gives `c` a kept layer unless it already has one (of any kind). */
    static void keep (juce::Component& c);

    void paint (juce::Graphics&) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>&) override;
    void releaseResources() override;

    /** The number of times the picture was drawn again (for tests). */
    int redraws() const noexcept { return drawn; }

private:
    juce::Component& owner;
    juce::Image picture;
    /** The covered part of the picture (shares its pixels). */
    juce::Image shown;
    /** The device transform the picture was drawn with, and where it lies on the device. */
    juce::AffineTransform drawnWith;
    juce::Rectangle<int> deviceArea;
    /** The part of the picture that is blended (see blendedPart). */
    juce::Rectangle<int> covered;
    /** What lay under the blended part at the last blend, and the blend over it. */
    juce::Image backdrop, result;
    float blendedAlpha = 0.0f;
    bool valid = false, blended = false;
    int drawn = 0;
};

/** What a component draws over pixels already there (a knob's rings over its body), kept as the
    pixels it left. When the caller says the drawing has not changed and the device transform and
    the pixels under the clip are those it was drawn over last time, the pixels it left then are
    copied back: the very pixels of drawing again. Otherwise it draws in place, keeping the pixels
    of the clip before and after. Where the context is not the software renderer's or its clip is
    not plain rectangles, it just draws. Thread: message. */
class KeptOverdraw
{
public:
    template <typename Paint>
    void draw (juce::Graphics& g, bool changed, Paint&& paint)
    {
        if (copyBack (g, changed))
            return;
        paint (g);
        keepAfter();
    }

    /** The next draw draws again. */
    void forget() noexcept { valid = false; }

    /** True when the last draw copied the kept pixels back (for tests). */
    bool wasCopied() const noexcept { return copied; }

private:
    /** Copies the kept pixels back when that is the same as drawing; else keeps the pixels under
        the clip (when it can) and returns false. */
    bool copyBack (juce::Graphics&, bool changed);
    void keepAfter();

    juce::Image before, after;
    /** The image drawn into while a drawing goes on (between copyBack and keepAfter). */
    juce::Image drawnInto;
    juce::Rectangle<int> area;   // device pixels
    juce::AffineTransform drawnWith;
    bool valid = false, copied = false;
};
