/*
 * Turns the peaks and loudness read from a meter into falling bars, held marks and figures. The
 * ticker calls frameTick, which has pas advance the state and ask for a repaint; paint then only
 * reads that state. Levels, holds and the maximum stay linear amplitudes and become decibels only
 * when drawn, through toDb, yDe and peakText.
 */
#include "ui/bricks/VueMetre.h"
#include "ui/kit/Showing.h"
#include "core/metering/LUFSMeter.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"
#include <algorithm>
#include <cmath>
#include <iterator>

namespace Sortie
{
namespace
{
const juce::Colour red (0xffe74c3c);
const juce::String minusInfinity (juce::CharPointer_UTF8 ("-\xe2\x88\x9e"));
} // namespace

VueMetre::VueMetre (LUFSMeter& watched) : meter (&watched) { PollTicker::join (*this, 33); }

// Matches the join in the constructor; without it the ticker would keep a client that no longer
// exists.
VueMetre::~VueMetre() { PollTicker::leave (*this); }

bool VueMetre::frameTick()
{
    // holdTicks is left out of the comparison because a countdown alone changes nothing on screen.
    const float before[6] = { level[0], level[1], hold[0], hold[1], peakMax, displayLufs };
    pas();
    const float after[6] = { level[0], level[1], hold[0], hold[1], peakMax, displayLufs };
    return ! std::equal (std::begin (before), std::end (before), std::begin (after));
}

void VueMetre::mouseDown (const juce::MouseEvent&)
{
    // With the hold at zero, the next tick's peak is at least as high and starts a new hold. The
    // bars and the loudness are left alone.
    hold[0] = hold[1] = 0.0f;
    peakMax = 0.0f;
    repaint();
}

float VueMetre::yDe (float dB, int h) noexcept
{
    if (dB < -60.0f)
        return (float) (h - 16);
    // The 66 dB from -60 to +6 spread over h - 22 pixels. At h = 88 that is 1 px per dB: +6 falls
    // at 6, 0 at 12 and -60 at 72.
    return (float) (h - 16) - (float) (h - 22) * (std::min (dB, 6.0f) + 60.0f) / 66.0f;
}

int VueMetre::marques (int h, int (&out)[6]) noexcept
{
    int n = 0;
    // The list order is the priority, since a mark gives way to those already kept. At h = 88 the
    // first four stand at 12, 24, 36 and 60; +6 at 6 and -6 at 18 are each only 6 px from the 0
    // mark and are skipped.
    for (const int d : { 0, -12, -24, -48, 6, -6 })
    {
        const float y = yDe ((float) d, h);
        bool libre = true;
        for (int k = 0; k < n; ++k)
            libre = libre && std::abs (y - yDe ((float) out[k], h)) >= 11.0f;
        if (libre)
            out[n++] = d;
    }
    return n;
}

// Zero and negative amplitudes never reach the logarithm. The -70 floor lies below the scale's
// -60, so silence draws no bar.
float VueMetre::toDb (float a) noexcept { return a <= 0.0f ? -70.0f : std::max (-70.0f, 20.0f * std::log10 (a)); }

// The cut at 0.0001 is -80 dB, so the text goes 10 dB lower than toDb does.
juce::String VueMetre::peakText (float a) { return a < 0.0001f ? minusInfinity : juce::String (20.0f * std::log10 (a), 1); }

void VueMetre::pas()
{
    if (! Showing::now (*this) || meter == nullptr)
        return;
    const float p[2] = { meter->takePeakL(), meter->takePeakR() };
    for (int c = 0; c < 2; ++c)
    {
        // A rise shows at once, while a fall loses 14% per tick, about 1.3 dB, or roughly 40 dB
        // per second at 33 ms a tick.
        level[c] = std::max (level[c] * 0.86f, p[c]);
        if (p[c] >= hold[c])
        {
            hold[c] = p[c];
            // 45 ticks last about 1.5 s. An equal or higher peak restarts the count; once it has
            // run out, the mark loses 10% per tick.
            holdTicks[c] = 45;
        }
        else if (holdTicks[c]-- <= 0)
            hold[c] *= 0.9f;
    }
    peakMax = std::max ({ peakMax, p[0], p[1] });
    const float lufs = meter->getLufs();
    // From the floor the first reading is taken as it is, so the figure does not crawl up from
    // -70. After that each tick closes a quarter of the gap: from -20 towards -12 it shows -18,
    // then -16.5.
    if (displayLufs > -69.0f)
        displayLufs += (lufs - displayLufs) * 0.25f;
    else
        displayLufs = lufs;
    repaint();
}

void VueMetre::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const float sol = (float) (h - 16);

