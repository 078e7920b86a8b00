/*
 * Turns one strip's meter readings into two bars on a scale from -60 dB at the bottom to 0 at the
 * top. read feeds the peaks to their ballistics, describe writes the resulting values to a change
 * key, and paint draws them, while paintScale draws the numbers and names that do not move. Bars,
 * hold marks, lines and numbers share meterY, so they agree on where a level stands.
 */
#include "ui/mixer/StripMeters.h"
#include "core/metering/LUFSMeter.h"
#include "ui/mixer/ChannelStrip.h"
#include "ui/style/Palette.h"

namespace
{
constexpr int scaleTicks[] { 0, -3, -6, -9, -12, -18, -24, -36, -48 };

// The meter scale's numbers beside the bars, and the gap between the two bars.
constexpr int scaleWidth = 22, barGap = 4;

juce::Font meterFont (bool bold)
{
    return juce::Font (StripMeters::textSize, bold ? juce::Font::bold : juce::Font::plain);
}
} // namespace

// For bars of 14: 28 for both, 4 between them, 2 before the numbers and 22 for the numbers make
// 56. paintScale places the numbers by the same sums.
int StripMeters::widthFor (int bar) noexcept
{
    return 2 * bar + barGap + 2 + scaleWidth;
}

void StripMeters::read (LUFSMeter* meter)
{
    // Without a meter the ballistics are not ticked, so levels and holds stay where they were.
    if (meter == nullptr)
        return;
    peakMeter.tick (meter->takePeak());
    leftMeter.tick (meter->takePeakL());
    rightMeter.tick (meter->takePeakR());
    loudness = meter->getLufs();
}

void StripMeters::describe (juce::String& key) const
{
    // The key works in tenths of a dB: -12.34 becomes -123. The floor at -70 gives silence one
    // steady value, even for minus infinity, which could not be rounded to an integer. Neither the
    // mode nor the dimming is part of it.
    for (float v : { peakMeter.level, peakMeter.hold, leftMeter.level, leftMeter.hold, rightMeter.level, rightMeter.hold,
                     loudness })
        key << juce::roundToInt (std::max (v, -70.0f) * 10.0f) << ',';
}

// Levels outside -60..0 land on the nearer edge. With the area at y 100 and 200 high, -15 dB lies
// 1 - 0.75 = 0.25 of the way down, so at y 150.
int StripMeters::meterY (float db) const noexcept
{
    const int my = area.getY(), mh = area.getHeight();
    return my + (int) ((float) mh * (1.0f - juce::jlimit (0.0f, 1.0f, (db + 60.0f) / 60.0f)));
}

void StripMeters::paintScale (juce::Graphics& g, bool lr) const
{
    using namespace SynthUI;
    const int mx = area.getX(), my = area.getY();
    const int second = mx + barWidth + barGap;
    g.setColour (TEXT_MID);
    g.setFont (meterFont (false));
    for (int tickDb : scaleTicks)
        g.drawText (tickDb == 0 ? juce::String (" 0") : juce::String (tickDb), second + barWidth + 2, meterY ((float) tickDb) - 7,
                    scaleWidth, 14, juce::Justification::centredLeft, false);
    // The bars' names over them: each leans away from the other, so two letters fit a narrow bar.
    g.setFont (meterFont (false));
    g.drawText (lr ? "L" : "PK", mx - 6, my - 14, barWidth + 7, 13, lr ? juce::Justification::centred : juce::Justification::centredRight, false);
    g.drawText (lr ? "R" : "LU", second - 1, my - 14, barWidth + 7, 13, lr ? juce::Justification::centred : juce::Justification::centredLeft, false);
}

void StripMeters::paint (juce::Graphics& g, bool lr, bool d, int w) const
{
    using namespace SynthUI;
    const auto r = area;
    const int mx = r.getX(), my = r.getY(), mh = r.getHeight(), mx2 = mx + barWidth + barGap;
    g.setColour (PAGE);
    g.fillRect (mx, my, barWidth, mh);
    g.fillRect (mx2, my, barWidth, mh);
    auto holdMark = [this, &g] (int x, float hold)
    {
        // A hold at the floor gets no mark: meterY would put it on the bottom edge, just below the
        // well.
        if (hold > -60.0f)
        {
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xbf));
            g.fillRect (x, meterY (hold), barWidth, 2);
        }
    };
    if (lr)
    {
        drawMeterBar (g, mx, leftMeter.level, true, d);
        drawMeterBar (g, mx2, rightMeter.level, true, d);
        holdMark (mx, leftMeter.hold);
        holdMark (mx2, rightMeter.hold);
    }
    else
    {
        drawMeterBar (g, mx, peakMeter.level, true, d);
        drawMeterBar (g, mx2, juce::jlimit (-60.0f, 0.0f, loudness), false, d);
        holdMark (mx, peakMeter.hold);
    }
    // The scale's lines cross the bars; its numbers beside them stay in the kept picture.
    g.setColour (BORDER);
    for (int tickDb : scaleTicks)
        g.fillRect (mx, meterY ((float) tickDb), 2 * barWidth + barGap, 1);

    // The readouts, one a row under the fader's.
    const int b = my + mh;
    g.setColour (d ? HANDLE : TEXT_HI);
    g.setFont (meterFont (true));
    g.drawText (lr ? "L " + ChannelStrip::levelText (leftMeter.level) + " dB" : ChannelStrip::levelText (peakMeter.level) + " dB",
                2, b + 18, w - 4, 14, juce::Justification::centred, true);
    g.setColour (d ? HANDLE : TEXT_MID);
    g.setFont (meterFont (false));
    // -70 is also the starting loudness, so a strip not yet read shows -inf.
    const juce::String second = lr ? "R " + ChannelStrip::levelText (rightMeter.level) + " dB"
                                   : (loudness <= -70.0f ? juce::String ("-inf") : juce::String (loudness, 1)) + " LUFS";
    g.drawText (second, 2, b + 33, w - 4, 14, juce::Justification::centred, true);
}

void StripMeters::drawMeterBar (juce::Graphics& g, int x, float db, bool peakColours, bool dim) const
{
    const int my = area.getY(), mh = area.getHeight();
    const int top = meterY (db);
    const auto alpha = (juce::uint8) (dim ? 0x38 : 0xe6);
    if (mh > top - my)
    {
        // Segments are 3 px with a 1 px gap, counted down from the bar's top; the last one is cut
        // at the bottom edge.
        for (int s = top; s < my + mh; s += 4)
        {
            // The colour follows the segment's height, not the bar's level, so a loud bar runs
            // through the bands below its top. In dB, f stands for 60 * f - 60: the peak bands
            // change at -27, -12 and -3 dB, the loudness bands at -21 and -7.2.
            const float f = 1.0f - (float) (s - my) / (float) mh;
            juce::uint32 rgb;
            if (peakColours)
                rgb = f > 0.95f ? 0xcc3b2cu : f > 0.80f ? 0xd8c840u : f > 0.55f ? 0x4cb849u : 0x3a9038u;
            else
                rgb = f > 0.88f ? 0xcc3b2cu : f > 0.65f ? (SynthUI::ACCENT.getARGB() & 0xffffffu) : 0x4cb849u;
            g.setColour (juce::Colour (rgb).withAlpha (alpha));
            g.fillRect (x, s, barWidth, juce::jmin (3, my + mh - s));
        }
    }
    // Above the bar the well keeps the dark fill paint laid under it.
}
