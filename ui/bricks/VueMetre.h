#pragma once
#include "core/events/PollTicker.h"
#include <juce_gui_basics/juce_gui_basics.h>

class LUFSMeter;

namespace Sortie
{
/** The output section's level meter: left and right bars on a dB scale with held peaks, and the
    read-outs PEAK dB, NOW dB and LUFS. Polls its LUFSMeter every 33 ms, only while showing; a
    click resets the held peaks and the peak read-out. The meter must outlive the view.
    Thread: message. */
class VueMetre : public juce::Component, public juce::SettableTooltipClient, private PollTicker::Client
{
public:
    explicit VueMetre (LUFSMeter& watched);
    ~VueMetre() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    /** One tick: nothing while hidden; otherwise takes both peaks, moves the bars, holds and
        loudness, and repaints. */
    void pas();

    /** The y of `dB` on a meter `h` px tall (+6 dB and above at 6, -60 dB and below at h - 16). */
    static float yDe (float dB, int h) noexcept;
    /** The scale marks drawn on a meter `h` px tall, in drawing order (0, -12, -24, -48, +6, -6 dB,
        each skipped within 11 px of one already drawn); returns how many of `out` are used. */
    static int marques (int h, int (&out)[6]) noexcept;
    /** A linear amplitude in dB, floored at -70. */
    static float toDb (float amplitude) noexcept;
    /** "-∞" below 0.0001, else the level in dB with one decimal. */
    static juce::String peakText (float amplitude);

    LUFSMeter* meter;
    float level[2] { 0.0f, 0.0f };
    float hold[2] { 0.0f, 0.0f };
    float peakMax = 0.0f;
    float displayLufs = -70.0f;
    int holdTicks[2] { 0, 0 };

private:
    /** One step in the poll ticker; true when the meter moved. */
    bool frameTick() override;
};
} // namespace Sortie