    g.setFont (PhysiqueUI::mono (9.5f));
    int drawn[6];
    const int n = marques (h, drawn);
    for (int k = 0; k < n; ++k)
    {
        const int d = drawn[k];
        const float y = yDe ((float) d, h);
        g.setColour (SynthUI::TEXT_LO);
        g.drawText (d > 0 ? "+" + juce::String (d) : juce::String (d), 0, (int) y - 6, 22, 12,
                    juce::Justification::centredRight, false);
        g.setColour (d == 0 ? SynthUI::BORDER : SynthUI::BORDER.withAlpha ((juce::uint8) 128));
        g.fillRect (23.0f, y, 42.0f, 1.0f);
    }

    const float y0 = yDe (0.0f, h);
    for (int c = 0; c < 2; ++c)
    {
        const float x = c == 0 ? 26.0f : 46.0f;
        g.setColour (SynthUI::INSET);
        g.fillRoundedRectangle (x, 6.0f, 16.0f, (float) (h - 22), 3.0f);
        const float yl = yDe (toDb (level[c]), h);
        if (yl < sol)
        {
            // The accent part stops at the 0 dB line, and whatever rises above it is painted red
            // separately.
            const float haut = std::max (yl, y0);
            g.setColour (SynthUI::ACCENT);
            g.fillRect (x + 2.0f, haut, 12.0f, (float) (h - 18) - haut);
            if (yl < y0)
            {
                g.setColour (red);
                g.fillRect (x + 2.0f, yl, 12.0f, y0 - yl);
            }
        }
        const float yh = yDe (toDb (hold[c]), h);
        if (yh < (float) (h - 19))
        {
            g.setColour (hold[c] > 1.0f ? red : SynthUI::TEXT_HI);
            g.fillRect (x + 2.0f, yh - 1.0f, 12.0f, 2.0f);
        }
        g.setFont (PhysiqueUI::police (9.5f, true));
        g.setColour (SynthUI::TEXT_LO);
        g.drawText (c == 0 ? "L" : "R", (int) x, h - 14, 16, 12, juce::Justification::centred, false);
    }

    // Three read-outs of 35 px must fit above the hint line. At h = 120 the step is 33, with tops
    // at 2, 35 and 68, so the last ends at 103, before the hint at 106. From h = 149 up the step
    // stays at 48 and the first top at 10.
    const int half = (h - 53) / 2;
    const int step = std::min (half, 48), first = half < 48 ? 2 : 10;
    const int cw = w - 78;
    auto lecture = [&] (int top, const char* legende, const juce::String& valeur, juce::Colour couleur) {
        g.setFont (PhysiqueUI::police (9.5f, true));
        g.setColour (SynthUI::TEXT_LO);
        g.drawText (legende, 78, top, cw, 12, juce::Justification::centredLeft, false);
        g.setFont (PhysiqueUI::mono (17.0f));
        g.setColour (couleur);
        g.drawText (valeur, 78, top + 13, cw, 22, juce::Justification::centredLeft, false);
    };
    lecture (first, "PEAK dB", peakText (peakMax), peakMax > 1.0f ? red : SynthUI::TEXT_HI);
    lecture (first + step, "NOW dB", peakText (std::max (level[0], level[1])), SynthUI::TEXT_MID);
    lecture (first + 2 * step, "LUFS", displayLufs <= -69.0f ? minusInfinity : juce::String (displayLufs, 1), SynthUI::TEXT_MID);

    g.setFont (PhysiqueUI::police (9.5f, false));
    g.setColour (SynthUI::TEXT_LO);
    g.drawText ("click: reset peak", 78, h - 14, cw, 12, juce::Justification::centredLeft, false);
}
} // namespace Sortie
