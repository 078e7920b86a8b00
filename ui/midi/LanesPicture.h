#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "sequencing/LaneRows.h"
#include "sequencing/SeqEngine.h"
#include "sequencing/SeqSong.h"
#include "ui/kit/DevicePicture.h"
#include <array>
#include <vector>

namespace Seq
{
/** What the lanes show, copied from the song under its lock and drawn after the lock is
    released, so that the audio thread's try-lock is never kept waiting by a paint.
    The buffers are kept from paint to paint. Thread: message. */
class LanesPicture
{
public:
    /** The lanes' view state at the paint. */
    struct View
    {
        int width = 0, height = 0;
        double viewStart = 0.0, pixelsPerBeat = 1.0, scrollY = 0.0;
        int trackHeight = 0;
        juce::Rectangle<float> lasso;
        bool showLasso = false;
    };

    /** Copies the visible clips and their notes under the song's lock, in the rows `laneRows` gives
        (the lanes' own, so that what is drawn and what is hit agree). */
    void capture (Song&, const Engine&, const View&, LaneRows&);
    /** Draws what capture copied; no lock is taken. Ruler, loop band and clips are kept as a
        picture while they stay as they were; the lasso, cursor and playhead are drawn over it. */
    void draw (juce::Graphics&);

    int notesDrawn = 0;
    int clipCount = 0;

private:
    struct Box
    {
        double start, length, offset, loopStart, loopLength;
        bool looping, selected;
        int lo, hi;
        size_t firstNote, numNotes;
        LaneRows::Row row;
        juce::String name;
        bool operator== (const Box& o) const noexcept
        {
            return start == o.start && length == o.length && offset == o.offset && loopStart == o.loopStart
                   && loopLength == o.loopLength && looping == o.looping && selected == o.selected && lo == o.lo
                   && hi == o.hi && firstNote == o.firstNote && numNotes == o.numNotes && row == o.row
                   && name == o.name;
        }
    };
    struct Mini
    {
        double start, length;
        int pitch;
        bool muted;
        bool operator== (const Mini& o) const noexcept
        {
            return start == o.start && length == o.length && pitch == o.pitch && muted == o.muted;
        }
    };
    /** What the kept picture shows besides the clips. */
    struct Scene
    {
        int width = 0, height = 0, trackHeight = 0, bars = 1;
        double viewStart = 0.0, pixelsPerBeat = 1.0, scrollY = 0.0, loopStart = 0.0, loopEnd = 0.0;
        bool loopOn = false, trackSelected = false;
        juce::String trackName;
        std::array<juce::uint32, 8> colours {};   // the palette's colours it is drawn in (they follow the style)
        bool operator== (const Scene& o) const noexcept
        {
            return width == o.width && height == o.height && trackHeight == o.trackHeight && bars == o.bars
                   && viewStart == o.viewStart && pixelsPerBeat == o.pixelsPerBeat && scrollY == o.scrollY
                   && loopStart == o.loopStart && loopEnd == o.loopEnd && loopOn == o.loopOn
                   && trackSelected == o.trackSelected && trackName == o.trackName && colours == o.colours;
        }
    };
    Scene sceneNow() const;
    void drawBody (juce::Graphics&);

    double xOf (double beat) const noexcept { return (beat - view.viewStart) * view.pixelsPerBeat; }
    void drawRulerAndBars (juce::Graphics&);
    void drawLoopBand (juce::Graphics&);
    void drawClip (juce::Graphics&, const Box&);
    void fillBody (juce::Graphics&, juce::Rectangle<float> box);
    void drawTransport (juce::Graphics&);
    void flag (juce::Graphics&, float x, juce::Rectangle<float> band, const juce::String& text, bool left, juce::Colour);

    View view;
    std::vector<Box> boxes, shownBoxes;
    std::vector<Mini> minis, shownMinis;
    Scene shownScene;
    bool sceneChanged = true;
    DevicePicture body;
    juce::Path playedPath, mutedPath;
    juce::String trackName;
    int bars = 1;
    double loopStart = 0.0, loopEnd = 0.0, cursor = 0.0, playPosition = 0.0;
    bool loopOn = false, running = false, recording = false, followHost = false, trackSelected = false;
};
} // namespace Seq
