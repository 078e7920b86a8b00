#pragma once
#include "engines/sampler/PlaybackBuffer.h"

/** How the sampler voice reads a zone's prepared buffer: four frames around each position
    (FourPointKernel), the position wrapping into the loop. Around the loop's join a looped zone
    reads across it: the frames after the loop's end are those from its start, and once the
    position has wrapped, the frame before the loop's start is the loop's last. Before the first
    frame and after the last there is silence; nothing outside the buffer is read. Runs of
    positions whose four frames all lie inside are read eight at a time (SamplerKernels).
    Thread: audio (no allocation). */
namespace ZoneRead
{
/** Where a zone is read and how it loops. */
struct Span
{
    bool canLoop = false;    ///< the position wraps into the loop
    int loopStart = 0;
    int loopEnd = 0;         ///< L: the first frame after the loop (the position wraps on reaching it)
    int end = 0;             ///< E: without the loop, the zone ends once the position reaches it
};

/** The zone's frames into x for up to count frames from pos moving by step. The position wraps
    into the loop once it reaches L (when canLoop; `looped` is then set), and otherwise ends the
    zone once it reaches E: the frame that reached it is the last one written, `ended` is set
    and the frames written are returned. */
int run (const PlaybackBuffer& b, const Span& span, double& pos, bool& looped, double step, float* x, int count,
         bool& ended) noexcept;
} // namespace ZoneRead
