#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace RoutingUi
{
/** A bipolar amount bar from -plage to +plage with its zero in the middle: a click jumps to the
    position, a drag follows the mouse, shift-drag moves at a tenth of the speed from where the
    drag began, double-click returns to 0. Values within 0.4 % of the range around 0 snap to 0.
    The owner writes `valeur` (and repaints) to show a stored amount. Thread: message. */
class Bipolaire : public juce::Component
{
public:
    Bipolaire();

    float plage = 1.0f;
    float valeur = 0.0f;
    std::function<void (float)> onChange;

    /** True from mouse-down to mouse-up. */
    bool isDragging() const noexcept { return dragging; }

    /** The value at x of a bar `width` wide (track from 4 to width - 4), clamped and snapped. */
    static float valueFor (float x, int width, float plage);
    /** The fine (shift) value: a drag of dx from startValue on a bar `width` wide. */
    static float fineValue (float startValue, float dx, int width, float plage);

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

private:
    void poser (float v);

    float startValue = 0.0f, startX = 0.0f;
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Bipolaire)
};
} // namespace RoutingUi
