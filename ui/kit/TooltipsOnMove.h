#pragma once
#include "core/events/PollTicker.h"
#include "ui/kit/ControlTooltips.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

/** The tooltips of a window, there only while the mouse moves over it. A tooltip window polls the
    mouse for as long as it exists (and keeps the desktop's mouse poll running); this one is made
    at the first mouse event over the owner and its nested components and dropped once the mouse
    has been still for `idleMs` with no tooltip showing, so a window left alone wakes nothing.
    Each mouse event also hurries the poll ticker, which paints the pending repaints (RepaintPacer).
    The window shows a control's own tooltip or a parent's, and gives a control that has none the
    text of `source` first (ControlTooltips::Window). The owner may be a separate window of its
    own (a DocumentWindow): a tooltip window only serves the window it lies in, so each window
    that shows controls has one of these. Thread: message. */
class TooltipsOnMove : private juce::MouseListener,
                       private PollTicker::Client
{
public:
    /** Watches `owner`'s mouse events; tooltips appear after `delayMs` (TooltipWindow's delay). */
    TooltipsOnMove (juce::Component& owner, int delayMs, ControlTooltips::Source source = {});
    ~TooltipsOnMove() override;

    static constexpr int idleMs = 8000;
    /** The delay every window of the instrument shows its tooltips after. */
    static constexpr int standardDelayMs = 600;

    /** The tooltip window while it exists, else null. */
    juce::TooltipWindow* window() const noexcept { return tooltips.get(); }

private:
    void activity();
    void mouseEnter (const juce::MouseEvent&) override { activity(); }
    void mouseMove (const juce::MouseEvent&) override { activity(); }
    void mouseDown (const juce::MouseEvent&) override { activity(); }
    void mouseDrag (const juce::MouseEvent&) override { activity(); }
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { activity(); }
    bool frameTick() override;

    juce::Component& owner;
    const int delay;
    const ControlTooltips::Source source;
    std::unique_ptr<juce::TooltipWindow> tooltips;
    juce::uint32 lastActivityMs = 0;
};
