#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "sequencing/SeqEngine.h"
#include "sequencing/SeqSong.h"
#include "ui/midi/GestureLanes.h"
#include "ui/midi/PianoRollPicture.h"
#include "ui/midi/PianoRollKeys.h"
#include "ui/midi/PianoRollMouse.h"
#include "ui/kit/MenuSeam.h"
#include <functional>
#include <map>
#include <vector>

namespace Seq
{
/** The note editor of one clip: a tool row, a ruler with the clip's playing region, a note grid
    beside piano keys (or drum names in drum-grid mode), and the velocity and MPE gesture lanes.
    Every paint copies what it shows under the song's lock and draws after releasing it.
    Thread: message. */
class PianoRoll : public juce::Component, public MenuSeam::NamedMenus
{
public:
    PianoRoll (Song&, Engine&);
    ~PianoRoll() override;

    static constexpr int stripHeight = 36, rulerBottom = 54, drumRowHeight = 24;
    static constexpr double minPixelsPerBeat = 8.0, maxPixelsPerBeat = 600.0;

    std::function<void()> onHide;
    std::function<void()> onChange;

    Song& song;
    Engine& engine;
    int trackIndex = 0;
    int clipId = -1;
    double pixelsPerBeat = 80.0;
    double viewStart = 0.0;
    double grid = 0.25;
    int topPitch = 84;
    int rowHeight = 13;
    /** The rows are fitted at the next layout (a clip was bound before the roll had a height). */
    bool fitPending = false;
    int laneHeight = 96;
    bool drumMode = false;
    std::vector<int> drumRows;
    int rowScroll = 0;
    std::map<int, double> rowGrids;
    int selectedDrumRow = -1;
    /** Off: every paint draws the whole roll afresh in its order, as the kept picture of its still
        parts must look. */
    bool keepPicture = true;

    juce::TextButton drawButton { "Draw" }, quantizeButton { "Quantize" }, tightButton { "Tight" },
        hideButton { "Hide" }, loopButton { "Loop" }, drumButton { "Drum grid" }, allDrumsButton { "All" };
    juce::ComboBox gridBox;
    juce::Slider tightAmount;

    /** Binds a clip of a track: loop button from the clip, drum rows rebuilt, view moved to the
        bar of the first note the clip plays (the bar of its offset, or of its loop, when it plays
        none) and the key rows fitted to its notes (fitRows). An id no clip has shows nothing. */
    void setClip (int track, int id);
    /** Fits the key rows to the bound clip: at least four octaves around its notes (C2 to C6
        when it has none), rows between minFitRowHeight and 13 pixels, the notes' middle in the
        middle. Without a height yet, the next layout fits them. Drum rows keep their height. */
    void fitRows();
    static constexpr int minFitRowHeight = 6, fitSemitones = 48;
    /** Rebuilds the drum rows from the GM keys and the clip's pitches. */
    void buildRows();
    /** The bound clip's notes, or an empty list; the caller holds the song's lock. */
    std::vector<Note>& notes();

    int keyWidth() const noexcept { return drumMode ? 262 : 56; }
    int lanesHeight() const noexcept { return std::max (48, std::min (getHeight() - 114, laneHeight)); }
    int gridHeight() const noexcept { return std::max (0, std::max (0, getHeight() - rulerBottom) - lanesHeight()); }
    double xOf (double beat) const noexcept { return keyWidth() + (beat - viewStart) * pixelsPerBeat; }
    double beatAt (double x) const noexcept { return (x - keyWidth()) / pixelsPerBeat + viewStart; }
    juce::Rectangle<float> rectOf (const Note&) const;
    int pitchAt (float y) const;
    juce::Point<int> gridArea() const;
    bool hasSelection();
    void setGrid (double);
    /** Moves the chosen notes (the selected ones, or all when none is selected) towards the grid
        by strength (1 quantizes); one undo checkpoint. */
    void tighten (double strength);

    /** The velocity and MPE gesture lanes under the grid: the lane shown, its edits. */
    GestureLanes gestureLanes { *this };

    /** Adds a drum hit at p on its row's grid and auditions it; the caller holds the song's lock
        and has taken the checkpoint. */
    void placeHit (juce::Point<float> p);
    /** The grid menu of a drum row's quantize column. */
    void rowGridMenu (int pitch);
    /** "rowGrid" (the selected drum row's grid menu, else the first row's, in drum-grid mode) and
        "gestures" (the shown MPE lane's menu, while one shows). Thread: message. */
    juce::StringArray menuNames() const override;
    bool openNamedMenu (const juce::String& name) override;
    /** After an edit: unsaved flag, the song's callback, onChange, repaint. */
    void afterEdit();

    static juce::String gridName (double);
    static juce::String drumName (int pitch);
    static juce::Colour drumColour (int pitch);
    static juce::String noteName (int pitch);

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void mouseMagnify (const juce::MouseEvent&, float scale) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void zoomAround (float x, double newZoom);
    void clipLoopClicked();

    friend class PianoRollMouse;
    PianoRollMouse mouse { *this };
    PianoRollKeys keys { *this };

    PianoRollPicture picture;
};
} // namespace Seq
