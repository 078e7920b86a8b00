#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "core/events/PollTicker.h"
#include "instrument/LiveReadings.h"
#include "ui/kit/PollWhileShowing.h"
#include "core/metering/MeterBallistics.h"

/** The top bar's master level meter: two horizontal bars (left, right) over -60..0 dB with a
    falling peak-hold mark, green to -12 dB, yellow to -3 dB, red above. It reads the processor's
    last block peaks (`masterPeakL`, `masterPeakR`) every 33 ms while it is showing, writes nothing
    back, and repaints only when what it shows changes. A lamp at the right end lights for about
    a second whenever the output safety stage bent the output (`OutputSafety::blocksBent` moved). Its
    tree properties `peakL` and `peakR` are the shown levels in dB, `safety` whether the lamp is
    lit. Thread: message. */
class MasterVuMeter : public juce::Component, private PollTicker::Client
{
public:
    explicit MasterVuMeter (LiveReadings);
    ~MasterVuMeter() override;

    /** The bar's motion: falls to 0.87 of its level a tick, holds a peak 50 ticks, then falls
        4 % a tick. */
    static MeterBallistics::Motion motion() noexcept;
    /** A level in dB as a share of the track: -60 dB and below 0, 0 dB and above 1. */
    static float norm (float db) noexcept;
    /** Ticks the safety lamp stays lit after the stage last acted. */
    static constexpr int safetyHoldTicks = 30;
    /** The lamp's width and its gap from the bars, in pixels. */
    static constexpr int lampWidth = 4, lampGap = 2;

    /** One 33 ms tick: reads both peaks and moves the bars; true when it repainted. */
    bool tick();
    const MeterBallistics& left() const noexcept { return meterL; }
    const MeterBallistics& right() const noexcept { return meterR; }
    /** True while the safety lamp is lit. */
    bool safetyLit() const noexcept { return safetyTicks > 0; }

    void paint (juce::Graphics&) override;

private:
    bool frameTick() override { return tick(); }
    void drawBar (juce::Graphics&, int y, int w, int h, float levelDb, float holdDb) const;

    LiveReadings readings;
    MeterBallistics meterL, meterR;
    float shown[4] { -1.0f, -1.0f, -1.0f, -1.0f };
    uint32_t safetySeen = 0;
    int safetyTicks = 0;
    bool safetyShown = false;
    /** In the ticker while the meter shows; declared last, so it leaves before the rest goes. */
    PollWhileShowing showingPoll { *this, *this, PollTicker::liveMs };
};
