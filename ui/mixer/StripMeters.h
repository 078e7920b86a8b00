#pragma once
#include "core/metering/MeterBallistics.h"
#include <juce_gui_basics/juce_gui_basics.h>

class LUFSMeter;

/** The two segmented meters of a mixer strip: the peak, left and right ballistics and the
    loudness read from the strip's meter, and their drawing (the scale's numbers and the bars'
    names, which the strip keeps in its still picture; the wells, bars, hold marks, scale lines
    and readouts, drawn at every frame). Either peak and loudness, or left and right.
    Thread: message. */
class StripMeters
{
public:
    /** The strip's text size: at the window's default scale (0.8) none reads under 9 px. */
    static constexpr float textSize = 11.5f;

    /** The meters' whole width (both bars, their gap and the scale's numbers) for a bar width. */
    static int widthFor (int barWidth) noexcept;

    /** Takes the meter's peaks and loudness once; nothing without a meter. */
    void read (LUFSMeter*);
    /** Appends what the meters show, rounded as shown, to a change key. */
    void describe (juce::String& key) const;

    /** The scale's numbers and the bars' names ("PK" and "LU", or "L" and "R"). */
    void paintScale (juce::Graphics&, bool leftRight) const;
    /** The moving parts and the readouts under the fader's, across a strip `stripWidth` wide. */
    void paint (juce::Graphics&, bool leftRight, bool dim, int stripWidth) const;

    /** Where the bars stand in the strip, and the width of each: narrower on a narrow strip. */
    juce::Rectangle<int> area;
    int barWidth = 14;

    MeterBallistics peakMeter, leftMeter, rightMeter;
    float loudness = -70.0f;

private:
    /** The height of `db` (clamped to -60..0) on the meters. */
    int meterY (float db) const noexcept;
    void drawMeterBar (juce::Graphics&, int x, float db, bool peakColours, bool dim) const;
};
