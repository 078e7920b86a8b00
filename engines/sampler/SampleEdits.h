#pragma once

class SamplerEngine;

/** Edits of a sampler layer's samples: loop points, crossfade length and shape, the played range,
    DC-offset removal, normalisation and trimming. Each edit changes the sample's `audio` and
    fields under the layer's `sampleLock` and ends by re-baking the loop, which swaps in a fresh
    playback buffer and publishes it; voices keep the buffer they hold. A loop, crossfade or range
    edit that leaves every value as it was changes nothing and bakes nothing. A sample index outside
    the layer's list is ignored by every operation. Thread: message. Allocates. */
class SampleEdits
{
public:
    /** Loop start clamped to 0..F-2, end after it (at most F), crossfade >= 0, loop on or off.
        Ignored for an empty slot and for samples shorter than 2 frames. Thread: message. */
    static void setLoopEdit (SamplerEngine& layer, int sample, int start, int end, int crossfade, bool loopOn);
    /** Crossfade shape clamped to 0 (equal power), 1 (linear), 2 (smoothstep). Thread: message. */
    static void setLoopXfadeCurve (SamplerEngine& layer, int sample, int curve);
    /** Played range, with the loop moved inside it. Ignored for samples shorter than 2 frames.
        Thread: message. */
    static void setSampleRange (SamplerEngine& layer, int sample, int start, int end);
    /** Removes each channel's mean over start..end (end < 0 = to the last frame). Thread: message. */
    static void processDCOffset (SamplerEngine& layer, int sample, int start, int end);
    /** Scales start..end so that its peak becomes 0.99 (a silent range is left as it is).
        Thread: message. */
    static void processNormalize (SamplerEngine& layer, int sample, int start, int end);
    /** Keeps frames start..end only; loop and range follow. Fewer than 2 frames: nothing.
        Thread: message. */
    static void processTrim (SamplerEngine& layer, int sample, int start, int end);
    /** Fades the start (fadeIn) or the end of start..end in over min(range, crossfade length, or
        256 when that is below 1) frames, shaped by the sample's crossfade curve. A range under 2
        frames: nothing. Thread: message. */
    static void processFade (SamplerEngine& layer, int sample, int start, int end, bool fadeIn);
    /** Gives every looped sample of the layer (loop end after loop start, 2 frames or more) the
        crossfade length max(0, crossfade) and, for curveId 1..3, the curve curveId - 1; returns how
        many samples changed. Thread: message. */
    static int setCrossfadeOfAllLoops (SamplerEngine& layer, int crossfade, int curveId);
};
