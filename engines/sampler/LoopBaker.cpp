#include "engines/sampler/LoopBaker.h"
#include <algorithm>
#include <cmath>

std::shared_ptr<const PlaybackBuffer> LoopBaker::bake (const LoadedSample& s)
{
    const bool as16 = PlaybackBuffer::holds16BitValues (s.audio);
    const int S = s.loopStart, L = s.loopEnd, F = s.audio.getNumSamples();
    if (! (s.hasLoop && S < L && s.xfadeLen > 0 && F > 0 && s.audio.getNumChannels() > 0))
        return std::make_shared<const PlaybackBuffer> (s.audio, as16);

    juce::AudioBuffer<float> baked (s.audio.getNumChannels(), s.audio.getNumSamples());
    for (int ch = 0; ch < s.audio.getNumChannels(); ++ch)
        baked.copyFrom (ch, 0, s.audio, ch, 0, s.audio.getNumSamples());
    auto* b = &baked;

    const int h = std::min ((L - S) / 2, S);
    const int n = std::min (s.xfadeLen, h);
    for (int ch = 0; ch < b->getNumChannels(); ++ch)
    {
        float* x = b->getWritePointer (ch);
        if (h > 0)
        {
            for (int k = 0; k < n; ++k)
            {
                const int dst = L - n + k, src = S - n + k;
                if (dst < 0 || dst >= F || src < 0) continue;
                const float t = (float) k / (float) n;
                float a, c;
                if (s.xfadeCurve == 1) { a = 1.0f - t; c = t; }
                else if (s.xfadeCurve == 2) { const float w = t * t * (3.0f - 2.0f * t); a = 1.0f - w; c = w; }
                else { a = std::cos (t * juce::MathConstants<float>::halfPi); c = std::sin (t * juce::MathConstants<float>::halfPi); }
                x[dst] = a * x[dst] + c * x[src];
            }
        }
        if (L < F && S >= 0 && S < F)
            x[L] = x[S];
    }
    return std::make_shared<const PlaybackBuffer> (baked, as16);
}
