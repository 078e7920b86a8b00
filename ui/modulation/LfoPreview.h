#pragma once
#include "core/events/PollTicker.h"
#include "core/modulation/ModLfoData.h"
#include "ui/kit/PollWhileShowing.h"
#include "ui/modulation/LfoPreviewPicture.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** One cycle of a global LFO drawn over its grid, with a cursor at the LFO's live phase, and the
    editor of its custom shape: the points tool adds, removes, drags and band-selects breakpoints;
    the FLAT, UP and DN tools stamp one straight segment per grid cell. Repaints when the phase moves, polled while
    it is showing. Thread: message. */
class LfoPreview : public juce::Component,
                   private PollTicker::Client
{
public:
    LfoPreview();
    ~LfoPreview() override;

    /** The plot's inset from every side of the preview. */
    static constexpr float margin = 4.0f;

    /** The built-in waveform w at position x of the cycle (0 <= x < 1). */
    static float waveValue (int wave, float x) noexcept;

    void addPointAt (const juce::Rectangle<float>& plot, juce::Point<float> position, float amplitude);
    void removePoint (int index);
    void removeSelectedPoints();
    void stampCell (int cell, float value);
    void initCustomFromWaveform();
    void showContextMenu (int hitIndex);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;

    /** A press, a drag step and a key as the mouse and keyboard handlers run them. */
    void press (juce::Point<float> p, juce::ModifierKeys mods);
    void glisser (juce::Point<float> p, juce::ModifierKeys mods);
    bool handleKey (const juce::KeyPress&);

    /** The plot rectangle, the centre line, the amplitude, and the conversions of the geometry. */
    juce::Rectangle<float> plot() const;
    float amplitude() const;
    float timeAt (float x) const;
    float valueAt (float y) const;
    int cellAt (float x) const;
    int gridCells() const;
    juce::Point<float> drawnAt (int point) const;
    int hitTest (juce::Point<float>) const;
    /** The custom shape's point count (0: the built-in waveform plays). */
    int count() const;
    /** True while the 33 ms poll of the live phase runs (only while showing). */
    bool animates() const { return showingPoll.isPolling(); }

    ModLfoData* data = nullptr;
    int lfoIndex = 0;
    int tool = 0;
    std::function<void()> onChange;
    int dragIndex = -1;
    float dragStartValue = 0.0f;
    float dragStartY = 0.0f;
    juce::uint32 lastClickTime = 0;
    juce::Point<float> lastClickPos;
    juce::Array<int> selection;
    bool selecting = false;
    juce::Point<float> bandStart;
    juce::Rectangle<float> band;
    int lastStampCell = -1;
    /** The millisecond clock of the double-click rule (tests inject their own). */
    std::function<juce::uint32()> horloge = [] { return juce::Time::getMillisecondCounter(); };

private:
    /** Repaints when the LFO's live phase has moved. */
    bool frameTick() override;
    float shownPhase = -1.0f;
    /** Inserts (t, v) in time order (after any equal time) and pins the ends. */
    void insertPoint (float t, float v);
    void pin();
    /** Drops point index; the later points move down. */
    void shiftOut (int index);
    void changed() { if (onChange) onChange(); }

    /** The grid, the shape, the live cursor and the hint line. */
    LfoPreviewPicture drawing { *this };
    /** The phase poll, while the preview shows. */
    PollWhileShowing showingPoll { *this, *this, PollTicker::liveMs };
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoPreview)
};
