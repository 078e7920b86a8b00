#pragma once
#include "effects/beatslots/BeatSlotsFx.h"
#include "effects/beatslots/qel/EzmarPluginClass.h"
#include "support/TestSupport.h"
#include <cmath>
#include <memory>
#include <vector>

namespace bstest
{
/** Two channels of n samples, processed in place by a qel effect through processReplacing. */
struct Stereo
{
    explicit Stereo (int n, float l = 0.0f, float r = 0.0f) : left ((size_t) n, l), right ((size_t) n, r) {}
    std::vector<float> left, right;
    int size() const noexcept { return (int) left.size(); }

    /** Runs the effect over the whole buffer in blocks of `block`. */
    void run (qel::EzmarPluginClass& e, double bpm = 120.0, float rate = 44100.0f, int block = 512)
    {
        for (int pos = 0; pos < size(); pos += block)
        {
            const int n = std::min (block, size() - pos);
            float* ch[2] = { left.data() + pos, right.data() + pos };
            e.processReplacing (ch, ch, n, bpm, 0.0, 1.0f, rate);
        }
    }
    /** Runs a beat-slot effect over the whole buffer in blocks of `block`. */
    void run (BeatSlotsFx::Effect& e, double bpm = 120.0, int block = 512)
    {
        for (int pos = 0; pos < size(); pos += block)
        {
            const int n = std::min (block, size() - pos);
            e.process (left.data() + pos, right.data() + pos, n, bpm, (double) pos);
        }
    }
};

inline double rms (const std::vector<float>& v, int from = 0, int to = -1)
{
    if (to < 0) to = (int) v.size();
    double s = 0.0;
    for (int i = from; i < to; ++i) s += (double) v[(size_t) i] * v[(size_t) i];
    return std::sqrt (s / std::max (1, to - from));
}

inline float peak (const std::vector<float>& v, int from = 0)
{
    float p = 0.0f;
    for (size_t i = (size_t) from; i < v.size(); ++i) p = std::max (p, std::abs (v[i]));
    return p;
}

inline void sineInto (std::vector<float>& v, double freq, double rate, float amp)
{
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = amp * (float) std::sin (2.0 * juce::MathConstants<double>::pi * freq * (double) i / rate);
}

/** A chunk of `count` floats all equal to `value`. */
inline std::vector<float> floats (int count, float value) { return std::vector<float> ((size_t) count, value); }
} // namespace bstest
