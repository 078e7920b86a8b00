/*
 * Mixes one sample's loop into the buffer with linear interpolation, keeping sample, position and
 * gain between calls so that the sound runs on from block to block. Each call checks the requested
 * sample against the play set it is given, fits the loop to that sample's frames, then steps
 * through it, moving the gain a little per output frame.
 */
#include "engines/sampler/LoopAudition.h"
#include "engines/sampler/SamplerPlaySet.h"
#include <algorithm>
#include <cmath>

void LoopAudition::run (juce::AudioBuffer<float>& buffer, int request, const SamplerPlaySet& set, double sampleRate)
{
    if (request != sample)
    {
        sample = request;
        pos = 0.0;
    }
    if (! (request >= 0 || gain > 0.0001f)) return;
    if (sample < 0 || (size_t) sample >= set.samples.size())
    {
        gain = 0.0f;
        return;
    }
    const auto& smp = set.samples[(size_t) sample];
    if (smp.playback == nullptr) { gain = 0.0f; return; }
    const auto& src = *smp.playback;
    const int C = src.getNumChannels(), F = src.getNumSamples();
    if (F < 2 || C < 1) return;

    // At least one frame stays between start and end, so the fmod below never divides by zero:
    // loopStart and loopEnd both 10 give 10 to 11.
    const int start = smp.loopStart < 0 ? 0 : std::min (smp.loopStart, F - 1);
    const int end = start < smp.loopEnd ? std::min (F, smp.loopEnd) : start + 1;
    if (pos < start || pos >= end) pos = start;
    const int rightCh = C > 1 ? 1 : 0;
    const bool stereo = buffer.getNumChannels() >= 2;
    float* out0 = buffer.getWritePointer (0);
    float* out1 = stereo ? buffer.getWritePointer (1) : nullptr;
    // A 44100 Hz sample in a 48000 Hz layer advances 0.91875 frames per output frame.
    const double step = sampleRate > 0.0 ? smp.sampleRate / sampleRate : 1.0;
    const float fade = 1.0f / (float) std::max (1.0, 0.005 * sampleRate);
    const float target = request >= 0 ? 1.0f : 0.0f;
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        if (pos >= end)
            pos = start + std::fmod (pos - start, (double) (end - start));
        const int a = std::clamp ((int) pos, 0, F - 1);
        // The loop's last frame interpolates towards its first, as the position wraps there.
        const int b = a + 1 >= end ? start : a + 1;
        const float f = (float) (pos - a);
        gain = gain < target ? std::min (target, gain + fade) : std::max (target, gain - fade);
        const float la = src.getSample (0, a), lb = src.getSample (0, b);
        const float ra = src.getSample (rightCh, a), rb = src.getSample (rightCh, b);
        const float l = (la + f * (lb - la)) * gain * 0.85f;
        const float r = (ra + f * (rb - ra)) * gain * 0.85f;
        out0[i] += l;
        if (out1 != nullptr) out1[i] += r;
        pos += step;
    }
    buffer.setNotClear();
}
