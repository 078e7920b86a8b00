/*
 * Changes a sample's audio, loop, range or crossfade, then has the layer bake the result for
 * playback. Ranges are half-open: the start frame is included, the end frame is not. The
 * operations that rewrite frames in place share one helper for clamping, locking and baking, while
 * trimming builds a shorter buffer and shifts the loop to match. The single-sample edits look up
 * their sample and check its length before they take `sampleLock`, so they rely on no other thread
 * resizing the list or the audio meanwhile.
 */
#include "engines/sampler/SampleEdits.h"
#include "engines/sampler/SamplerEngine.h"
#include <algorithm>
#include <cmath>

namespace
{
// The pointer leads into the layer's vector, so it is good only until that list is resized.
LoadedSample* sampleAt (SamplerEngine& layer, int s)
{
    if (s < 0 || (size_t) s >= layer.layerSamples.size())
        return nullptr;
    return &layer.layerSamples[(size_t) s];
}

/** The range of the processing operations: s0..e0 (e0 excluded); end < 0 means the last frame. */
void processRange (int F, int start, int end, int& s0, int& e0)
{
    // Needs F >= 1, and then yields at least one frame, so callers may divide by e0 - s0. With F =
    // 1000, 200..-1 becomes 200..1000, 200..150 becomes 200..201, and 5000..6000 becomes
    // 999..1000.
    s0 = std::clamp (start, 0, F - 1);
    e0 = end < 0 ? F : (s0 < end ? std::min (F, end) : s0 + 1);
}

/** Runs an in-place edit of sample s over its edit range under the layer's lock, then re-bakes
    the sample's loop. Does nothing for a missing or empty sample. */
template <typename Edit>
void editRange (SamplerEngine& layer, int s, int start, int end, Edit&& edit)
{
    auto* e = sampleAt (layer, s);
    if (e == nullptr || e->audio.getNumSamples() == 0)
        return;
    int s0, e0;
    processRange (e->audio.getNumSamples(), start, end, s0, e0);
    const juce::ScopedLock sl (layer.sampleLock);
    edit (*e, s0, e0);
    layer.rebakeLoop (*e);
}
} // namespace

void SampleEdits::setLoopEdit (SamplerEngine& layer, int s, int start, int end, int crossfade, bool loopOn)
{
    auto* e = sampleAt (layer, s);
    if (e == nullptr || e->index != s)
        return;
    const int F = e->audio.getNumSamples();
    if (F < 2)
        return;
    const juce::ScopedLock sl (layer.sampleLock);
    // Stopping the start at F - 2 leaves room for an end after it: with F = 1000, start 1500 and
    // end 0 become 998 and 999. The F < 2 check above keeps the clamp's upper bound from going
    // negative.
    const int loopStart = std::clamp (start, 0, F - 2);
    const int loopEnd = end <= loopStart ? loopStart + 1 : std::min (F, end);
    const int xfade = std::max (0, crossfade);
    // The playback buffer is always baked from the current values: the same values need no bake.
    if (loopStart == e->loopStart && loopEnd == e->loopEnd && xfade == e->xfadeLen && loopOn == e->hasLoop)
        return;
    e->loopStart = loopStart;
    e->loopEnd = loopEnd;
    e->xfadeLen = xfade;
    e->hasLoop = loopOn;
    layer.rebakeLoop (*e);
}

void SampleEdits::setLoopXfadeCurve (SamplerEngine& layer, int s, int curve)
{
    auto* e = sampleAt (layer, s);
    if (e == nullptr)
        return;
    const juce::ScopedLock sl (layer.sampleLock);
    // The clamped value is what gets compared, so asking for curve 7 on a sample already at 2
    // bakes nothing.
    if (std::clamp (curve, 0, 2) == e->xfadeCurve)
        return;
    e->xfadeCurve = std::clamp (curve, 0, 2);
    layer.rebakeLoop (*e);
}

void SampleEdits::setSampleRange (SamplerEngine& layer, int s, int start, int end)
{
    auto* e = sampleAt (layer, s);
    if (e == nullptr)
        return;
    const int F = e->audio.getNumSamples();
    if (F < 2)
        return;
    const juce::ScopedLock sl (layer.sampleLock);
    const int smpStart = std::clamp (start, 0, F - 2);
    const int smpEnd = end <= smpStart ? smpStart + 1 : std::min (F, end);
    // The loop is tested as well as the range, because setLoopEdit clamps only to the audio's
    // length and can leave the loop outside an unchanged range.
    if (smpStart == e->smpStart && smpEnd == e->smpEnd && e->loopStart >= smpStart && e->loopStart < smpEnd
        && e->loopEnd > e->loopStart && e->loopEnd <= smpEnd)
        return;   // the range is in force and the loop already inside it
    e->smpStart = smpStart;
    e->smpEnd = smpEnd;
    const int oldLoopEnd = e->loopEnd;
    // The loop is pulled inside the range and keeps at least one frame. For a range of 100..500, a
    // loop 50..800 becomes 100..500, 600..800 becomes 499..500, and 20..60 becomes 100..101.
    e->loopStart = std::clamp (e->loopStart, e->smpStart, e->smpEnd - 1);
    e->loopEnd = oldLoopEnd <= e->loopStart ? e->loopStart + 1 : std::min (e->smpEnd, oldLoopEnd);
    layer.rebakeLoop (*e);
}

