#include "engines/sampler/PlaybackBuffer.h"
#include "core/system/CpuFeatures.h"
#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
 #include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
 #include <immintrin.h>
#endif

namespace
{
/** Frames per block of the whole-number check: a block is tested as a whole before the next. */
constexpr int run = 64;

/** v as the nearest 16-bit value, exactly as clamp (lrint (v x 32768)) in the default rounding
    mode, without a library call: NaN and values past 2^63 (where lrint gives its "indefinite"
    answer, the most negative integer) become -32768, others are clamped and then rounded half to
    even by the float adder (exact for magnitudes below 2^22). */
inline int16_t nearest16 (float v) noexcept
{
    float t = v * 32768.0f;
    t = t < 0x1p63f ? t : -32768.0f;
    t = t < -32768.0f ? -32768.0f : (t > 32767.0f ? 32767.0f : t);
    constexpr float shifter = 0x1.8p23f;
    t = (t + shifter) - shifter;
    return (int16_t) (int32_t) t;
}

/** True when t (= v x 32768) is a whole number in -32768..32767; without a library call (inside the
    range the conversion to int is exact, and a whole number is its own truncation). */
inline bool whole16 (float t) noexcept
{
    const bool inRange = t >= -32768.0f && t <= 32767.0f;
    return inRange && (float) (int32_t) (inRange ? t : 0.0f) == t;
}
/** Room for every channel's frames, not cleared (each is written before the buffer is shared);
    null when there are none, so that an empty buffer holds neither form. */
template <typename T>
std::unique_ptr<T[]> allocate (int channels, int frames)
{
    const size_t total = (size_t) channels * (size_t) frames;
    return total > 0 ? std::unique_ptr<T[]> (new T[total]) : nullptr;
}

#if defined(__x86_64__) && defined(__GNUC__)
 #define ONDAVELL_WHOLE16_AVX2 1
/** The first whole runs of whole16Frames with eight frames to a vector: each frame truncated to an
    integer, narrowed to 16 bits with saturation and widened back; a frame is on the grid exactly
    when that comes back equal to it (a fraction, a value past the range and NaN do not). Returns
    the frames checked (a multiple of the run), or -1 at the first run with a frame off the grid. */
template <bool Store>
__attribute__ ((target ("avx2"))) int whole16RunsAvx2 (const float* x, int n, int16_t* dst) noexcept
{
    const __m256 scale = _mm256_set1_ps (32768.0f);
    int i = 0;
    for (; i + run <= n; i += run)
    {
        __m256 off = _mm256_setzero_ps();
        for (int k = 0; k < run; k += 16)
        {
            const __m256 t0 = _mm256_mul_ps (_mm256_loadu_ps (x + i + k), scale);
            const __m256 t1 = _mm256_mul_ps (_mm256_loadu_ps (x + i + k + 8), scale);
            // Per 128-bit lane: four of t0's, then four of t1's.
            const __m256i packed = _mm256_packs_epi32 (_mm256_cvttps_epi32 (t0), _mm256_cvttps_epi32 (t1));
            const __m256i back0 = _mm256_srai_epi32 (_mm256_unpacklo_epi16 (packed, packed), 16);
            const __m256i back1 = _mm256_srai_epi32 (_mm256_unpackhi_epi16 (packed, packed), 16);
            off = _mm256_or_ps (off, _mm256_or_ps (_mm256_cmp_ps (_mm256_cvtepi32_ps (back0), t0, _CMP_NEQ_UQ),
                                                   _mm256_cmp_ps (_mm256_cvtepi32_ps (back1), t1, _CMP_NEQ_UQ)));
            if constexpr (Store)
                _mm256_storeu_si256 (reinterpret_cast<__m256i*> (dst + i + k), _mm256_permute4x64_epi64 (packed, 0xd8));
        }
        if (_mm256_movemask_ps (off) != 0)
            return -1;
    }
    return i;
}

bool hasAvx2() noexcept { return CpuFeatures::avx2(); }
#endif

/** True when every one of the n frames of x is a 16-bit value exactly (see holds16BitValues);
    with `Store`, each frame checked is also written to dst as that value (frames after the first
    one off the grid are left unwritten). */
template <bool Store>
bool whole16Frames (const float* x, int n, int16_t* dst) noexcept
{
    int i = 0;
#if ONDAVELL_WHOLE16_AVX2
    if (hasAvx2())
    {
        i = whole16RunsAvx2<Store> (x, n, dst);
        if (i < 0)
            return false;
    }
#endif
#if defined(__SSE2__)
    const __m128 scale = _mm_set1_ps (32768.0f), lo = _mm_set1_ps (-32768.0f), hi = _mm_set1_ps (32767.0f);
    const auto check = [&] (__m128 t, __m128i whole) {
        return _mm_and_ps (_mm_and_ps (_mm_cmpge_ps (t, lo), _mm_cmple_ps (t, hi)), _mm_cmpeq_ps (_mm_cvtepi32_ps (whole), t));
    };
    for (; i + run <= n; i += run)
    {
        __m128 ok = _mm_castsi128_ps (_mm_set1_epi32 (-1));
        for (int k = 0; k < run; k += 8)
        {
            const __m128 t0 = _mm_mul_ps (_mm_loadu_ps (x + i + k), scale);
            const __m128 t1 = _mm_mul_ps (_mm_loadu_ps (x + i + k + 4), scale);
            const __m128i n0 = _mm_cvttps_epi32 (t0), n1 = _mm_cvttps_epi32 (t1);
            ok = _mm_and_ps (ok, _mm_and_ps (check (t0, n0), check (t1, n1)));
            if constexpr (Store)
                _mm_storeu_si128 (reinterpret_cast<__m128i*> (dst + i + k), _mm_packs_epi32 (n0, n1));
        }
        if (_mm_movemask_ps (ok) != 0xf)
            return false;
    }
#endif
    for (; i < n; ++i)
    {
        const float t = x[i] * 32768.0f;
        if (! whole16 (t))
            return false;
        if constexpr (Store)
            dst[i] = (int16_t) (int32_t) t;
    }
    return true;
}
} // namespace

