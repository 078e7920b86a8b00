#pragma once
#include "sequencing/SeqGestureStroke.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace Seq
{
class PianoRoll;

/** The piano roll's lanes under the note grid: which one shows (VELOCITY, PRESSURE, SLIDE or BEND),
    its tabs, a velocity set by pointing, the stroke a drag draws in a gesture lane and the
    clearing menu. The notes are the roll's bound clip's, edited under the song's lock.
    Thread: message. */
class GestureLanes
{
public:
    explicit GestureLanes (PianoRoll& owner) : roll (owner) {}

    /** The lane shown: 0 VELOCITY, 1 PRESSURE, 2 SLIDE, 3 BEND. */
    int activeLane = 0;
    /** The gesture a drag in a gesture lane is drawing. */
    GestureStroke stroke;

    /** The lane tab under p (0 VELOCITY .. 3 BEND), -1 when none. */
    int laneTabAt (juce::Point<float> p) const;
    /** Velocity lane: the note nearest p's x (within 8 pixels) gets the velocity of p's y; every
        selected note does when that note is selected. */
    void setVelocityAt (juce::Point<float> p);
    /** Gesture lanes: one event of the current stroke. */
    void drawGestureAt (juce::Point<float> p);
    /** The clearing menu of a gesture lane. */
    void gestureMenu();
    /** Runs one item of the clearing menu (1 the lane's kind of the selected notes, 2 of every
        note, 3 every gesture of the selected notes). */
    void clearGestures (int item);

private:
    PianoRoll& roll;
};
} // namespace Seq
