#pragma once
#include "core/events/PollTicker.h"

/** Paces the windows' repaints by the poll ticker. On Linux, JUCE 7.0.5 gives every window a
    timer at the display's refresh rate (100 Hz when the display states none, as under Xvfb) whose
    only work is to paint what was marked for repaint; it runs whether or not anything was. Once
    installed, that timer is slowed to `fallbackHz` (set through the displays' stated refresh
    rate, read when a window is made) and the pending repaints of every window are painted at
    each tick of the poll ticker instead: 30 times a second while something moves, 60 times a
    second while the mouse is in use, a few times a second at rest. At rest it also stops the
    desktop's mouse poll, which any real mouse event starts again. Each tick first lets through
    the window system's events already read ahead (XEventWake), so what a closed menu, call-out or
    chooser uncovered is drawn again without waiting for the mouse; once such a window has closed,
    the windows are painted whole, so that what it uncovered shows the pixels a whole paint gives
    (a paint of a part alone can round an edge under a fractional scale to the other side of a
    device pixel). Thread: message. */
class RepaintPacer : private PollTicker::Client
{
public:
    static constexpr double fallbackHz = 1.0;

    /** Slows the windows' own repaint timer (for windows made from now on: make the pacer before
        the windows) and starts the pacing, which stops when the pacer is destroyed. */
    RepaintPacer();
    ~RepaintPacer() override;

private:
    bool frameTick() override;

    /** The windows there were at the last tick. */
    int peersSeen = 0;
};