void SampleEdits::processDCOffset (SamplerEngine& layer, int s, int start, int end)
{
    editRange (layer, s, start, end, [] (auto& e, int s0, int e0)
    {
        for (int ch = 0; ch < e.audio.getNumChannels(); ++ch)
        {
            float* x = e.audio.getWritePointer (ch);
            // The sum is a double because a float total over millions of frames would lose small
            // values. Each channel has its own mean removed.
            double sum = 0.0;
            for (int i = s0; i < e0; ++i)
                sum += x[i];
            const float mean = (float) (sum / (double) (e0 - s0));
            for (int i = s0; i < e0; ++i)
                x[i] -= mean;
        }
    });
}

void SampleEdits::processNormalize (SamplerEngine& layer, int s, int start, int end)
{
    editRange (layer, s, start, end, [] (auto& e, int s0, int e0)
    {
        // One peak is taken over all channels, so their balance survives: peaks of 0.5 and 0.25
        // both get a gain of 1.98 and end at 0.99 and 0.495.
        float peak = 0.0f;
        for (int ch = 0; ch < e.audio.getNumChannels(); ++ch)
            peak = std::max (peak, e.audio.getMagnitude (ch, s0, e0 - s0));
        // The floor prevents a division by zero on silence and an enormous gain on near-silence.
        if (peak > 1.0e-6f && ! e.audio.hasBeenCleared())
            for (int ch = 0; ch < e.audio.getNumChannels(); ++ch)
                e.audio.applyGain (ch, s0, e0 - s0, 0.99f / peak);
    });
}

void SampleEdits::processTrim (SamplerEngine& layer, int s, int start, int end)
{
    auto* e = sampleAt (layer, s);
    if (e == nullptr)
        return;
    const int F = e->audio.getNumSamples();
    if (F == 0)
        return;
    // Unlike in processRange, a negative end does not mean the last frame: start 200 with end -1
    // selects one frame, and the trim is dropped by the check below.
    const int s0 = std::clamp (start, 0, F - 1);
    const int len = (s0 < end ? std::min (F, end) : s0 + 1) - s0;
    if (len < 2)
        return;

    // The new block is built before the lock is taken; the old one is freed after it is released.
    juce::AudioBuffer<float> trimmed (e->audio.getNumChannels(), len);
    trimmed.clear();
    if (! e->audio.hasBeenCleared())
        for (int ch = 0; ch < trimmed.getNumChannels(); ++ch)
            trimmed.copyFrom (ch, 0, e->audio, ch, s0, len);
    {
        const juce::ScopedLock sl (layer.sampleLock);
        std::swap (e->audio, trimmed);
        const int oldLoopEnd = e->loopEnd;
        // Loop points move back by the frames cut from the front. Keeping 300..800 (len 500) turns
        // a loop 400..900 into 100..500, while a loop 100..200, wholly cut away, shrinks to 0..1.
        // The upper bound len - 2 relies on the len < 2 check above.
        e->loopStart = std::clamp (e->loopStart - s0, 0, len - 2);
        e->loopEnd = e->loopStart < oldLoopEnd - s0 ? std::min (len, oldLoopEnd - s0) : e->loopStart + 1;
        e->smpStart = 0;
        e->smpEnd = len;
        layer.rebakeLoop (*e);
    }
}

void SampleEdits::processFade (SamplerEngine& layer, int s, int start, int end, bool fadeIn)
{
    editRange (layer, s, start, end, [fadeIn] (auto& e, int s0, int e0)
    {
        const int length = std::min (e0 - s0, e.xfadeLen < 1 ? 256 : (int) e.xfadeLen);
        if (length < 2)
            return;
        const int curve = e.xfadeCurve;
        // Maps t, from 0 up to but not including 1, to a gain. Linear and smoothstep fades fall as
        // 1 - rise, both 0.5 halfway. The sine shape falls as a cosine instead, so that the
        // squares of rise and fall add up to 1, with both near 0.707 halfway.
        const auto gain = [curve, fadeIn] (float t)
        {
            const float rise = curve == 1 ? t
                             : curve == 2 ? (3.0f - 2.0f * t) * t * t
                                          : std::sin (t * juce::MathConstants<float>::halfPi);
            return fadeIn ? rise : curve == 1 || curve == 2 ? 1.0f - rise : std::cos (t * juce::MathConstants<float>::halfPi);
        };
        // A fade-out is placed against the end of the range: for 1000..5000 and 256 frames it
        // starts at 4744.
        const int from = fadeIn ? s0 : e0 - length;
        for (int ch = 0; ch < e.audio.getNumChannels(); ++ch)
        {
            float* x = e.audio.getWritePointer (ch);   // marks the audio as not silent
            // Dividing by length, not length - 1, means t stops short of 1. Over 4 frames a linear
            // fade-in gives 0, 0.25, 0.5, 0.75 and a fade-out 1, 0.75, 0.5, 0.25, so the last
            // frame is not fully silent.
            for (int i = 0; i < length; ++i)
                x[from + i] *= gain ((float) i / (float) length);
        }
    });
}

int SampleEdits::setCrossfadeOfAllLoops (SamplerEngine& layer, int crossfade, int curveId)
{
    int count = 0;
    const juce::ScopedLock sl (layer.sampleLock);
    for (auto& e : layer.layerSamples)
    {
        if (e.index < 0 || e.audio.getNumSamples() < 2 || ! e.hasLoop || e.loopEnd <= e.loopStart)
            continue;
        e.xfadeLen = std::max (0, crossfade);
        // A curveId below 1 leaves each sample's curve alone; 1 gives curve 0, and 3 or more gives
        // curve 2.
        if (curveId >= 1)
            e.xfadeCurve = std::min (curveId - 1, 2);
        layer.rebakeLoop (e);
        // Counts every sample that qualifies, even one that already had these values.
        ++count;
    }
    return count;
}
