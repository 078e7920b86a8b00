#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** A low-high range on a 0..127 scale across the bar's width, bound through four functions to
    where the range lives. A press takes the handle nearer to the pointer (the low one at equal
    distance) and moves it there; dragging keeps moving it. The low bound never passes the high
    one, nor the high the low one. The bar keeps no value: it reads the bounds when it paints.
    Thread: message. */
class RangeBar : public juce::Component
{
public:
    RangeBar();
    ~RangeBar() override;

    /** Read and write the bounds; an empty getter reads 0 (low) or 127 (high), an empty setter
        writes nothing. */
    std::function<int()> getLow, getHigh;
    std::function<void (int)> setLow, setHigh;
    /** Called after each change, when set. */
    std::function<void()> onChange;
    /** Range and handle colour; the style's accent until set. */
    juce::Colour colour;
    /** The high handle is the one being dragged. */
    bool dragHigh = false;

    int low() const { return getLow ? getLow() : 0; }
    int high() const { return getHigh ? getHigh() : 127; }
    /** "LO - HI", the values as read. */
    juce::String getText() const;
    /** Position of value `v` (clamped to 0..127) across a bar `width` wide. */
    static float positionOf (int v, float width) noexcept;
    /** The value under x on a bar `width` wide: rounded to the nearest, halves to even, 0..127. */
    static int valueAt (float x, float width) noexcept;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    void applyMouse (const juce::MouseEvent&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RangeBar)
};
