#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class LoopFinderView;

/** The loop finder's mouse: a press on the header closes the window, the overview's four markers
    (or the whole loop, its length locked) drag, the wheel zooms and pans, and the right button
    offers the sample edits of the played range. Holds the drag under way. Thread: message. */
class LoopFinderGestures
{
public:
    explicit LoopFinderGestures (LoopFinderView& owner) : finder (owner) {}

    void mouseDown (const juce::MouseEvent&);
    void mouseDrag (const juce::MouseEvent&);
    void mouseUp();
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&);

    /** What the drag under way moves (a LoopEditMath drag target; none between drags). */
    int draggedTarget() const noexcept { return dragMode; }

private:
    void showWaveformContextMenu();

    LoopFinderView& finder;
    int dragMode = 0;
    int dragAnchor = 0;

    JUCE_DECLARE_NON_COPYABLE (LoopFinderGestures)
};
