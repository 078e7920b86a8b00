#pragma once
#include <juce_audio_basics/juce_audio_basics.h>

/** The renderer acting as a host (--host-bpm): a transport playing from beat 0 at a fixed tempo.
    The render loop moves it to the first sample of each block before calling processBlock.
    Thread: the render loop only. */
class RenderPlayHead final : public juce::AudioPlayHead
{
public:
    RenderPlayHead (double bpmIn, double rateIn) noexcept : bpm (bpmIn), rate (rateIn) {}

    /** Places the transport at this sample of the render. */
    void moveTo (juce::int64 sample) noexcept { position = sample; }

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (bpm);
        info.setTimeSignature (TimeSignature { 4, 4 });
        info.setTimeInSamples (position);
        const double seconds = (double) position / rate;
        info.setTimeInSeconds (seconds);
        const double ppq = seconds * bpm / 60.0;
        info.setPpqPosition (ppq);
        info.setPpqPositionOfLastBarStart (std::floor (ppq / 4.0) * 4.0);
        return info;
    }

private:
    double bpm, rate;
    juce::int64 position = 0;
};
