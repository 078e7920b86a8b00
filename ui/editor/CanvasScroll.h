#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** The scale and scroll of the editor's two views: the simple view, which fills the window at the
    scale that fits its 1200 x 880 design, and the full view's canvas, laid out at the window's
    height. Below the full view's minimum scale each is drawn at that scale instead and scrolls
    down on the one vertical bar (the canvas across too, on a second bar, when even the least
    canvas width does not fit). Holds the bars, the scales and the units scrolled off.
    Thread: message. */
class CanvasScroll : private juce::ScrollBar::Listener
{
public:
    /** `canvas` is the full view's canvas, `simpleView` the simple one; `fullView` tells which
        shows (the bar scrolls that one). */
    CanvasScroll (juce::Component& canvas, juce::Component& simpleView, const bool& fullView);

    /** The smallest scale the full view's canvas (1100 units high) is drawn at: its scale at the
        design size. The canvas keeps the layout it has at the window's height; a window less
        tall shows it at this scale, as wide as the window, and scrolls down over it. */
    static constexpr float minimumContentScale = 880.0f / 1100.0f;
    /** The least width of the canvas, in its units: a window narrower than this at the minimum
        scale scrolls across too (the smallest window is wider). */
    static constexpr int minimumContentWidth = 1100;

    /** Adds the two bars ("contentScroll", "contentScrollAcross") to `window`, hidden. */
    void addTo (juce::Component& window);
    /** Places the simple view for a W x H window and returns its scale, which the overlays over
        the window share. */
    float fitSimple (int W, int H);
    /** Places the canvas, CH units high, for a W x H window, and the bars of the view shown;
        returns the canvas's width in its units. */
    int fitCanvas (int W, int H, int CH);
    /** The wheel scrolls the view shown, about a tenth of it per notch; false while no bar
        shows (the wheel is then not the scroll's). */
    bool wheel (const juce::MouseWheelDetails&);

private:
    /** The views' transforms: their scales, then the scroll. */
    void place();
    void scrollBarMoved (juce::ScrollBar*, double newRangeStart) override;

    juce::Component& canvas;
    juce::Component& simpleView;
    const bool& fullView;
    juce::ScrollBar contentScroll { true }, contentScrollAcross { false };
    /** The canvas units scrolled off the top and the left, and the simple view's off the top. */
    double contentScrollY = 0.0, contentScrollX = 0.0, simpleScrollY = 0.0;
    float contentScale = 1.0f;   // the canvas's drawing scale
    float simpleScale = 1.0f;    // the simple view's and the overlays' scale
    bool simpleScrolls = false;  // the simple view scrolls down (under the minimum scale)

    JUCE_DECLARE_NON_COPYABLE (CanvasScroll)
};
