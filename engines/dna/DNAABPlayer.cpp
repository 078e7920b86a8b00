/*
 * Mixes two equally timed recordings into the output from one shared read position, so switching
 * sides never jumps in time. Two ramps shape the sound: `level` opens and closes the player,
 * `crossfade` moves between the sides. After `playing` goes false the blocks keep sounding until
 * `level` reaches zero, and only then does the position rewind.
 */
#include "engines/dna/DNAABPlayer.h"
#include <algorithm>
#include <cmath>

namespace
{
float catmullRom (const float* d, int len, int i, float f) noexcept
{
    // Indices past either end repeat the edge sample. The curve passes through its points: f = 0
    // gives y1 and f = 1 gives y2.
    const auto at = [d, len] (int k) { return d[std::clamp (k, 0, len - 1)]; };
    const float y0 = at (i - 1), y1 = at (i), y2 = at (i + 1), y3 = at (i + 2);
    return y1 + 0.5f * f * (y2 - y0 + f * (2.0f * y0 - 5.0f * y1 + 4.0f * y2 - y3 + f * (3.0f * (y1 - y2) + y3 - y0)));
}
} // namespace

void DNAABPlayer::ajouter (juce::AudioBuffer<float>& out, int n) noexcept
{
    const Paire* pair = slot.prendre();
    const bool wantPlay = playing.load (std::memory_order_relaxed);
    const int len = pair != nullptr ? std::min (pair->reference.getNumSamples(), pair->model.getNumSamples()) : 0;
    if (pair == nullptr || len < 8 || pair->reference.getNumChannels() < 1 || pair->model.getNumChannels() < 1)
    {
        sounding.store (false);
        if (! wantPlay) readPos = 0.0;
        return;
    }
    const float levelTarget = wantPlay ? 1.0f : 0.0f;
    const float fadeTarget = modelSide.load (std::memory_order_relaxed) ? 1.0f : 0.0f;
    if (! wantPlay && level <= 0.0f)
    {
        sounding.store (false);
        readPos = 0.0;
        return;
    }

    const double step = pair->sampleRate / sampleRate;
    // Largest change per sample: a full crossfade takes 20 ms and a full level ramp 10 ms, or 960
    // and 480 samples at 48000 Hz.
    const float fadeLimit = (float) (1.0 / (0.02 * sampleRate)), levelLimit = (float) (1.0 / (0.01 * sampleRate));
    const double wrap = (double) (len - 1);
    // A newly published pair may be shorter than the last, leaving the old position beyond its
    // end.
    if (readPos >= wrap) readPos = std::fmod (readPos, wrap);
    const int channels = out.getNumChannels();
    const float halfPi = 1.5707963267948966f;

    for (int s = 0; s < n; ++s)
    {
        crossfade += std::clamp (fadeTarget - crossfade, -fadeLimit, fadeLimit);
        level += std::clamp (levelTarget - level, -levelLimit, levelLimit);
        const float gA = std::cos (halfPi * crossfade) * level, gB = std::sin (halfPi * crossfade) * level;
        const int i = (int) readPos;
        const float f = (float) (readPos - i);
        for (int c = 0; c < channels; ++c)
        {
            // The first output takes channel 0 and the others channel 1, or channel 0 again when
            // the source is mono.
            const int ra = std::min (c == 0 ? 0 : 1, pair->reference.getNumChannels() - 1);
            const int rb = std::min (c == 0 ? 0 : 1, pair->model.getNumChannels() - 1);
            const float a = catmullRom (pair->reference.getReadPointer (ra), len, i, f);
            const float b = catmullRom (pair->model.getReadPointer (rb), len, i, f);
            out.getWritePointer (c)[s] += gA * a + gB * b;
        }
        readPos += step;
        if (readPos >= wrap) readPos -= wrap;
    }
    sounding.store (level > 0.0f);
    if (! wantPlay && level <= 0.0f) readPos = 0.0;
    position.store ((float) (readPos / len));
}
