/*
 * Runs a set of feedback delay lines over one block, all fed by the same early signal. Each line
 * adds its queued feedback to that signal, then passes it through the delay, the optional
 * diffuser, the shelves and the low-pass, and queues the result for later blocks. The work is
 * split into a front and a back part so that the shelves between them can run four lines at a
 * time. The queue, the filters and the delays hold the state between blocks.
 */
#include "effects/cloudseed/DelayLine.h"
#include <algorithm>
#include <cstring>

namespace Cloudseed
{
DelayLine::DelayLine (int sampleRate, PhaseSource& phases, RingPool& pool) noexcept
    : delay (phases.next(), pool), diffuser (sampleRate, phases, pool),
      lowShelf (Shelf::LowShelf, sampleRate), highShelf (Shelf::HighShelf, sampleRate)
{
    feedbackQueue = pool.take (queueSize);
    output = pool.take (maxBlock);
    work = pool.take (maxBlock);
    lowPass.sampleRate = sampleRate;
    lowPass.setCutoff (1000.0f);
}

void DelayLine::SetSampleRate (int rate) noexcept
{
    diffuser.SetSampleRate (rate);
    lowShelf.SetSampleRate (rate);
    highShelf.SetSampleRate (rate);
    lowPass.sampleRate = rate;
    // The same cutoff is set again so that the low-pass is designed for the new rate.
    lowPass.setCutoff (lowPass.cutoffHz);
}

void DelayLine::SetDiffuserSeed (int seed, float seedMix) noexcept
{
    diffuser.SetSeed ((int64_t) seed, seedMix);
}

// Every line's front part must finish before the shelves, and the shelves before its back part, as
// all three work in place on the line's work block. A block may hold at most maxBlock samples, the
// size taken for work and output.
void DelayLine::ProcessLines (DelayLine* lines, int count, const float* early, int n) noexcept
{
    for (int j = 0; j < count; ++j)
        lines[j].ProcessFront (early, n);
    // The lines are independent of each other: each shelf runs on its own line's block, four
    // lines at a time. A group of fewer than four fills its spare lanes with copies of its first
    // line's shelf on that line's block: they write the very samples that line writes.
    for (int j = 0; j < count; j += 4)
    {
        DelayLine* four = lines + j;
        const int used = std::min (4, count - j);
        // Handles one kind of shelf for the group: all lines enabled run together, a mixed group
        // runs its enabled lines singly, and a group with none is left alone.
        const auto shelves = [&] (bool DelayLine::*enabled, Shelf DelayLine::*shelf) {
            bool all = true, none = true;
            for (int k = 0; k < used; ++k)
            {
                all = all && four[k].*enabled;
                none = none && ! (four[k].*enabled);
            }
            if (all)
            {
                // The spare is a copy taken before processing, so the extra lanes start from the
                // first line's state without advancing the real filter twice.
                Shelf spare = four[0].*shelf;
                Shelf* filters[4];
                float* blocks[4];
                for (int k = 0; k < 4; ++k)
                {
                    filters[k] = k < used ? &(four[k].*shelf) : &spare;
                    blocks[k] = k < used ? four[k].work : four[0].work;
                }
                Shelf::ProcessFour (filters, blocks, n);
            }
            else if (! none)
                for (int k = 0; k < used; ++k)
                    if (four[k].*enabled)
                        (four[k].*shelf).processBlock (four[k].work, n);
        };
        // Each line's low shelf comes before its high shelf, as the second works on the first
        // one's output.
        shelves (&DelayLine::lowShelfEnabled, &DelayLine::lowShelf);
        shelves (&DelayLine::highShelfEnabled, &DelayLine::highShelf);
    }
    for (int k = 0; k < count; ++k)
        lines[k].ProcessBack (n);
}

void DelayLine::ProcessFront (const float* early, int n) noexcept
{
    // 1. Feedback from the queue (silence for what it lacks) plus the early signal.
    const int taken = std::min (n, queueCount);
    for (int i = 0; i < taken;)
    {
        // A run stops at the end of the ring, so the inner loop needs no wrap test.
        const int run = std::min (taken - i, queueSize - queueRead);
        const float* q = feedbackQueue + queueRead;
        for (int k = 0; k < run; ++k)
            work[i + k] = q[k] * feedback + early[i + k];
        queueRead += run;
        if (queueRead == queueSize) queueRead = 0;
        i += run;
    }
    queueCount -= taken;
    for (int i = taken; i < n; ++i)
        work[i] = 0.0f * feedback + early[i];
    delay.Process (work, work, n);
    // The early tap is copied here, before the diffuser, shelves and low-pass change work in
    // place.
    if (! lateStageTap)
        std::memcpy (output, work, sizeof (float) * (size_t) n);
    if (diffuserEnabled)
        diffuser.Process (work, work, n);
}

void DelayLine::ProcessBack (int n) noexcept
{
    if (cutoffEnabled)
        lowPass.process (work, n);
    // Into the queue; when it is full the oldest samples make room.
    const int dropped = std::max (0, queueCount + n - queueSize);
    queueRead = (queueRead + dropped) % queueSize;
    queueCount += n - dropped;
    for (int i = 0; i < n;)
    {
        const int run = std::min (n - i, queueSize - queueWrite);
        std::memcpy (feedbackQueue + queueWrite, work + i, sizeof (float) * (size_t) run);
        queueWrite += run;
        if (queueWrite == queueSize) queueWrite = 0;
        i += run;
    }
    // The late tap hands out the same samples that were just queued as feedback, with all filters
    // applied.
    if (lateStageTap)
        std::memcpy (output, work, sizeof (float) * (size_t) n);
}

void DelayLine::ClearBuffers() noexcept
{
    delay.ClearBuffers();
    diffuser.ClearBuffers();
    lowShelf.clearState();
    highShelf.clearState();
    lowPass.clear();
    std::memset (feedbackQueue, 0, sizeof (float) * (size_t) queueSize);
    // An empty queue makes the next block start from the early signal alone, so no old feedback
    // returns.
    queueRead = queueWrite = queueCount = 0;
}
} // namespace Cloudseed
