#pragma once
#include "effects/cloudseed/Parameters.h"
#include "effects/cloudseed/RandomBuffer.h"
#include "effects/cloudseed/ReverbChannel.h"
#include <memory>

namespace Cloudseed
{
/** A complete stereo Cloud Seed reverb: two channels driven by one set of 45 normalised
    parameters. Every ring of both channels lives in this one object (about 68 MB), which is
    allocated zeroed by `create`, so building it touches no pages of the rings and running it
    never allocates. Thread: create and destruction on the message thread; Process and
    SetParameter on the audio thread once published (the message thread may call SetParameter
    before publication). */
class ReverbController
{
public:
    struct Deleter { void operator() (ReverbController*) const noexcept; };
    using Ptr = std::unique_ptr<ReverbController, Deleter>;

    /** A reverb for the rate (truncated to whole Hz) with every normalised value 0 and nothing
        applied yet; null when the memory is not available. Thread: message. */
    static Ptr create (int sampleRate);
    /** The same with its modulation phases drawn from `phases`. Thread: message. */
    static Ptr create (int sampleRate, PhaseSource phases);

    /** Stores the value, scales it and applies it to both channels; an index outside 0..44
        sets nothing. */
    void SetParameter (int index, double normalised) noexcept;
    double GetParameter (int index) const noexcept { return index >= 0 && index < Count ? parameters[index] : 0.0; }

    /** In chunks of at most 4096; the four buffers may be the same. */
    void Process (const float* inLeft, const float* inRight, float* outLeft, float* outRight, int n) noexcept;
    void ClearBuffers() noexcept;

    int GetSampleRate() const noexcept { return samplerate; }
    const ReverbChannel& GetChannel (int side) const noexcept { return side == 0 ? channelL : channelR; }

private:
    ReverbController (int sampleRate, PhaseSource& phases) noexcept;
    ~ReverbController() = default;

    int samplerate;
    RingPool pool;
    ReverbChannel channelL, channelR;
    double parameters[Count] {};
    float leftIn[ReverbChannel::maxBlock];
    float rightIn[ReverbChannel::maxBlock];
    float rings[2 * ReverbChannel::ringFloats];   // zeroed by the allocation; handed out by `pool`
};
} // namespace Cloudseed
