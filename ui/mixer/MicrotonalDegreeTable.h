#pragma once
#include "core/midi/MicrotonalTuning.h"
#include <juce_gui_basics/juce_gui_basics.h>

/** The microtonal strip's table of the scale's degrees: one row per degree (at most 16, from the
    root key up to key 127) with its key, its pitch and its deviation from equal temperament as
    text and as a bar from the middle, then "(n more...)" when the scale has more degrees. Rows
    never get lower than `minRowHeight`: in a short strip the table grows past the strip's height
    and the strip scrolls it. Tree properties: `rows` (the rows drawn) and `rowHeight`. Thread:
    message. */
class MicrotonalDegreeTable : public juce::Component
{
public:
    /** 12 px on screen at the smallest window the editor takes: 660 px high for the 1100 units
        of the editor's content and the strip's 258. */
    static constexpr int minRowHeight = 25;
    static constexpr int maxRows = 16;

    explicit MicrotonalDegreeTable (const MicrotonalTuning&);

    /** The three texts of degree row i: "1  C4", its pitch "386.31¢", its deviation "-13.7¢". */
    struct RowTexts
    {
        juce::String degree, pitch, deviation;
        float cents = 0.0f;
    };
    RowTexts rowTexts (int i) const;
    /** The degree rows shown: none without a scale, else up to 16 and never past key 127. */
    int rowCount() const;
    /** True when the scale has more degrees than the rows show. */
    bool hasMoreLine() const { return rowCount() > 0 && tuning.noteCount > maxRows; }
    /** "(37 more...)": the degrees past the rows. */
    juce::String moreText() const { return "(" + juce::String (tuning.noteCount - maxRows) + " more...)"; }
    /** The row height for a visible height: the rows share it, never below `minRowHeight`. */
    int rowHeightFor (int visibleHeight) const;
    /** Sizes the table to `width` and the rows' height for `visibleHeight` (taller when they do not fit). */
    void layOut (int width, int visibleHeight);
    int getRowHeight() const noexcept { return rowHeight; }

    void paint (juce::Graphics&) override;

private:
    const MicrotonalTuning& tuning;
    int rowHeight = minRowHeight;
};
