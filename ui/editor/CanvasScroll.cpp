// The scale and scroll of the editor's simple view and full-view canvas.
#include "ui/editor/CanvasScroll.h"

CanvasScroll::CanvasScroll (juce::Component& c, juce::Component& simple, const bool& full)
    : canvas (c), simpleView (simple), fullView (full)
{
    contentScroll.setName ("contentScroll");
    contentScrollAcross.setName ("contentScrollAcross");
}

void CanvasScroll::addTo (juce::Component& window)
{
    for (auto* s : { &contentScroll, &contentScrollAcross })
    {
        s->setAutoHide (false);
        s->addListener (this);
        window.addChildComponent (*s);
    }
}

float CanvasScroll::fitSimple (int W, int H)
{
    // The simple view and the overlays over the window fill it at the scale that fits their
    // 1200 x 880 design, and keep the full view's minimum scale below it (a scale only a little
    // under the minimum is kept rather than scrolled): the simple view then scrolls down.
    const float overFit = juce::jmin ((float) W / 1200.0f, (float) H / 880.0f);
    const float over = overFit * 1.03f >= minimumContentScale ? overFit : minimumContentScale;
    simpleScrolls = 880.0f * over > (float) H + 0.5f;
    simpleScale = over;
    const int simpleBar = simpleScrolls ? 12 : 0;
    const int OH = juce::roundToInt ((float) H / over);
    simpleView.setBounds (0, 0, juce::roundToInt ((float) (W - simpleBar) / over), juce::jmax (880, OH));
    return over;
}

int CanvasScroll::fitCanvas (int W, int H, int CH)
{
    // The canvas is laid out at the window's height; below its minimum
    // scale it is drawn at that scale instead and scrolls down, its width that of the window
    // beside the scroll bar, so that the pages reflow to it rather than scroll across. Only a
    // window narrower than the frame's least width scrolls across too; a canvas only a little
    // wider than the window beside the bar is drawn that little smaller rather than scroll across.
    const float fit = (float) H / (float) CH;
    const bool scrolls = fit < minimumContentScale;
    const int bar = scrolls ? 12 : 0;
    const int CW = scrolls ? juce::jmax (minimumContentWidth, juce::roundToInt ((float) (W - bar) / minimumContentScale))
                           : juce::roundToInt ((float) W / fit);
    canvas.setBounds (0, 0, CW, CH);
    float t = scrolls ? minimumContentScale : fit;
    bool across = scrolls && (float) CW * t > (float) (W - bar) + 0.5f;
    if (across && (float) CW * t <= 1.03f * (float) (W - bar))
    {
        t = (float) (W - bar) / (float) CW;
        across = false;
    }
    contentScale = t;
    contentScroll.setVisible (scrolls && fullView);
    contentScrollAcross.setVisible (across && fullView);
    const int foot = across ? bar : 0;
    contentScroll.setBounds (W - bar, 0, bar, H - foot);
    contentScrollAcross.setBounds (0, H - bar, W - bar, bar);
    contentScroll.setRangeLimits (0.0, (double) CH, juce::dontSendNotification);
    contentScroll.setCurrentRange (scrolls ? contentScrollY : 0.0, (double) (H - foot) / t, juce::dontSendNotification);
    contentScrollAcross.setRangeLimits (0.0, (double) CW, juce::dontSendNotification);
    contentScrollAcross.setCurrentRange (across ? contentScrollX : 0.0, (double) (W - bar) / t, juce::dontSendNotification);
    contentScrollY = contentScroll.getCurrentRangeStart();
    contentScrollX = contentScrollAcross.getCurrentRangeStart();
    if (! fullView)
    {
        // The simple view's own scroll, on the same bar.
        const int simpleBar = simpleScrolls ? 12 : 0;
        contentScroll.setVisible (simpleScrolls);
        contentScroll.setBounds (W - simpleBar, 0, simpleBar, H);
        contentScroll.setRangeLimits (0.0, (double) simpleView.getHeight(), juce::dontSendNotification);
        contentScroll.setCurrentRange (simpleScrolls ? simpleScrollY : 0.0, (double) H / simpleScale, juce::dontSendNotification);
        simpleScrollY = contentScroll.getCurrentRangeStart();
    }
    place();
    return CW;
}

void CanvasScroll::place()
{
    canvas.setTransform (juce::AffineTransform::translation ((float) -contentScrollX, (float) -contentScrollY).scaled (contentScale));
    simpleView.setTransform (juce::AffineTransform::translation (0.0f, (float) -simpleScrollY).scaled (simpleScale));
}

void CanvasScroll::scrollBarMoved (juce::ScrollBar* bar, double newRangeStart)
{
    (bar == &contentScrollAcross ? contentScrollX : fullView ? contentScrollY : simpleScrollY) = newRangeStart;
    place();
}

bool CanvasScroll::wheel (const juce::MouseWheelDetails& w)
{
    if (! contentScroll.isVisible())
        return false;
    // About a tenth of the canvas per notch of the wheel.
    if (! fullView)
    {
        contentScroll.setCurrentRangeStart (simpleScrollY - w.deltaY * 0.4 * (double) simpleView.getHeight(), juce::sendNotificationSync);
        return true;
    }
    contentScroll.setCurrentRangeStart (contentScrollY - w.deltaY * 0.4 * (double) canvas.getHeight(), juce::sendNotificationSync);
    contentScrollAcross.setCurrentRangeStart (contentScrollX - w.deltaX * 0.4 * (double) canvas.getWidth(), juce::sendNotificationSync);
    return true;
}
