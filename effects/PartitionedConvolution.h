#pragma once
#include "core/dsp/RealFft.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <cstdint>
#include <memory>
#include <vector>

/** Convolution of one or two channels with a fixed response, in partitions whose size grows along
    the response: the head in blocks of `block` samples, then segments four times longer each,
    every segment starting late enough that its block is complete before its first output is due.
    A short response costs one small transform pair per block; a long one a handful of partitions
    per segment (overlap-save, frequency-domain delay lines). Any block length works, since input
    and output are buffered internally. Silence costs little: an input block of zeros is not
    transformed, its partitions' products are not summed, and a segment whose inputs are all
    silent is not transformed back; the output is the same to the bit as with every product taken.
    With `Head::delayed` the output comes `block` samples late (its first `block` samples are
    silence). With `Head::direct` the first `block` taps of the response are summed directly in
    the time domain and the partitions take the rest, so nothing is late (`latency()` is 0); the
    cost is `block` multiply-adds per sample and channel, so that layout suits small blocks.
    Thread: construction and destruction off the audio thread (they allocate and plan); reset and
    process on the audio thread, which allocate, lock and wait on nothing. */
class PartitionedConvolution
{
public:
    /** The block of the reverb's layout, and its latency. */
    static constexpr int defaultBlock = 512;

    enum class Head { delayed, direct };

    /** The longest run of equal partitions a segment keeps before they grow (the default). */
    static constexpr int defaultRun = 8;

    /** Cuts `response` (1 or 2 channels; channel c of the input plays response channel
        min (c, channels - 1)) into partitions and transforms them, for up to `channels` inputs.
        `block` is a power of two, 16 .. 4096 (std::invalid_argument otherwise). A segment keeps
        its size for the rest of the response once that rest fits in `longestRun` (at least 1) of
        its partitions: a partition more costs one product per bin and block, a segment more a
        transform pair per block of its size and its plans. The same response in another layout
        gives the same output up to the rounding of the transforms. */
    explicit PartitionedConvolution (const juce::AudioBuffer<float>& response, int channels = 2,
                                     int block = defaultBlock, Head head = Head::delayed, int longestRun = defaultRun);
    ~PartitionedConvolution();

    /** Silence: clears every line, keeps the response. */
    void reset() noexcept;

    /** Convolves `n` samples of `numChannels` (at most the constructor's `channels`) channels in
        place. The channel count should not change between calls without a reset. */
    void process (float* const* data, int numChannels, int n) noexcept;

    /** One input through both response channels: `left` holds the input and, on return, the input
        convolved with response channel 0; `right` gets it convolved with channel 1. The input is
        transformed once per partition for both outputs. Needs `channels` 2 at construction; do
        not mix with process() between resets. */
    void processSpread (float* left, float* right, int n) noexcept;

    int responseLength() const noexcept { return length; }
    /** Samples the output trails the input: the block, or 0 with a direct head. */
    int latency() const noexcept { return headTaps > 0 ? 0 : block; }
    /** The partition plan, as (size, first sample) per segment; for tests and benchmarks. */
    struct SegmentShape { int size, start, partitions; };
    std::vector<SegmentShape> shape() const;

private:
    struct Segment;
    /** inputs 1 and outputs 2 spreads the one input over both responses; otherwise they are equal. */
    void run (float* const* data, int inputs, int outputs, int n) noexcept;
    void runSegment (Segment& s, int inputs, int outputs) noexcept;
    void addHead (int input, int output, float* x, int n) noexcept;

    int length = 0;
    int maxChannels = 2;
    int block = defaultBlock;
    int headTaps = 0;                                  ///< taps summed directly (0 or block)
    std::vector<std::vector<float>> headReversed;      ///< per response channel, the head taps last first
    std::vector<float> headLine;                       ///< the input the head reads, unwrapped
    std::vector<std::unique_ptr<Segment>> segments;
    std::vector<std::vector<float>> inputRing, outputRing;
    std::uint64_t inputMask = 0, outputMask = 0;
    std::uint64_t clock = 0;   ///< samples taken since the last reset
    /** Per input channel, 1 + the clock of its last sample that was not zero (0: none since the
        reset). A transform whose input window ends before it is skipped: the spectrum of zeros is
        zeros, and adding their products leaves every sum as it was. */
    std::vector<std::uint64_t> heard;
};
