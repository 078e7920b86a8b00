#pragma once
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

/** One channel of the four-stage transistor-ladder low-pass with saturating stages, averaged
    feedback, drive and bass compensation. Thread: audio (the owning voice). */
class MoogLadder
{
public:
    /** Thread: audio, or message while stopped. */
    void setSampleRate (double sr) noexcept { sampleRate = sr > 0.0 ? (float) sr : sampleRate; }
    /** Thread: any. */
    float getSampleRate() const noexcept { return sampleRate; }

    /** Clears the four stages and the feedback memory. Thread: audio. */
    void reset() noexcept;

    /** What one sample needs of the cutoff and resonance: the stages' one-pole coefficient and
        the feedback amount. Both channels of a voice share them. */
    struct Coefficients { float a = 0.0f, k = 0.0f; };

    /** Coefficients for a cutoff in Hz (clamped to 10 Hz..0.47 x rate) and resonance 0..1. Thread: any. */
    Coefficients coefficients (float cutoffHz, float resonance) const noexcept;

    /** One sample with coefficients from coefficients(). Thread: audio. */
    float process (float input, Coefficients c) noexcept;

    /** One sample. Thread: audio. */
    float process (float input, float cutoffHz, float resonance) noexcept { return process (input, coefficients (cutoffHz, resonance)); }

    /** One sample of two ladders with the same coefficients, drive, bass compensation and pole
        count (a voice's left and right), their ten saturations computed side by side. Gives
        what process() gives on each. Thread: audio. */
    static inline void processPair (MoogLadder& left, MoogLadder& right, float& l, float& r, Coefficients c) noexcept;

    float drive = 1.0f;     ///< input gain (0.25..4 in the voice)
    float bassComp = 0.0f;  ///< resonance gain compensation 0..1
    int ladderPoles = 4;    ///< 2: output from the second stage; otherwise the fourth

    /** A stage's value (0..3). Thread: audio. */
    float stage (int i) const noexcept { return stages[i]; }

private:
    friend struct VoiceReference;
    /** The output from the stages: pole choice, bass compensation and drive compensation. */
    inline float outputGain (float k) noexcept
    {
        if (drive != driveCompFor)
            updateDriveComp();
        return (1.0f + k * bassComp) * (ladderPoles == 2 ? stages[1] : stages[3]) * driveComp;
    }
    /** y, or 0 with the stages cleared when y or the first stage is not finite. */
    inline float finish (float y) noexcept
    {
        if (! (std::isfinite (y) && std::isfinite (stages[0])))
        {
            // A non-finite input or drive must not stay in the stages.
            reset();
            return 0.0f;
        }
        return y;
    }
    void updateDriveComp() noexcept;

    alignas (16) float stages[4] {};
    float previousFourth = 0.0f;
    float sampleRate = 44100.0f;
    float driveComp = 1.0f;
    float driveCompFor = 1.0f;
};

#if defined(__SSE2__)
namespace moogladder
{
/** The stages' saturation on four lanes, with the same operations in the same order on each. */
inline __m128 sat4 (__m128 v) noexcept
{
    const __m128 v2 = _mm_mul_ps (v, v);
    const __m128 c27 = _mm_set1_ps (27.0f);
    const __m128 y = _mm_div_ps (_mm_mul_ps (v, _mm_add_ps (v2, c27)), _mm_add_ps (_mm_mul_ps (_mm_set1_ps (9.0f), v2), c27));
    const __m128 hi = _mm_cmpgt_ps (v, _mm_set1_ps (3.0f));
    const __m128 lo = _mm_cmplt_ps (v, _mm_set1_ps (-3.0f));
    const __m128 clipped = _mm_or_ps (_mm_and_ps (hi, _mm_set1_ps (1.0f)), _mm_and_ps (lo, _mm_set1_ps (-1.0f)));
    const __m128 outside = _mm_or_ps (hi, lo);
    return _mm_or_ps (_mm_and_ps (outside, clipped), _mm_andnot_ps (outside, y));
}
} // namespace moogladder
#endif

inline void MoogLadder::processPair (MoogLadder& left, MoogLadder& right, float& l, float& r, Coefficients c) noexcept
{
#if defined(__SSE2__)
    using moogladder::sat4;
    const float k = c.k;
    const float uL = l * left.drive + -0.5f * (left.previousFourth + left.stages[3]) * k;
    const float uR = r * right.drive + -0.5f * (right.previousFourth + right.stages[3]) * k;
    left.previousFourth = left.stages[3];
    right.previousFourth = right.stages[3];

    // Lanes: the four stages of each channel, then both inputs.
    const __m128 sL = _mm_load_ps (left.stages), sR = _mm_load_ps (right.stages);
    const __m128 tL = sat4 (sL), tR = sat4 (sR);
    const __m128 tu = sat4 (_mm_setr_ps (uL, uR, 0.0f, 0.0f));
    // Stage j moves by a * (t[j-1] - t[j]), with the saturated input in front of stage 0.
    const __m128 a = _mm_set1_ps (c.a);
    const __m128 prevL = _mm_move_ss (_mm_castsi128_ps (_mm_slli_si128 (_mm_castps_si128 (tL), 4)), tu);
    const __m128 prevR = _mm_move_ss (_mm_castsi128_ps (_mm_slli_si128 (_mm_castps_si128 (tR), 4)),
                                      _mm_shuffle_ps (tu, tu, _MM_SHUFFLE (1, 1, 1, 1)));
    _mm_store_ps (left.stages, _mm_add_ps (sL, _mm_mul_ps (a, _mm_sub_ps (prevL, tL))));
    _mm_store_ps (right.stages, _mm_add_ps (sR, _mm_mul_ps (a, _mm_sub_ps (prevR, tR))));
    l = left.finish (left.outputGain (k));
    r = right.finish (right.outputGain (k));
#else
    l = left.process (l, c);
    r = right.process (r, c);
#endif
}
