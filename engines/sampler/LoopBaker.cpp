#include "engines/sampler/LoopBaker.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
/** Writes one frame of a buffer that is still private to the baker (made here, not yet shared),
    rounded to 16 bits as the buffer's constructor rounds. */
void setFrame (PlaybackBuffer& b, int ch, int i, float v) noexcept
{
    if (b.is16Bit())
        const_cast<int16_t*> (b.data16 (ch))[i] = (int16_t) std::clamp (std::lrint (v * 32768.0f), -32768L, 32767L);
    else
        const_cast<float*> (b.dataFloat (ch))[i] = v;
}
} // namespace

std::shared_ptr<const PlaybackBuffer> LoopBaker::bake (const LoadedSample& s)
{
    const int S = s.loopStart, L = s.loopEnd, F = s.audio.getNumSamples();
    auto out = PlaybackBuffer::fromAudio (s.audio);
    if (! (s.hasLoop && S < L && s.xfadeLen > 0 && F > 0 && s.audio.getNumChannels() > 0))
        return out;

    // Only the crossfade window [L - n, L) and the loop-end frame differ from the audio. Every
    // value written is computed from the audio's own frames: the window takes its partner frames
    // from before the loop start, which it never overlaps.
    const int h = std::min ((L - S) / 2, S);
    const int n = h > 0 ? std::min (s.xfadeLen, h) : 0;
    const int first = std::max (0, std::max (n - L, n - S));   // first k with dst and src in range
    const int last = std::min (n, F - L + n);                  // one past the last k with dst < F
    std::vector<float> fadeOut, fadeIn;
    for (int k = first; k < last; ++k)
    {
        const float t = (float) k / (float) n;
        float a, c;
        if (s.xfadeCurve == 1) { a = 1.0f - t; c = t; }
        else if (s.xfadeCurve == 2) { const float w = t * t * (3.0f - 2.0f * t); a = 1.0f - w; c = w; }
        else { a = std::cos (t * juce::MathConstants<float>::halfPi); c = std::sin (t * juce::MathConstants<float>::halfPi); }
        fadeOut.push_back (a);
        fadeIn.push_back (c);
    }
    for (int ch = 0; ch < s.audio.getNumChannels(); ++ch)
    {
        const float* x = s.audio.getReadPointer (ch);
        for (int k = first; k < last; ++k)
        {
            const int dst = L - n + k, src = S - n + k;
            const auto w = (size_t) (k - first);
            setFrame (*out, ch, dst, fadeOut[w] * x[dst] + fadeIn[w] * x[src]);
        }
        if (L < F && S >= 0 && S < F)
            setFrame (*out, ch, L, x[S]);
    }
    return out;
}
