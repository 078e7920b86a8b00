#pragma once
#include "engines/sampler/PlaybackBuffer.h"

/** How the sampler voice reads a zone's prepared buffer: at each position, the straight line
    between the frame below it and the next one (each silent outside the buffer), the position
    wrapping into the loop (the layer's loop crossfade has already put the loop's start after its
    end in the buffer). Runs of positions whose two frames lie inside are read eight at a time
    (SamplerKernels). Thread: audio (no allocation). */
namespace ZoneRead
{
/** Where a zone is read and how it loops. */
struct Span
{
    bool canLoop = false;    ///< the position wraps into the loop
    int loopStart = 0;
    int loopEnd = 0;         ///< L: the position moves back by L - loopStart on reaching it
    int end = 0;             ///< E: without the loop, the zone ends once the position reaches it
};

/** The zone's frames into x for up to count frames from pos moving by step. The position wraps
    into the loop once it reaches L (when canLoop), and otherwise ends the zone once it reaches E:
    the frame that reached it is the last one written, `ended` is set and the frames written are
    returned. */
int run (const PlaybackBuffer& b, const Span& span, double& pos, double step, float* x, int count, bool& ended) noexcept;
} // namespace ZoneRead
