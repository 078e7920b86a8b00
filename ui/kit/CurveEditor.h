#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** The value axis of a curve: value `lo` sits at y `origin` and `hi` sits `span` pixels higher.
    A plain value each editor fills from its layout. */
struct CurveAxis
{
    float origin = 0.0f, span = 0.0f, lo = 0.0f, hi = 1.0f;

    /** The y of a value (values past the range keep going). */
    float y (float value) const noexcept { return origin - (value - lo) / (hi - lo) * span; }
    /** The value at a y, not limited to the range; a span under one pixel counts as one. */
    float valueAt (float yPosition) const noexcept
    {
        return lo + (origin - yPosition) / juce::jmax (span, 1.0f) * (hi - lo);
    }
};

/** What every breakpoint-curve editor does with the mouse, and how it draws its curve.

    An editor names its draggable points "handles" by index (an envelope corner, a key) and says
    which handle is under a position (pointSous). The base keeps the hovered and the dragged
    handle: a move hovers, a press grabs, a drag moves the grabbed handle, a release lets it go
    and a double-click resets what is under it; the editor says what each gesture does to its own
    values. The drawing helpers give the curve through its points, the area between it and a base
    line, and a round handle. Thread: message. */
class CurveEditor : public juce::Component
{
public:
    /** The handle under a position (component coordinates), or -1. */
    virtual int pointSous (juce::Point<float> position) const = 0;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

    /** The handle under the mouse and the one being dragged; -1 for none. */
    int hoveredHandle = -1, draggedHandle = -1;

    /** The polyline through `count` points, `pointOf (i)` giving the i-th. */
    template <typename PointOf>
    static juce::Path through (int count, PointOf&& pointOf)
    {
        juce::Path path;
        for (int i = 0; i < count; ++i)
        {
            const juce::Point<float> p = pointOf (i);
            if (i == 0)
                path.startNewSubPath (p);
            else
                path.lineTo (p);
        }
        return path;
    }
    /** The curve closed down to `baseY` at its first and last x: the area it fills. */
    static juce::Path areaUnder (juce::Path curve, float firstX, float lastX, float baseY);
    /** A round handle: filled, then ringed. */
    static void paintHandle (juce::Graphics&, juce::Point<float> centre, float diameter, juce::Colour fill, juce::Colour ring,
                             float thickness);

protected:
    /** Shows a handle as hovered (-1 none); repaints hoverArea when it changed. */
    void hover (int handle);
    /** What a change of the hovered handle repaints. */
    virtual juce::Rectangle<int> hoverArea() const { return getLocalBounds(); }
    /** A press: does what it does and answers the handle it grabs, or -1 (nothing to drag). */
    virtual int grab (const juce::MouseEvent&) = 0;
    /** A drag while a handle is grabbed. */
    virtual void dragTo (const juce::MouseEvent&) = 0;
    /** After the release has let the handle go. */
    virtual void released() {}
    /** A double-click. */
    virtual void resetAt (const juce::MouseEvent&) = 0;
    /** The cursor over a handle: the dragging hand when set. */
    bool handCursor = false;
};
