#pragma once
#include <atomic>
#include <vector>

/** Follows the partials of a plucked-string note frame by frame from a predicted f0 and
    inharmonicity B (partial k at k f0 sqrt(1 + B k^2)), accumulates the power of the unclaimed
    bins of the first frames (in two alternating halves) and fits f0 and B to the medians found.
    Thread: any (no state); allocates once per pass. */
class DNAPartialTracker
{
public:
    struct Reglages
    {
        int fftOrder = 12;
        int hop = 256;
        int maxPartials = 40;
        float toleranceCents = 50.0f;
        float minProminenceDb = 6.0f;
        float maxHz = 16000.0f;
        float durationS = 0.0f;      ///< 0: to the end of the sample
        float residualEndS = 0.4f;
    };

    struct Suivi
    {
        int fftSize = 0, hop = 0, frames = 0, trackedPartials = 0, firstFrameStart = 0;
        std::vector<float> trackHz, trackDb, frameFloorDb, localFloorDb;
        std::vector<double> residualPower, residualPowerEven, residualPowerOdd;
        double sampleRate = 0.0;

        /** Centre of frame i after the onset, seconds (32-bit arithmetic, as the measures use it). */
        float temps (int i, int onsetSample) const noexcept
        {
            return (float) (i * hop + firstFrameStart + fftSize / 2) / (float) sampleRate - (float) onsetSample / (float) sampleRate;
        }
    };

    /** One pass. `stop` (may be null) is polled every frame: a stop returns the frames done so far
        with `frames` cut to them. */
    static Suivi suivre (const std::vector<float>& samples, double sampleRate, int onsetSample, float f0, float B,
                         const Reglages& settings, const std::atomic<bool>* stop = nullptr);

    /** Median found frequency of each partial over the frames centred 0.03 s to endS after the
        onset; NaN when fewer than 4 frames found it there. */
    static std::vector<float> frequencesMedianes (const Suivi& track, int onsetSample, float endS);

    /** Fits f0 and B (updated in place) and the number of partials used; false when no fit. */
    static bool ajuster (const std::vector<float>& medians, float& f0, float& B, int& fitPartials);

    /** The median of v (the upper middle value for an even count); v is reordered. */
    template <typename T>
    static T median (std::vector<T>& v);
};

template <typename T>
T DNAPartialTracker::median (std::vector<T>& v)
{
    const auto mid = v.begin() + (std::ptrdiff_t) (v.size() / 2);
    std::nth_element (v.begin(), mid, v.end());
    return *mid;
}
