#pragma once
#include "effects/FxDcBlocker.h"
#include "effects/FxLevelMatch.h"
#include "effects/beatslots/qel/StoredParametersEffect.h"
#include <memory>
#include <vector>

namespace qel
{
/** Tempo-synced slow-down (parameters 176..181): records the input into a loop of 1/4 to 4 bars
    and plays the last complete loop at a half, two thirds or a quarter of the speed, switching to
    the newest recording with a crossfade each time the play head wraps (before the first loop is
    whole, the input plays through unslowed); a 300 Hz split can keep
    the slow-down to the lows or the highs. A level follower holds the slowed loop to the
    loudness its recording had (an octave down it weighs less), measured piece by piece as it was
    recorded, so the loop keeps it after the input stops too.

    The four buffers (24 s each) are sized by setSampleRate on the message thread, as one block of
    zeroed pages that the system hands out untouched (building costs no 17 MB of writes); the audio path
    never reallocates (a different rate seen while processing only recomputes the loop, held to
    the capacity) and exchanges the record and play buffers at a loop switch instead of copying.
    Thread: construction and setSampleRate on the message thread; the rest on one thread at a time. */
class EffectSynthHalfTime final : public StoredParametersEffect<176, 6>
{
public:

    EffectSynthHalfTime();

    void getParameterDisplay (int number, char* text) override;
    void setSampleRate (float rate) override;
    void SetParameterEx (int number, float value) override;
    void processReplacing (float** in, float** out, int n, double bpm, double position, float, float rate) override;

    int loopLength() const noexcept { return length; }
    int capacity() const noexcept { return capacitySamples; }

private:
    enum { Speed, Loop, Smooth, Split, Mix, Level };
    void UpdateLoopLength (double bpm) noexcept;
    void setRateWithoutResize (float rate) noexcept;

    float sampleRate = 0.0f;
    double tempo = 120.0;
    std::unique_ptr<ZeroedFloats> memory;   // the four buffers in one block
    float *recL = nullptr, *recR = nullptr, *playL = nullptr, *playR = nullptr;
    int capacitySamples = 0, length = 1, recPos = 0;
    double playPos = 0.0;
    bool looped = false;   ///< a whole loop has been recorded and plays
    float playRate = 0.5f;
    float splitCoef = 0.0f, lowL = 0.0f, lowR = 0.0f;
    float savedL = 0.0f, savedR = 0.0f;
    int fadeLength = 1, fadeCount = 0, passCount = 0;
    MixPair mixTarget, mix;
    float levelTarget = 1.0f, levelCurrent = 1.0f;
    ControlTick control;
    FxDcBlocker offsetL, offsetR;   ///< the offset a slowed loop carries, taken out of the wet side
    FxDcBlocker passOffsetL, passOffsetR;   ///< the same for the input while it plays through
    FxDcBlocker outOffsetL, outOffsetR;   ///< what the switches' fades and the moving gains leave, taken out of the sum
    FxLevelMatch loopLevel;   ///< keeps the slowed loop as loud as the input it came from (an octave down it weighs less)
    float loopGain = 1.0f;
    float inputLevel = 0.0f, presence = 0.0f;   ///< the input's decaying peak, and 1 while it sounds, 0 while it rests
    float levelRelease = 0.0f, presenceCoef = 0.0f;
    // The loudness of what each buffer recorded, piece by piece: the slowed loop is held to the
    // loudness its own recording had, so it keeps it after the input stops as well.
    static constexpr int kPiece = 512;
    std::vector<float> recPower, playPower;   ///< K-weighted mean square of each piece, sized with the buffers
    LUFSMeter::Biquad recShelf, recHighPass;
    float pieceSum = 0.0f;
    int pieceCount = 0;
};
} // namespace qel
