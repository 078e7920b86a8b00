#pragma once
#include "core/events/PollTicker.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** Keeps a view's poll in the shared ticker while the view shows, and out of it otherwise: the
    one place where a view follows its showing, for every view that polls only while seen.

    The framework tells a component when its own visibility or its parents change, but not when a
    parent is shown or hidden, nor when the window it sits in shows, is minimised or restored: an
    editor put into its window before the window shows, a page shown under a hidden face, a tab
    shown again. This listens to the view and to every one of its parents (their visibility, their
    hierarchy, the window's peer), so the view joins as soon as it actually shows, whichever of
    them made it show, and leaves as soon as it does not. The view's tick need not ask whether it
    shows, and must not leave the ticker itself.

    `wants` adds the view's own reasons: given whether the view shows, it says whether to poll
    (by default, exactly while it shows); the view calls `update` when those reasons change.
    `onJoin` runs right after each join, so a view that was hidden catches up at once rather than
    a poll later. Thread: message. */
class PollWhileShowing : private juce::ComponentMovementWatcher
{
public:
    PollWhileShowing (juce::Component& view, PollTicker::Client& client, int periodMs);
    /** Leaves the ticker. */
    ~PollWhileShowing() override;

    /** Whether to poll, given whether the view shows; empty: exactly while it shows. */
    std::function<bool (bool showing)> wants;
    /** Called right after the client joins. */
    std::function<void()> onJoin;

    /** Joins or leaves as the view's showing and `wants` say now. */
    void update();
    /** Polls about every `ms` from now on (joined or not). */
    void setPeriod (int ms);
    /** True while the client is in the ticker. */
    bool isPolling() const;

private:
    void componentMovedOrResized (bool, bool) override {}
    void componentPeerChanged() override { update(); }
    void componentVisibilityChanged() override { update(); }
    using juce::ComponentMovementWatcher::componentVisibilityChanged;

    juce::Component& view;
    PollTicker::Client& client;
    int periodMs;
};
