#pragma once
#include "effects/cloudseed/AllpassDiffuser.h"
#include "effects/cloudseed/Shelf.h"
#include "effects/cloudseed/OnePole.h"
#include "effects/cloudseed/SmoothDelay.h"

namespace Cloudseed
{
/** One feedback line of the late reverb: modulated delay, diffuser, low and high shelf and
    low-pass, fed back through a queue, so the loop also holds one block of extra delay.
    Thread: constructed on the message thread; everything else on the audio thread. */
struct DelayLine
{
    static constexpr int queueSize = 8192;
    static constexpr int maxBlock = 4096;

    DelayLine (int sampleRate, PhaseSource& phases, RingPool& pool) noexcept;

    void SetSampleRate (int rate) noexcept;
    void SetDiffuserSeed (int seed, float seedMix) noexcept;
    /** One block of the early signal into each of `count` lines (their shelves run four lines
        at a time); each line's output tap is left in its `output`. */
    static void ProcessLines (DelayLine* lines, int count, const float* early, int n) noexcept;
    void ClearBuffers() noexcept;

    SmoothDelay delay;
    AllpassDiffuser diffuser;
    Shelf lowShelf, highShelf;
    Lp1 lowPass;
    float* feedbackQueue;   ///< queueSize floats of the reverb's zeroed block
    int queueRead = 0, queueWrite = 0, queueCount = 0;
    float feedback = 0.0f;
    bool diffuserEnabled = true, lowShelfEnabled = false, highShelfEnabled = true,
         cutoffEnabled = false, lateStageTap = false;

    float* output;   ///< maxBlock floats: the line's output tap of the last block
private:
    /** Process up to the shelves, and from the shelves on. */
    void ProcessFront (const float* early, int n) noexcept;
    void ProcessBack (int n) noexcept;

    float* work;
};
} // namespace Cloudseed
