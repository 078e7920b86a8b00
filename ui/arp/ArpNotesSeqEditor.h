#pragma once
#include "core/events/PollTicker.h"
#include "ui/kit/PollWhileShowing.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include "sequencing/ArpData.h"
#include <memory>

/** The step grid at the bottom of the ARP tab: the first `modSeqSteps` steps of the note sequence
    as pitch bars over three lanes of switches (trigger, accent, tie). A press in the pitch area
    draws the pitch, a press on a lane cell flips it and a drag across the lane paints the value
    the first cell took; a double click sets a pitch back to 0. While the arpeggiator plays with
    keys held, the step being played is highlighted (ArpLiveState, polled every 33 ms while the
    grid is showing). It writes the step arrays of ArpData directly. Thread: message. */
class ArpNotesSeqEditor : public juce::Component, private PollTicker::Client
{
public:
    /** What a gesture edits. */
    enum DragKind { dragNone = 0, dragPitch, dragTrigger, dragAccent, dragTie };

    static constexpr int stepX = 48;        ///< the step area starts here
    static constexpr int rightMargin = 4;   ///< gw = width - stepX - rightMargin
    static constexpr int pollMs = 33;

    explicit ArpNotesSeqEditor (ArpData& data);
    ~ArpNotesSeqEditor() override;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

    /** One poll (what the timer runs): repaints when the played step or the playing state moved. */
    void poll() { frameTick(); }
    bool isPolling() const { return showingPoll.isPolling(); }

    /** Number of columns drawn and edited: modSeqSteps clamped to 1..32. */
    int columns() const noexcept;
    /** Width of the step area (may be 0 or negative: nothing is drawn or edited). */
    int stepAreaWidth() const noexcept { return getWidth() - stepX - rightMargin; }
    /** Column under x, or -1. */
    int columnAt (float x) const noexcept;
    /** Pitch offset at y: (19 + P/2 - y) / (0.48 P) x the highest offset (24), halves away from
        zero, held to the step pitch row's range. */
    int pitchAt (float y) const noexcept;
    /** The column highlighted as playing, or -1. */
    int playingColumn() const noexcept;

    int dragKind() const noexcept { return drag; }

private:
    bool frameTick() override;
    bool isPlaying() const noexcept;
    float pitchHeight() const noexcept { return (float) (getHeight() - 90); }
    /** Rebuilds the lane cell pictures when the column width or the palette changed. */
    void prepareCells (float cw);

    /** The texts, laid out at the first paint. */
    struct Texts;
    std::unique_ptr<Texts> texts;

    // The lane cells drawn once per column width and palette, so that a repaint only copies them.
    juce::Image cellOn, cellOff, cellAccent, cellTie;
    float cellWidth = -1.0f;
    juce::Colour cellColours[2];

    ArpData* data;
    int lastCell = -1;
    bool lastPlaying = false;
    int drag = dragNone;
    bool dragValue = false;
    /** In the ticker while the grid shows ("hidden means idle"); declared last, so it leaves first. */
    PollWhileShowing showingPoll { *this, *this, pollMs };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArpNotesSeqEditor)
};
