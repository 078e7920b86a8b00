#pragma once
#include <juce_audio_basics/juce_audio_basics.h>

/** The pieces of the mixing frame shared by every part of the mix: latency-compensation delay lines,
    the linear balance pan law, and the summing of a part into the output.
    Thread: audio, except LatencyLine::prepare (message, while audio is stopped). */
namespace MixFrame
{
/** Left and right factors of the linear balance law: the centre leaves both at full level,
    p = 1 silences the left channel and p = -1 the right one. */
struct PanFactors { float left = 1.0f, right = 1.0f; };
PanFactors balance (float pan) noexcept;

/** A two-channel ring of 16,384 samples that delays a part so it lines up with the longest chain. */
class LatencyLine
{
public:
    static constexpr int length = 16384;
    static constexpr int maxDelay = length - 1;

    /** Allocates (only when needed) and clears the ring. Thread: message. */
    void prepare();
    bool isPrepared() const noexcept { return ring.getNumSamples() == length; }

    /** Delays channels 0 and 1 of `buffer` (first n samples) by d = min(delay, 16,383) samples.
        Does nothing when delay <= 0 or the ring is not prepared. Thread: audio. */
    void process (juce::AudioBuffer<float>& buffer, int numSamples, int delay) noexcept;

    int getWritePosition() const noexcept { return writePos; }

private:
    juce::AudioBuffer<float> ring;
    int writePos = 0;
};

/** Adds `part` into `out` with gain g and the pan factors: out channel 0 gets part channel 0 x g x left,
    channel 1 gets part channel 1 x g x right, further channels x g. With `spreadMono`, an output
    channel beyond the part's last channel reads the part's last channel. A clear part is skipped;
    into a clear output the first addition is a copy. Thread: audio. */
void sumInto (juce::AudioBuffer<float>& out, const juce::AudioBuffer<float>& part, int numSamples,
              float gain, PanFactors pan, bool spreadMono) noexcept;

/** The MIDI a layer with this key and velocity zone plays: `in` itself for a full zone, else the
    filtered copy written into `out` (note-ons tested on key and velocity, note-offs on key only,
    everything else kept). Thread: audio (out keeps its storage). */
juce::MidiBuffer& applyZoneFilter (juce::MidiBuffer& in, juce::MidiBuffer& out,
                                   int keyLo, int keyHi, int velLo, int velHi) noexcept;
} // namespace MixFrame
