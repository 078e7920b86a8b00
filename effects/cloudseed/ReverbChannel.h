#pragma once
#include "effects/cloudseed/AllpassDiffuser.h"
#include "effects/cloudseed/DelayLine.h"
#include "effects/cloudseed/OnePole.h"
#include "effects/cloudseed/Parameters.h"
#include "effects/cloudseed/SmoothDelay.h"
#include "effects/cloudseed/TapDelay.h"

namespace Cloudseed
{
enum class ChannelLR { Left = 0, Right = 1 };

/** One side of the reverb: input filters, gate, pre-delay, taps, early diffuser and up to 12
    feedback lines, mixed with the dry and early signals. The two sides of a reverb differ only in
    the share of the second random sequence their seeds take, which decorrelates them.
    Thread: constructed on the message thread; Process, SetParameter and ClearBuffers on the audio
    thread (none allocates: the random values live in fixed arrays). */
class ReverbChannel
{
public:
    static constexpr int maxLineCount = 12;
    static constexpr int maxBlock = 4096;

    /** Rings per channel, in floats, that the pool must hold. */
    static constexpr std::size_t ringFloats = (std::size_t) (2 + maxLineCount) * SmoothDelay::bufferSize
        + (std::size_t) (1 + maxLineCount) * AllpassDiffuser::maxStageCount * ModulatedAllpass::bufferSize
        + (std::size_t) maxLineCount * (DelayLine::queueSize + 2 * DelayLine::maxBlock) + 4 * (std::size_t) maxBlock;

    ReverbChannel (int sampleRate, ChannelLR side, PhaseSource& phases, RingPool& pool) noexcept;

    /** n at most 4096; `in` and `out` may be the same buffer. */
    void Process (const float* in, float* out, int n) noexcept;
    /** Stores the scaled value at its index, then applies it. */
    void SetParameter (int index, double scaled) noexcept;
    void UpdateLines() noexcept;
    void UpdatePostDiffusion() noexcept;
    void ClearBuffers() noexcept;

    /** The scaled value last applied at an index (0 outside 0..44). */
    double GetScaledParameter (int index) const noexcept
    {
        return index >= 0 && index < Count ? parameters[index] : 0.0;
    }
    float GetSeedMix() const noexcept { return seedMix; }
    int GetLineCount() const noexcept { return lineCount; }
    const DelayLine& GetLine (int i) const noexcept { return lines[i]; }
    const AllpassDiffuser& GetEarlyDiffuser() const noexcept { return diffuser; }
    const TapDelay& GetTaps() const noexcept { return multitap; }
    /** The 36 values the lines were last set from. */
    const float* GetLineRandom() const noexcept { return lineRandom; }

private:
    double parameters[Count] {};
    int samplerate;
    SmoothDelay preDelay;
    TapDelay multitap;
    AllpassDiffuser diffuser;
    DelayLine lines[maxLineCount];
    Hp1 highPass;
    Lp1 lowPass;
    int delayLineSeed = 0, postDiffusionSeed = 0;
    int lineCount = 8;
    bool highPassEnabled = false, lowPassEnabled = false, multitapEnabled = false, diffuserEnabled = true;
    float inputMix = 0.0f;
    float dryOut = 0.0f, earlyOut = 1.0f, lineOut = 1.0f;
    float seedMix = 0.0f;
    ChannelLR channelLr;

    float lineRandom[maxLineCount * 3] {};
    float* tempBuffer;       // maxBlock floats each, from the pool
    float* earlyOutBuffer;
    float* lineOutBuffer;
    float* inputCopy;

    int ms2Samples (double ms) const noexcept { return (int) (ms / 1000.0 * samplerate); }
};
} // namespace Cloudseed
