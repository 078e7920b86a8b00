#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

namespace Seq
{
class PianoRoll;

/** The piano roll's mouse: one drag at a time, chosen by the press (notes moved or resized, a
    rubber band, drum hits painted or erased, the clip's offset marker and loop bar, the lanes'
    velocity and gesture strokes, and the zoom, splitter and key-column drags). Every change of
    clip data takes its one checkpoint at the press or at the first effective movement.
    Thread: message. */
class PianoRollMouse
{
public:
    explicit PianoRollMouse (PianoRoll&);

    void move (const juce::MouseEvent&);
    void down (const juce::MouseEvent&);
    void drag (const juce::MouseEvent&);
    void up (const juce::MouseEvent&);
    void doubleClick (const juce::MouseEvent&);

    /** The rubber band while one is dragged. */
    bool showsBand() const noexcept { return kind == band; }
    juce::Rectangle<float> getBand() const noexcept { return bandRect; }

    enum Kind { none, moveNotes, resizeNotes, band, velocity, gesture, loopStart, loopEnd, loopMove,
                paintHits, eraseHits, ruler, splitter, keyColumn, offsetMarker };
    Kind kind = none;

private:
    struct Orig { size_t index; double start, length; int pitch; };

    /** Index of the last note whose hit rectangle holds p, or -1. Caller holds the lock. */
    int noteAt (juce::Point<float> p);
    void rememberSelection();
    bool overOffsetMarker (juce::Point<float> p, bool looping, double offset) const;
    bool inGrid (juce::Point<float> p) const;
    bool downInRuler (const juce::MouseEvent&);
    void downInGrid (const juce::MouseEvent&);
    void downInKeys (const juce::MouseEvent&);
    void dragNotes (const juce::MouseEvent&);
    void dragRegion (const juce::MouseEvent&);
    void dragView (const juce::MouseEvent&);
    /** The snapped beat distance of the drag. */
    double snapped (const juce::MouseEvent&, double step) const;

    PianoRoll& roll;
    bool dragStarted = false;
    juce::Point<float> downAt;
    int clickedNote = -1, lastPitch = -1;
    std::vector<Orig> origins;
    juce::Rectangle<float> bandRect;
    double offsetAtDown = 0.0, loopStartAtDown = 0.0, loopLengthAtDown = 0.0;
    double anchorBeat = 0.0, anchorZoom = 80.0, keyPitch = 0.0;
    int lanesAtDown = 96, rowHeightAtDown = 13;
};
} // namespace Seq
