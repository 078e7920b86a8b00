#pragma once
#include <atomic>

/** Searches a sample's first channel for loop points that join seamlessly, and measures how well
    a loop joins. Pure functions over the frames, the loop end, the rate and the number of cycles;
    each search keeps running only while `searching` is set and ends early when it is cleared.
    Shared by the loop finder window and the command-line renderer. A search given a `progress`
    counter stores how far it is, 0..100, as it goes. Thread: any (the window runs
    the searches on a worker, `loopQuality` on the message thread). Allocates nothing. */
namespace LoopSearch
{
/** The outcome of a search. `stopped` is true when `searching` was cleared before the search
    finished: start and end are then not a result and must not be applied. `period` is the
    detected period of a cycle-locked search, 0 for a free search. */
struct Result
{
    int start = 0;
    int end = 0;
    int period = 0;
    bool stopped = false;
};

/** Score of the candidate start `c` against the `w` frames from `refStart`, whose following frame
    (refStart + w) is the seam: 0.7 x normalised correlation + 0.3 x boundary match; -1 when the
    candidate window or the seam frame lies past the last frame. */
float score (const float* x, int numFrames, int c, int refStart, int w) noexcept;

/** The nearest rising zero crossing (x[p-1] < 0 <= x[p]) within `radius` of `s`, left first at equal
    distance, never `s` itself; `s` when there is none. */
int snapToRisingCrossing (const float* x, int numFrames, int s, int radius) noexcept;

/** The period, in frames, of the tone in the window that ends at `loopEnd` (at most 8192 frames
    long), by normalised autocorrelation over lags of 0.5 ms to 50 ms; 0 when there is none or
    when `searching` was cleared meanwhile (checked between lags). */
int detectPeriod (const float* x, int numFrames, double rate, int loopEnd, const std::atomic<bool>& searching,
                  std::atomic<int>* progress = nullptr) noexcept;

/** Keeps the loop end (limited to the last frame, moved to a nearby rising crossing) and finds the
    best start before it over four comparison windows, coarse then refined. */
Result findFreeLoop (const float* x, int numFrames, int loopEnd, const std::atomic<bool>& searching,
                     std::atomic<int>* progress = nullptr) noexcept;

/** A loop of exactly `cycles` periods of length `period` that ends near `loopEnd` and at the last
    frame at most (a start that would carry the end past it moves back by whole periods). */
Result findCycleLoop (const float* x, int numFrames, int loopEnd, int period, int cycles,
                      const std::atomic<bool>& searching, std::atomic<int>* progress = nullptr) noexcept;

/** The end of the last stretch of the sample whose level is within 30 dB of its peak (blocks of
    2048 frames), at most the last frame; 0 for silence. A fresh import's loop end sits at the
    last frame, often in a decayed tail: the search starts here instead. */
int soundingEnd (const float* x, int numFrames) noexcept;

/** `end` moved back before a fade that closes the recording: over blocks of 2048 frames up to
    `end`, the fade is the run of last blocks each more than 6 dB below the median level of the
    four blocks before it; the result is the start of the second block before that run (the
    block just before it holds the fade's first, shallower frames), `end` when there is no fade. A sound that decays
    evenly (less than 6 dB over about two and a half blocks) has no fade. */
int beforeFade (const float* x, int numFrames, int end) noexcept;

/** AUTO FIND: the cycle-locked search when `cycles` > 0 and a period above 3 frames is found, else
    the free search. A loop end at or past the last frame (a fresh import's) is moved to
    `soundingEnd`, then before the fade that ends the recording (`beforeFade`), first. A rate not
    above 0 counts as 44100. */
Result search (const float* x, int numFrames, double rate, int loopEnd, int cycles,
               const std::atomic<bool>& searching, std::atomic<int>* progress = nullptr) noexcept;

/** How well the loop joins, 0..1: 0.7 x correlation (negative counts as 0) of up to 512 frames
    around the loop start with the frames one loop length later, around the loop end, so what plays
    across the jump is compared with what the recording held there (a loop of whole periods scores
    1 for any period) + 0.3 x match of the two boundary frames. An end past the last frame is read
    at the last frame; 0 for fewer than 1024 frames. */
float loopQuality (const float* x, int numFrames, int loopStart, int loopEnd) noexcept;

/** A found loop scoring below this joins audibly (a click at every pass): AUTO FIND does not
    apply it. */
constexpr float minQuality = 0.6f;
}
