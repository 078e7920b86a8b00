/*
 * Turns the two block peaks of the master output into falling bars, hold marks and a safety lamp.
 * tick() does the state work: it feeds both meters, compares the result with what was last shown
 * and asks for a repaint only on a difference. paint() then draws from those meters and from
 * safetyShown without changing either, so nothing new appears until a tick has seen it.
 */
#include "ui/mixer/MasterVuMeter.h"
#include "core/mixing/OutputSafety.h"
#include "ui/style/SynthUI.h"

MasterVuMeter::MasterVuMeter (LiveReadings r) : readings (r)
{
    meterL.motion = meterR.motion = motion();
    setInterceptsMouseClicks (false, false);
    getProperties().set ("peakL", (double) MeterBallistics::floorDb);
    getProperties().set ("peakR", (double) MeterBallistics::floorDb);
    getProperties().set ("safety", false);
    // Starting from the present count keeps the lamp dark for blocks bent before this meter
    // existed.
    safetySeen = OutputSafety::blocksBent.load (std::memory_order_relaxed);
}

MasterVuMeter::~MasterVuMeter() = default;

MeterBallistics::Motion MasterVuMeter::motion() noexcept
{
    MeterBallistics::Motion m;
    m.fallDb = -20.0f * std::log10 (0.87f);
    m.holdLength = 50;
    m.holdFallDb = -20.0f * std::log10 (0.96f);
    m.holdKeepsHighest = true;
    return m;
}

float MasterVuMeter::norm (float db) noexcept { return juce::jlimit (0.0f, 1.0f, (db + 60.0f) / 60.0f); }

bool MasterVuMeter::tick()
{
    meterL.tick (readings.masterPeakL.load (std::memory_order_relaxed));
    meterR.tick (readings.masterPeakR.load (std::memory_order_relaxed));
    const uint32_t acted = OutputSafety::blocksBent.load (std::memory_order_relaxed);
    if (acted != safetySeen)
    {
        safetySeen = acted;
        safetyTicks = safetyHoldTicks;
    }
    else if (safetyTicks > 0)
        --safetyTicks;
    // Comparing shares of the track rather than dB means that movement below -60 dB, where norm()
    // gives 0, causes no repaint. The array shown starts at -1, which norm() cannot return, so the
    // first tick always repaints.
    const float now[4] { norm (meterL.level), norm (meterL.hold), norm (meterR.level), norm (meterR.hold) };
    if (std::equal (std::begin (now), std::end (now), std::begin (shown)) && safetyLit() == safetyShown)
        return false;
    std::copy (std::begin (now), std::end (now), std::begin (shown));
    safetyShown = safetyLit();
    getProperties().set ("peakL", (double) meterL.level);
    getProperties().set ("peakR", (double) meterR.level);
    getProperties().set ("safety", safetyShown);
    repaint();
    return true;
}

void MasterVuMeter::paint (juce::Graphics& g)
{
    const int W = getWidth(), half = getHeight() / 2;
    g.setFont (SynthUI::captionFont());
    g.setColour (SynthUI::TEXT_LO);
    g.drawText ("L", 0, 0, 10, half, juce::Justification::centred);
    g.drawText ("R", 0, half + 2, 10, half, juce::Justification::centred);
    const int track = W - 14 - lampWidth - lampGap;
    drawBar (g, 1, track, half - 2, meterL.level, meterL.hold);
    drawBar (g, half + 2, track, half - 2, meterR.level, meterR.hold);

    // The safety lamp, beside both bars: dark until the output stage bends the output.
    const float lampX = (float) (12 + track + lampGap), lampH = (float) (2 * half - 1);
    if (track > 0 && lampH > 0.0f)
    {
        g.setColour (safetyShown ? juce::Colour (0xffff4433) : SynthUI::TRACK);
        g.fillRoundedRectangle (lampX, 1.0f, (float) lampWidth, lampH, 1.5f);
    }
}

void MasterVuMeter::drawBar (juce::Graphics& g, int y, int w, int h, float levelDb, float holdDb) const
{
    if (w <= 0 || h <= 0)
        return;
    g.setColour (SynthUI::TRACK);
    g.fillRoundedRectangle (12.0f, (float) y, (float) w, (float) h, 1.5f);
    const int fill = (int) (norm (levelDb) * (float) w);
    // On a 100 px track the colours change at 80 and 95. A level of -2 dB fills 96 px: 80 green,
    // 15 yellow and 1 red.
    const int g80 = (int) (0.8f * (float) w), r95 = (int) (0.95f * (float) w);
    if (fill > 0)
    {
        g.setColour (juce::Colour (0xff33cc77));
        g.fillRect (12, y, juce::jmin (fill, g80), h);
    }
    if (fill > g80)
    {
        g.setColour (juce::Colour (0xffddcc00));
        g.fillRect (12 + g80, y, juce::jmin (fill - g80, (int) (0.95f * (float) w - 0.8f * (float) w)), h);
    }
    if (fill > r95)
    {
        g.setColour (juce::Colour (0xffdd3322));
        g.fillRect (12 + r95, y, fill - r95, h);
    }
    // The 2 px mark straddles the end of the held share. A share under 2 px gets no mark, so a
    // silent meter shows none.
    const int x = (int) (norm (holdDb) * (float) w) + 11;
    if (x >= 13)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xbf));
        g.fillRect (x, y, 2, h);
    }
}
