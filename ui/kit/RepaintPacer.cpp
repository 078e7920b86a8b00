#include "ui/kit/RepaintPacer.h"
#include "ui/kit/XEventWake.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
/** Sets every display's stated refresh rate to `hz`; true when one was different. JUCE reads it
    again when a window is made or its bounds are confirmed, and a refresh of the displays (a
    screen or scale change) puts back the system's value. */
bool stateRefreshRate (double hz)
{
    bool changed = false;
   #if JUCE_LINUX
    auto& displays = const_cast<juce::Displays&> (juce::Desktop::getInstance().getDisplays());
    for (auto& d : displays.displays)
        if (d.verticalFrequencyHz != hz)
        {
            d.verticalFrequencyHz = hz;
            changed = true;
        }
   #endif
    return changed;
}

/** The desktop's own timer: while any component listens to the whole desktop's mouse (every text
    editor does, for its clicks), it reads the pointer ten times a second to make up mouse moves
    for those listeners. Every real mouse event starts it again. */
juce::Timer& desktopMousePoll()
{
    // The desktop keeps its timer base private; the C-style cast reaches that base.
    return *(juce::Timer*) &juce::Desktop::getInstance();
}
} // namespace

RepaintPacer::RepaintPacer()
{
    stateRefreshRate (fallbackHz);
    PollTicker::join (*this, PollTicker::hurryMs);
}

RepaintPacer::~RepaintPacer()
{
    PollTicker::leave (*this);
}

bool RepaintPacer::frameTick()
{
    // Displays refreshed (a screen or scale change) state the system's rate again: windows made
    // or moved later must still read the slow one.
    stateRefreshRate (fallbackHz);
    // Events that a round trip has read ahead (a closed menu's exposure) wait for the next event on
    // the wire: they are let through before the windows paint, so the area they uncovered is drawn.
    XEventWake::wake();
    const int peers = juce::ComponentPeer::getNumPeers();
    // A window closed since the last tick (a menu, a call-out, a chooser): the windows it uncovered
    // are painted whole, as they were before it opened. A paint of the uncovered part alone would
    // not always give the same pixels: under a fractional scale, an edge that falls on a whole
    // device pixel rounds to one side or the other by the origin of the paint, and a column along
    // a control's edge would change where the menu was.
    if (peers < peersSeen)
        for (int i = 0; i < peers; ++i)
            if (auto* peer = juce::ComponentPeer::getPeer (i))
                peer->getComponent().repaint();
    peersSeen = peers;
    for (int i = 0; i < peers; ++i)
        if (auto* peer = juce::ComponentPeer::getPeer (i))
            peer->performAnyPendingRepaintsNow();
    // At rest nobody moves the mouse over the windows (a move there is a real event, which starts
    // the desktop's poll again), so the made-up moves it polls for have nothing to report.
    if (auto* ticker = PollTicker::instance(); ticker != nullptr && ticker->currentPeriod() >= PollTicker::restMs)
        if (desktopMousePoll().isTimerRunning())
            desktopMousePoll().stopTimer();
    return false;
}
