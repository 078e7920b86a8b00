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
        if (right != nullptr && ! silent (left, n) && ! silent (right, n))
        {
            runBoth (left, right, n);   // the two channels' steps side by side, the same steps
            return;
        }
        run (state[0], left, n);
        if (right != nullptr)
            run (state[1], right, n);
    }

    static constexpr double cornerHz = 5.0;

private:
    struct Stage { float x1 = 0.0f, y1 = 0.0f; };

    static bool silent (const float* x, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            if (x[i] != 0.0f)
                return false;
        return true;
    }

    /** A decayed state becomes exact zero, so silence after a note never runs on denormals. */
    static float settle (float v) noexcept { return std::abs (v) < 1.0e-20f ? 0.0f : v; }

    void run (Stage (&stages)[2], float* x, int n) const noexcept
    {
        if (silent (x, n))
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
        stages[0] = { settle (a1), settle (b1) };
        stages[1] = { settle (a2), settle (b2) };
    }

    /** run over both channels at once: each channel's recursion waits on its own last step
        only, so the two overlap. */
    void runBoth (float* left, float* right, int n) noexcept
    {
        float la1 = state[0][0].x1, lb1 = state[0][0].y1, la2 = state[0][1].x1, lb2 = state[0][1].y1;
        float ra1 = state[1][0].x1, rb1 = state[1][0].y1, ra2 = state[1][1].x1, rb2 = state[1][1].y1;
        for (int i = 0; i < n; ++i)
        {
            const float l = left[i], r = right[i];
            lb1 = l - la1 + pole * lb1;
            rb1 = r - ra1 + pole * rb1;
            la1 = l;
            ra1 = r;
            lb2 = lb1 - la2 + pole * lb2;
            rb2 = rb1 - ra2 + pole * rb2;
            la2 = lb1;
            ra2 = rb1;
            left[i] = lb2;
            right[i] = rb2;
        }
        state[0][0] = { settle (la1), settle (lb1) };
        state[0][1] = { settle (la2), settle (lb2) };
        state[1][0] = { settle (ra1), settle (rb1) };
        state[1][1] = { settle (ra2), settle (rb2) };
    }

    float pole = 0.9993f;
    Stage state[2][2];
};
