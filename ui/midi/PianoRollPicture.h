#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "sequencing/SeqEngine.h"
#include "sequencing/SeqSong.h"
#include "ui/kit/DevicePicture.h"
#include "ui/kit/SceneKey.h"
#include <map>
#include <vector>

namespace Seq
{
/** What the piano roll shows, copied from the bound clip under the song's lock and drawn after
    the lock is released. Buffers are kept from paint to paint. All but the rubber band and the
    playhead is kept as a picture while what it shows stays as it was. Thread: message. */
class PianoRollPicture
{
public:
    /** The piano roll's view state and geometry at the paint. */
    struct View
    {
        int width = 0, height = 0, keyWidth = 56, lanesHeight = 48, gridHeight = 0;
        double viewStart = 0.0, pixelsPerBeat = 80.0, grid = 0.25;
        int topPitch = 84, rowHeight = 13, rowScroll = 0, selectedDrumRow = -1, activeLane = 0;
        bool drumMode = false;
        const std::vector<int>* drumRows = nullptr;
        const std::map<int, double>* rowGrids = nullptr;
        juce::String title;
        int titleRight = 0;
        juce::Rectangle<float> band;
        bool showBand = false;
    };

    /** Copies the clip's visible notes (and, in a gesture lane, their points of that kind). */
    void capture (Song&, const Engine&, int clipId, const View&);
    /** Draws what capture copied; with `keep` off, everything is drawn afresh in its order and
        the kept picture is left as it was. */
    void draw (juce::Graphics&, bool keep = true);

    int notesDrawn = 0;
    int noteCount = 0;

    static juce::Colour laneColour (int lane);

private:
    struct Shown
    {
        double start, length;
        int pitch, velocity;
        bool selected, muted, hasPoints;
        size_t firstPoint, numPoints;
    };
    struct Point { double time; int value; };

    double xOf (double beat) const noexcept { return view.keyWidth + (beat - view.viewStart) * view.pixelsPerBeat; }
    int rowPixels() const noexcept { return view.drumMode ? 24 : view.rowHeight; }
    /** Row top of a pitch; false when drum mode has no row for it. */
    bool rowTop (int pitch, float& y) const;
    /** Reads into `key` every value the kept picture is drawn from. */
    void readKey();
    /** Everything in its order; the band and the playhead only when `moving` (else they are
        drawn over the kept picture). */
    void drawAll (juce::Graphics&, bool moving);
    void drawBand (juce::Graphics&);
    /** The playhead's place, or a value below zero when it is not shown. */
    double playheadX() const noexcept;
    void drawGridRows (juce::Graphics&);
    void drawGridLines (juce::Graphics&);
    void drawRegion (juce::Graphics&);
    void drawNotes (juce::Graphics&);
    void drawLanes (juce::Graphics&);
    void drawTabs (juce::Graphics&);
    void drawPlayhead (juce::Graphics&);
    void drawKeys (juce::Graphics&);

    View view;
    DevicePicture still;
    SceneKey key;
    std::vector<Shown> shown;
    std::vector<Point> points;
    bool hasClip = false, looping = false, running = false, recording = false;
    double clipStart = 0.0, clipLength = 0.0, offset = 0.0, loopStart = 0.0, loopLength = 0.0, playPosition = 0.0;
};
} // namespace Seq
