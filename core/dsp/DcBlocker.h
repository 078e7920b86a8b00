#pragma once
#include <cmath>

/** Takes the offset out of an engine's stereo output: two first-order high-passes in a row,
    y = x - x1 + a y1, each with its corner at 5 Hz (0.3 dB down in all at 27.5 Hz, the piano's
    lowest A). Two stages, because one leaves a step of offset (a note starting or ending on a
    constant bias) a tail whose area is the offset times 32 ms; two leave none. A model whose
    voices leave a constant offset (an asymmetric waveform, operators fed back on themselves, a
    jet's bias) reaches the mixer centred on zero. Thread: prepare and reset before playing or on
    the audio thread between blocks; process on the audio thread (no allocation). */
class DcBlocker
{
public:
    /** Sets the pole for `sampleRate` and clears the state. */
    void prepare (double sampleRate) noexcept
    {
        const double rate = sampleRate > 0.0 ? sampleRate : 44100.0;
        pole = (float) std::exp (-2.0 * 3.14159265358979323846 * cornerHz / rate);
        reset();
    }

    /** Forgets the signal so far (the next sample starts from rest). */
    void reset() noexcept
    {
        for (auto& c : state)
            for (auto& s : c)
                s = {};
    }

    /** True when the filter holds no signal: silence in gives silence out. */
    bool atRest() const noexcept
    {
        for (const auto& c : state)
            for (const auto& s : c)
                if (s.x1 != 0.0f || s.y1 != 0.0f)
                    return false;
        return true;
    }

    /** Filters n samples of `left` and, when not null, `right` in place. A channel whose block is
        silent stays silent and the filter forgets it: the offset it was taking out ends as it
        would have ended unfiltered, and silence after a stop is exact. */
    void process (float* left, float* right, int n) noexcept
    {
        run (state[0], left, n);
        if (right != nullptr)
            run (state[1], right, n);
    }

    static constexpr double cornerHz = 5.0;

private:
    struct Stage { float x1 = 0.0f, y1 = 0.0f; };

    void run (Stage (&stages)[2], float* x, int n) const noexcept
    {
        bool silent = true;
        for (int i = 0; i < n && silent; ++i)
            silent = x[i] == 0.0f;
        if (silent)
        {
            stages[0] = stages[1] = {};
            return;
        }
        float a1 = stages[0].x1, b1 = stages[0].y1, a2 = stages[1].x1, b2 = stages[1].y1;
        for (int i = 0; i < n; ++i)
        {
            const float in = x[i];
            b1 = in - a1 + pole * b1;
            a1 = in;
            b2 = b1 - a2 + pole * b2;
            a2 = b1;
            x[i] = b2;
        }
        // A decayed state becomes exact zero, so silence after a note never runs on denormals.
        const auto settle = [] (float v) { return std::abs (v) < 1.0e-20f ? 0.0f : v; };
        stages[0] = { settle (a1), settle (b1) };
        stages[1] = { settle (a2), settle (b2) };
    }

    float pole = 0.9993f;
    Stage state[2][2];
};