PlaybackBuffer::PlaybackBuffer (const juce::AudioBuffer<float>& audio, Unfilled) noexcept
    : channels (std::max (0, audio.getNumChannels())), frames (std::max (0, audio.getNumSamples()))
{
}

void PlaybackBuffer::copyAsFloat (const juce::AudioBuffer<float>& audio)
{
    pcm16.reset();
    pcmFloat = allocate<float> (channels, frames);
    for (int ch = 0; ch < channels; ++ch)
        std::copy_n (audio.getReadPointer (ch), frames, pcmFloat.get() + (size_t) ch * (size_t) frames);
}

PlaybackBuffer::PlaybackBuffer (const juce::AudioBuffer<float>& audio, bool as16Bit)
    : PlaybackBuffer (audio, Unfilled {})
{
    if (! as16Bit)
    {
        copyAsFloat (audio);
        return;
    }
    pcm16 = allocate<int16_t> (channels, frames);
    for (int ch = 0; ch < channels; ++ch)
    {
        const float* src = audio.getReadPointer (ch);
        int16_t* dst = pcm16.get() + (size_t) ch * (size_t) frames;
        int i = 0;
#if defined(__SSE2__)
        // Eight frames at a time: the same steps as nearest16, with the converter rounding half
        // to even (the default mode) and the saturating pack exact on the clamped values.
        const __m128 scale = _mm_set1_ps (32768.0f), lo = _mm_set1_ps (-32768.0f), hi = _mm_set1_ps (32767.0f),
                     limit = _mm_set1_ps (0x1p63f);
        const auto four = [&] (const float* p) {
            __m128 t = _mm_mul_ps (_mm_loadu_ps (p), scale);
            const __m128 ok = _mm_cmplt_ps (t, limit);
            t = _mm_or_ps (_mm_and_ps (ok, t), _mm_andnot_ps (ok, lo));
            return _mm_cvtps_epi32 (_mm_min_ps (_mm_max_ps (t, lo), hi));
        };
        for (; i + 8 <= frames; i += 8)
            _mm_storeu_si128 (reinterpret_cast<__m128i*> (dst + i), _mm_packs_epi32 (four (src + i), four (src + i + 4)));
#endif
        for (; i < frames; ++i)
            dst[i] = nearest16 (src[i]);
    }
}

std::shared_ptr<PlaybackBuffer> PlaybackBuffer::fromAudio (const juce::AudioBuffer<float>& audio)
{
    std::shared_ptr<PlaybackBuffer> out (new PlaybackBuffer (audio, Unfilled {}));
    const int frames = out->frames;
    out->pcm16 = allocate<int16_t> (out->channels, frames);
    // Every frame is converted by truncation as it is checked: on a whole number that is the
    // nearest value too. The first frame off the grid ends the pass and the audio is kept as floats.
    for (int ch = 0; ch < out->channels; ++ch)
        if (! whole16Frames<true> (audio.getReadPointer (ch), frames, out->pcm16.get() + (size_t) ch * (size_t) frames))
        {
            out->copyAsFloat (audio);
            break;
        }
    return out;
}

bool PlaybackBuffer::holds16BitValues (const juce::AudioBuffer<float>& audio) noexcept
{
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        if (! whole16Frames<false> (audio.getReadPointer (ch), audio.getNumSamples(), nullptr))
            return false;
    return true;
}
