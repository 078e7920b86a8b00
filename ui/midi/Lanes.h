#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "sequencing/SeqEngine.h"
#include "sequencing/SeqSong.h"
#include "sequencing/LaneRows.h"
#include "ui/midi/LanesMouse.h"
#include "ui/midi/LanesPicture.h"
#include <functional>
#include <vector>

namespace Seq
{
/** The arrangement's time line: a ruler, the song's loop band with its L and R markers, one lane
    per track with the clips drawn as boxes holding a miniature of their notes, the stop cursor
    and the playhead; and the editing of clips and loop by mouse and keys.
    The lanes keep only view state: clips, selection and loop live in the song, cursor and
    transport in the engine. Every paint copies what it shows under the song's lock and draws
    after releasing it. Thread: message. */
class Lanes : public juce::Component
{
public:
    Lanes (Song&, Engine&);

    /** Zones from the top: ruler, loop band, lanes. */
    static constexpr int rulerBottom = 19, loopTop = 20, laneTop = 46;
    static constexpr double maxPixelsPerBeat = 240.0;
    /** The zoom never drops below this, whatever the width and the song's length. */
    static constexpr double minZoomFloor = 1e-3;

    Song& song;
    Engine& engine;
    double pixelsPerBeat = 0.0;
    double viewStart = 0.0;
    double scrollY = 0.0;
    std::vector<int> trackHeights { 0 };
    bool fitTracks = true;

    std::function<void (int)> onTrackClicked;
    std::function<void (int, int)> onOpenClip;
    std::function<void()> onChanged;
    std::function<void()> onViewChanged;

    /** What lies under a point: the track (-1 outside the lanes), the clip (null when none) and
        the zone of the clip (0 body, 1 left edge, 2 right edge). The clip pointer lives while the
        caller holds the song's lock. */
    struct Hit { int track = -1; Clip* clip = nullptr; int edge = 0; };
    /** The first selected clip, {-1, -1} when none. */
    struct Selected { int track = -1, clipId = -1; };

    double xOf (double beat) const noexcept { return (beat - viewStart) * pixelsPerBeat; }
    double beatAt (double x) const noexcept { return viewStart + x / pixelsPerBeat; }
    /** The zoom at which the whole song fits the width. */
    double minPixelsPerBeat() const noexcept;

    void clampView();
    void zoomAt (float x, double factor);
    void showRange (double from, double to);
    void fit();
    void setTrackHeight (int track);
    /** Caller holds the song's lock. */
    Hit hitTest (juce::Point<float>);
    Selected firstSelected() const;
    /** Clears what the placed clip covers in the track's other unselected clips. Caller holds the lock. */
    void clearUnder (int track, const Clip& placed, const std::vector<int>& soundingWith = {});

    /** Notes drawn in the miniatures at the last paint. */
    int getNotesDrawn() const noexcept { return picture.notesDrawn; }

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void mouseMagnify (const juce::MouseEvent&, float scale) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

    /** The gestures of a press: ruler, loop band, clips and lasso. */
    LanesMouse mouse { *this };

private:
    /** The zoom limited to [minPixelsPerBeat, 240], finite and above the floor. */
    double limitedZoom (double p) const noexcept;
    double songEnd() const noexcept;
    void moveCursor (double beat);
    /** After a clip edit: unsaved flag, the song's callback, onChanged, repaint. */
    void notifyEdit();
    void zoomToSelection();

    friend class LanesMouse;

    bool laidOut = false;
    LanesPicture picture;
    LaneRows laneRows;
};
} // namespace Seq
