#pragma once
#include <algorithm>
#include <vector>

/** The plucked string's attack residual: a note copies the record's whole recorded residual
    into the player's own buffer and plays it once, resampled to the voice's rate by linear
    interpolation, at its gain. Thread: whichever thread renders; only allocate allocates. */
class DNAResidualPlayer
{
public:
    /** Sizes the buffer to `capacity` samples (zeroed). Thread: message (allocates). */
    void allocate (int capacity) { copy.assign ((size_t) capacity, 0.0f); }
    /** True once allocate has sized the buffer. */
    bool hasBuffer() const noexcept { return ! copy.empty(); }
    /** Stops playing and forgets the residual. */
    void clear() noexcept
    {
        playing = false;
        frames = 0;
        pos = 0.0;
        gain = 0.0f;
    }
    /** Copies `length` samples recorded at `recordRate` to play at `rate` with gain g; false (and
        nothing played) when they do not fit the buffer. */
    bool start (const float* samples, int length, double recordRate, double rate, float g) noexcept
    {
        if (length > (int) copy.size())
            return false;
        std::copy (samples, samples + length, copy.begin());
        frames = length;
        pos = 0.0;
        step = recordRate / rate;
        gain = g;
        playing = true;
        return true;
    }
    bool isPlaying() const noexcept { return playing; }
    int length() const noexcept { return frames; }
    float level() const noexcept { return gain; }
    /** Adds the next samples to out[0..size) while the residual lasts. */
    void add (float* out, int size) noexcept
    {
        for (int j = 0; j < size && playing; ++j)
        {
            const int i0 = (int) pos;
            const float f = (float) (pos - i0);
            const float a = copy[(size_t) i0];
            const float b = copy[(size_t) std::min (i0 + 1, frames - 1)];
            out[j] += (a + (b - a) * f) * gain;
            pos += step;
            if (pos >= (double) (frames - 1))
                playing = false;
        }
    }

private:
    std::vector<float> copy;
    bool playing = false;
    int frames = 0;
    double pos = 0.0, step = 1.0;
    float gain = 0.0f;
};
