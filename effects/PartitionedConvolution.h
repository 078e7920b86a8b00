#pragma once
#include "core/dsp/RealFft.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <cstdint>
#include <memory>
#include <vector>

/** Convolution of one or two channels with a fixed response, `latency` samples late, in
    partitions whose size grows along the response: the head in blocks of `latency` samples, then
    segments four times longer each, every segment starting late enough that its block is complete
    before its first output is due. A short response costs one small transform pair per block; a
    long one a handful of partitions per segment (overlap-save, frequency-domain delay lines).
    The output's first `latency` samples are silence; any block length works, since input and
    output are buffered internally.
    Thread: construction and destruction off the audio thread (they allocate and plan); reset and
    process on the audio thread, which allocate, lock and wait on nothing. */
class PartitionedConvolution
{
public:
    static constexpr int latency = 512;

    /** Cuts `response` (1 or 2 channels; channel c of the input plays response channel
        min (c, channels - 1)) into partitions and transforms them, for up to `channels` inputs. */
    explicit PartitionedConvolution (const juce::AudioBuffer<float>& response, int channels = 2);
    ~PartitionedConvolution();

    /** Silence: clears every line, keeps the response. */
    void reset() noexcept;

    /** Convolves `n` samples of `numChannels` (at most the constructor's `channels`) channels in
        place. The channel count should not change between calls without a reset. */
    void process (float* const* data, int numChannels, int n) noexcept;

    int responseLength() const noexcept { return length; }
    /** The partition plan, as (size, first sample) per segment; for tests and benchmarks. */
    struct SegmentShape { int size, start, partitions; };
    std::vector<SegmentShape> shape() const;

private:
    struct Segment;
    void runSegment (Segment& s, int numChannels) noexcept;

    int length = 0;
    int maxChannels = 2;
    std::vector<std::unique_ptr<Segment>> segments;
    std::vector<std::vector<float>> inputRing, outputRing;
    std::uint64_t inputMask = 0, outputMask = 0;
    std::uint64_t clock = 0;   ///< samples taken since the last reset
};
