#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

namespace Seq
{
class Lanes;

/** The gestures of a press in the lanes: the ruler (a click moves the cursor, a drag zooms), the
    loop band (its L and R markers, the whole loop, a click beside it), clips (select, move, copy
    with Alt, trim the start, resize the end, on the bar or beat grid) and the lasso. The clips
    and the loop are the song's; this keeps only the press's state. Thread: message. */
class LanesMouse
{
public:
    explicit LanesMouse (Lanes& owner) : lanes (owner) {}

    void down (const juce::MouseEvent&);
    void drag (const juce::MouseEvent&);
    void up (const juce::MouseEvent&);

    /** The gesture of a press. */
    enum DragMode { none, moveClips, resizeEnd, trimStart, loopStartDrag, loopEndDrag, wholeLoop, lassoDrag, ruler };
    /** A selected clip as it was at the press. */
    struct Orig { int track = 0, clipId = 0; double start = 0, length = 0, offset = 0; };

    DragMode dragMode = none;
    double anchorBeat = 0.0, anchorPixelsPerBeat = 1.0;
    juce::Rectangle<float> lasso;
    double loopAtDownStart = 0.0, loopAtDownEnd = 32.0;
    std::vector<Orig> origins;
    juce::Point<float> downPosition;
    int dragTrack = -1;
    bool dragStarted = false;

private:
    void pressLoopBand (const juce::MouseEvent&);
    void pressLane (const juce::MouseEvent&);
    void dragClips (const juce::MouseEvent&, double d);
    void rulerZoom (const juce::MouseEvent&);
    /** The snapped drag amount in beats. */
    double dragAmount (const juce::MouseEvent&) const;

    Lanes& lanes;
};
} // namespace Seq
