#include "effects/PartitionedConvolution.h"
#include "core/system/CpuFeatures.h"
#include <algorithm>
#include <stdexcept>
#if defined (__SSE2__)
 #include <emmintrin.h>
#endif
#if defined (__x86_64__) && defined (__GNUC__)
 #include <immintrin.h>
 #define CONVOLUTION_WIDE 1
#endif

/** One run of equal partitions: `partitions` pieces of `size` samples of the response from
    `start` on, their spectra (scaled for the unscaled inverse), and per channel the spectra of the
    last `partitions` input blocks. */
struct PartitionedConvolution::Segment
{
    Segment (int partitionSize, int firstSample, int count, int responseChannels, int channels)
        : size (partitionSize), start (firstSample), partitions (count), bins (partitionSize + 1), fft (2 * partitionSize),
          sumRe ((size_t) bins), sumIm ((size_t) bins)
    {
        const size_t perChannel = (size_t) partitions * (size_t) bins;
        for (int c = 0; c < responseChannels; ++c)
        {
            responseRe.emplace_back (perChannel, 0.0f);
            responseIm.emplace_back (perChannel, 0.0f);
        }
        for (int c = 0; c < channels; ++c)
        {
            historyRe.emplace_back (perChannel, 0.0f);
            historyIm.emplace_back (perChannel, 0.0f);
            silent.emplace_back ((size_t) partitions, (unsigned char) 1);
        }
        slots.resize ((size_t) partitions);
        parts.resize ((size_t) partitions);
    }

    const int size, start, partitions, bins;
    RealFft<float> fft;
    std::vector<std::vector<float>> responseRe, responseIm;   ///< per response channel, partition after partition
    std::vector<std::vector<float>> historyRe, historyIm;     ///< per input channel, a ring of `partitions` spectra
    std::vector<float> sumRe, sumIm;                          ///< the products summed, one block
    std::vector<std::vector<unsigned char>> silent;           ///< per input channel and slot: the spectrum is zero
    std::vector<int> slots, parts;                            ///< the slots and partitions a block sums, in order
    int newest = 0;                                           ///< ring slot of the newest input spectrum
};

namespace
{
/** re/im += a * b over n complex values in split form. */
void multiplyAdd (float* __restrict re, float* __restrict im, const float* __restrict aRe, const float* __restrict aIm,
                  const float* __restrict bRe, const float* __restrict bIm, int n) noexcept
{
    int i = 0;
#if defined (__SSE2__)
    for (; i + 4 <= n; i += 4)
    {
        const __m128 ar = _mm_loadu_ps (aRe + i), ai = _mm_loadu_ps (aIm + i);
        const __m128 br = _mm_loadu_ps (bRe + i), bi = _mm_loadu_ps (bIm + i);
        _mm_storeu_ps (re + i, _mm_add_ps (_mm_loadu_ps (re + i), _mm_sub_ps (_mm_mul_ps (ar, br), _mm_mul_ps (ai, bi))));
        _mm_storeu_ps (im + i, _mm_add_ps (_mm_loadu_ps (im + i), _mm_add_ps (_mm_mul_ps (ar, bi), _mm_mul_ps (ai, br))));
    }
#endif
    for (; i < n; ++i)
    {
        re[i] += aRe[i] * bRe[i] - aIm[i] * bIm[i];
        im[i] += aRe[i] * bIm[i] + aIm[i] * bRe[i];
    }
}

/** The sum of a[i] * b[i] over n values (n a multiple of 16). */
float dot (const float* __restrict a, const float* __restrict b, int n) noexcept
{
#if defined (__SSE2__)
    __m128 s0 = _mm_setzero_ps(), s1 = _mm_setzero_ps(), s2 = _mm_setzero_ps(), s3 = _mm_setzero_ps();
    for (int i = 0; i < n; i += 16)
    {
        s0 = _mm_add_ps (s0, _mm_mul_ps (_mm_loadu_ps (a + i), _mm_loadu_ps (b + i)));
        s1 = _mm_add_ps (s1, _mm_mul_ps (_mm_loadu_ps (a + i + 4), _mm_loadu_ps (b + i + 4)));
        s2 = _mm_add_ps (s2, _mm_mul_ps (_mm_loadu_ps (a + i + 8), _mm_loadu_ps (b + i + 8)));
        s3 = _mm_add_ps (s3, _mm_mul_ps (_mm_loadu_ps (a + i + 12), _mm_loadu_ps (b + i + 12)));
    }
    alignas (16) float lanes[4];
    _mm_store_ps (lanes, _mm_add_ps (_mm_add_ps (s0, s1), _mm_add_ps (s2, s3)));
    return (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]);
#else
    float s = 0.0f;
    for (int i = 0; i < n; ++i)
        s += a[i] * b[i];
    return s;
#endif
}

#if CONVOLUTION_WIDE
const bool wideProducts = CpuFeatures::avx2();

/** Two vectors of eight real and eight imaginary parts as eight complex values at `to`. */
__attribute__ ((target ("avx2"))) inline void storeComplex (float* to, __m256 re, __m256 im) noexcept
{
    const __m256 lo = _mm256_unpacklo_ps (re, im), hi = _mm256_unpackhi_ps (re, im);
    _mm256_storeu_ps (to, _mm256_permute2f128_ps (lo, hi, 0x20));
    _mm256_storeu_ps (to + 8, _mm256_permute2f128_ps (lo, hi, 0x31));
}

/** The spectrum `x` (bins complex values) = the sum over the `count` pairs q of history slot
    slots[q] times response partition parts[q], sixteen bins at a time with the sums held in
    registers (the tail bins one at a time); slots and partitions lie `bins` apart. Each product
    and each sum is the one multiplyAdd takes, pair after pair, so the result is the same to the
    bit. */
__attribute__ ((target ("avx2")))
void sumProductsWide (float* x, const float* hRe, const float* hIm, const float* rRe, const float* rIm,
                      const int* slots, const int* parts, int count, int bins) noexcept
{
    int t = 0;
    for (; t + 16 <= bins; t += 16)
    {
        __m256 r0 = _mm256_setzero_ps(), r1 = r0, i0 = r0, i1 = r0;
        for (int q = 0; q < count; ++q)
        {
            const size_t a = (size_t) slots[q] * (size_t) bins + (size_t) t, b = (size_t) parts[q] * (size_t) bins + (size_t) t;
            const __m256 ar0 = _mm256_loadu_ps (hRe + a), ai0 = _mm256_loadu_ps (hIm + a);
            const __m256 br0 = _mm256_loadu_ps (rRe + b), bi0 = _mm256_loadu_ps (rIm + b);
            const __m256 ar1 = _mm256_loadu_ps (hRe + a + 8), ai1 = _mm256_loadu_ps (hIm + a + 8);
            const __m256 br1 = _mm256_loadu_ps (rRe + b + 8), bi1 = _mm256_loadu_ps (rIm + b + 8);
            r0 = _mm256_add_ps (r0, _mm256_sub_ps (_mm256_mul_ps (ar0, br0), _mm256_mul_ps (ai0, bi0)));
            i0 = _mm256_add_ps (i0, _mm256_add_ps (_mm256_mul_ps (ar0, bi0), _mm256_mul_ps (ai0, br0)));
            r1 = _mm256_add_ps (r1, _mm256_sub_ps (_mm256_mul_ps (ar1, br1), _mm256_mul_ps (ai1, bi1)));
            i1 = _mm256_add_ps (i1, _mm256_add_ps (_mm256_mul_ps (ar1, bi1), _mm256_mul_ps (ai1, br1)));
        }
        storeComplex (x + 2 * t, r0, i0);
        storeComplex (x + 2 * t + 16, r1, i1);
    }
    for (; t < bins; ++t)
    {
        float sr = 0.0f, si = 0.0f;
        for (int q = 0; q < count; ++q)
        {
            const size_t a = (size_t) slots[q] * (size_t) bins + (size_t) t, b = (size_t) parts[q] * (size_t) bins + (size_t) t;
            sr += hRe[a] * rRe[b] - hIm[a] * rIm[b];
            si += hRe[a] * rIm[b] + hIm[a] * rRe[b];
        }
        x[2 * t] = sr;
        x[2 * t + 1] = si;
    }
}

/** re/im = the real and imaginary parts of the bins complex values at x. */
__attribute__ ((target ("avx2")))
void splitWide (const float* x, float* re, float* im, int bins) noexcept
{
    int t = 0;
    for (; t + 8 <= bins; t += 8)
    {
        const __m256 a = _mm256_loadu_ps (x + 2 * t), b = _mm256_loadu_ps (x + 2 * t + 8);
        const __m256 r = _mm256_shuffle_ps (a, b, _MM_SHUFFLE (2, 0, 2, 0)), i = _mm256_shuffle_ps (a, b, _MM_SHUFFLE (3, 1, 3, 1));
        _mm256_storeu_ps (re + t, _mm256_castpd_ps (_mm256_permute4x64_pd (_mm256_castps_pd (r), 0xd8)));
        _mm256_storeu_ps (im + t, _mm256_castpd_ps (_mm256_permute4x64_pd (_mm256_castps_pd (i), 0xd8)));
    }
    for (; t < bins; ++t)
    {
        re[t] = x[2 * t];
        im[t] = x[2 * t + 1];
    }
}

/** out[i] += y[i] for i < n. */
__attribute__ ((target ("avx2")))
void addWide (float* __restrict out, const float* __restrict y, int n) noexcept
{
    int i = 0;
    for (; i + 8 <= n; i += 8)
        _mm256_storeu_ps (out + i, _mm256_add_ps (_mm256_loadu_ps (out + i), _mm256_loadu_ps (y + i)));
    for (; i < n; ++i)
        out[i] += y[i];
}
#endif

std::uint64_t ringSizeFor (std::uint64_t atLeast)
{
    std::uint64_t n = 1;
    while (n < atLeast) n <<= 1;
    return n;
}

/** Segments grow fourfold, up to partitions of this size. */
constexpr int largestPartition = 1 << 17;
constexpr int growth = 4;
} // namespace

PartitionedConvolution::PartitionedConvolution (const juce::AudioBuffer<float>& response, int channels, int blockSize, Head head,
                                                int longestRun)
    : length (std::max (1, response.getNumSamples())), maxChannels (std::clamp (channels, 1, 2)), block (blockSize),
      headTaps (head == Head::direct ? blockSize : 0)
{
    if (block < 16 || block > 4096 || (block & (block - 1)) != 0)
        throw std::invalid_argument ("PartitionedConvolution: the block must be a power of two, 16 .. 4096");
    const int responseChannels = std::clamp (response.getNumChannels(), 1, 2);
    const int available = response.getNumSamples();

    // The direct head: the first taps, last first, so that each output is one dot product.
    if (headTaps > 0)
        for (int c = 0; c < responseChannels; ++c)
        {
            std::vector<float> taps ((size_t) headTaps, 0.0f);
            if (available > 0)
            {
                const float* h = response.getReadPointer (std::min (c, response.getNumChannels() - 1));
                for (int k = 0; k < std::min (headTaps, available); ++k)
                    taps[(size_t) (headTaps - 1 - k)] = h[k];
            }
            else
                taps[(size_t) (headTaps - 1)] = 1.0f;
            headReversed.push_back (std::move (taps));
        }

    // Each segment of size P starts at P - block or later, so the block it takes is complete
    // when its first output sample is due. The partitions cover what the head leaves.
    const int tailLength = std::max (1, length - headTaps);
    int start = 0, size = block;
    while (start < tailLength)
    {
        const int rest = tailLength - start;
        const int next = growth * size - block;
        const bool last = size >= largestPartition || (std::int64_t) rest <= (std::int64_t) std::max (1, longestRun) * size;
        const int count = last ? (rest + size - 1) / size : (next - start) / size;
        segments.push_back (std::make_unique<Segment> (size, start, count, responseChannels, maxChannels));
        if (last)
            break;
        start = next;
        size *= growth;
    }

    for (auto& sp : segments)
    {
        auto& s = *sp;
        const float norm = 1.0f / (float) (2 * s.size);
        for (int c = 0; c < responseChannels; ++c)
        {
            const float* h = available > 0 ? response.getReadPointer (std::min (c, response.getNumChannels() - 1)) : nullptr;
            for (int p = 0; p < s.partitions; ++p)
            {
                float* t = s.fft.time();
                std::fill (t, t + 2 * s.size, 0.0f);
                const int from = headTaps + s.start + p * s.size;
                const int count = std::clamp (available - from, 0, s.size);
                if (h != nullptr && count > 0)
                    std::copy (h + from, h + from + count, t);
                else if (h == nullptr && from == 0)
                    t[0] = 1.0f;
                s.fft.forward();
                float* re = s.responseRe[(size_t) c].data() + (size_t) p * (size_t) s.bins;
                float* im = s.responseIm[(size_t) c].data() + (size_t) p * (size_t) s.bins;
                const auto* x = s.fft.spectrum();
                for (int k = 0; k < s.bins; ++k)
                {
                    re[k] = x[k].real() * norm;
                    im[k] = x[k].imag() * norm;
                }
            }
        }
    }

    const auto& tail = *segments.back();
    inputMask = ringSizeFor ((std::uint64_t) (2 * tail.size)) - 1;
    outputMask = ringSizeFor ((std::uint64_t) (tail.start + tail.size + 2 * block)) - 1;
    for (int c = 0; c < maxChannels; ++c)
    {
        inputRing.emplace_back ((size_t) (inputMask + 1), 0.0f);
        outputRing.emplace_back ((size_t) (outputMask + 1), 0.0f);
    }
    heard.assign ((size_t) maxChannels, 0);
    headLine.assign ((size_t) (2 * block), 0.0f);
}

PartitionedConvolution::~PartitionedConvolution() = default;

std::vector<PartitionedConvolution::SegmentShape> PartitionedConvolution::shape() const
{
    std::vector<SegmentShape> result;
    for (const auto& s : segments)
        result.push_back ({ s->size, s->start, s->partitions });
    return result;
}

void PartitionedConvolution::reset() noexcept
{
    for (auto& r : inputRing) std::fill (r.begin(), r.end(), 0.0f);
    for (auto& r : outputRing) std::fill (r.begin(), r.end(), 0.0f);
    for (auto& s : segments)
    {
        for (auto& h : s->historyRe) std::fill (h.begin(), h.end(), 0.0f);
        for (auto& h : s->historyIm) std::fill (h.begin(), h.end(), 0.0f);
        for (auto& z : s->silent) std::fill (z.begin(), z.end(), (unsigned char) 1);
        s->newest = 0;
    }
    std::fill (heard.begin(), heard.end(), 0);
    clock = 0;
}

void PartitionedConvolution::process (float* const* data, int numChannels, int n) noexcept
{
    numChannels = std::clamp (numChannels, 0, maxChannels);
    run (data, numChannels, numChannels, n);
}

void PartitionedConvolution::processSpread (float* left, float* right, int n) noexcept
{
    float* data[2] = { left, right };
    run (data, 1, std::min (2, maxChannels), n);
}

void PartitionedConvolution::run (float* const* data, int inputs, int outputs, int n) noexcept
{
    const auto mask = (std::uint64_t) (block - 1);
    int done = 0;
    while (done < n)
    {
        const int phase = (int) (clock & mask);
        const int chunk = std::min (n - done, block - phase);
        // Output channel c reads input channel min (c, inputs - 1); the inputs come first, so a
        // channel that is both input and output is read before it is overwritten.
        for (int c = 0; c < outputs; ++c)
        {
            float* x = data[c] + done;
            float* in = inputRing[(size_t) std::min (c, inputs - 1)].data();
            float* out = outputRing[(size_t) c].data();
            // In runs where neither ring wraps: the input goes in, the output due comes out and
            // its place is cleared for the sums to come.
            for (int i = 0; i < chunk;)
            {
                const std::uint64_t w = clock + (std::uint64_t) i;
                const std::uint64_t at = w & inputMask, from = (w - (std::uint64_t) block) & outputMask;
                const int run = (int) std::min<std::uint64_t> ({ (std::uint64_t) (chunk - i), inputMask + 1 - at, outputMask + 1 - from });
                if (c < inputs)
                {
                    std::copy (x + i, x + i + run, in + at);
                    for (int k = run; k-- > 0;)
                        if (x[i + k] != 0.0f)
                        {
                            heard[(size_t) c] = w + (std::uint64_t) k + 1;
                            break;
                        }
                }
                std::copy (out + from, out + from + run, x + i);
                std::fill (out + from, out + from + run, 0.0f);
                i += run;
            }
            // The head reads the chunk and the headTaps - 1 samples before it: nothing to add
            // when all of them are zero.
            if (headTaps > 0 && heard[(size_t) std::min (c, inputs - 1)] + (std::uint64_t) (headTaps - 1) > clock)
                addHead (std::min (c, inputs - 1), c, x, chunk);
        }
        clock += (std::uint64_t) chunk;
        done += chunk;
        if ((clock & mask) == 0)
            for (auto& s : segments)
                if ((clock & (std::uint64_t) (s->size - 1)) == 0)
                    runSegment (*s, inputs, outputs);
    }
}

void PartitionedConvolution::addHead (int input, int c, float* x, int n) noexcept
{
    // The chunk's input (already in the ring, from `clock` on) and the headTaps - 1 samples before it.
    const float* in = inputRing[(size_t) input].data();
    float* line = headLine.data();
    const int span = headTaps - 1 + n;
    const std::uint64_t from = clock - (std::uint64_t) (headTaps - 1);
    for (int i = 0; i < span; ++i)
        line[i] = in[(from + (std::uint64_t) i) & inputMask];
    const float* taps = headReversed[(size_t) std::min (c, (int) headReversed.size() - 1)].data();
    for (int i = 0; i < n; ++i)
        x[i] += dot (taps, line + i, headTaps);
}

void PartitionedConvolution::runSegment (Segment& s, int inputs, int outputs) noexcept
{
    const int p = s.size, bins = s.bins;
    s.newest = s.newest + 1 == s.partitions ? 0 : s.newest + 1;
    const size_t slot = (size_t) s.newest * (size_t) bins;
    auto* x = s.fft.spectrum();
    for (int c = 0; c < inputs; ++c)
    {
        // The last 2P input samples, the newest block in the second half; when all of them are
        // zero so is their spectrum, which is then neither taken nor summed.
        const bool silent = heard[(size_t) c] + (std::uint64_t) (2 * p) <= clock;
        s.silent[(size_t) c][(size_t) s.newest] = silent ? 1 : 0;
        if (silent)
            continue;
        const float* in = inputRing[(size_t) c].data();
        float* t = s.fft.time();
        const std::uint64_t from = clock - (std::uint64_t) (2 * p);
        for (int i = 0; i < 2 * p;)
        {
            const std::uint64_t at = (from + (std::uint64_t) i) & inputMask;
            const int run = (int) std::min<std::uint64_t> ((std::uint64_t) (2 * p - i), inputMask + 1 - at);
            std::copy (in + at, in + at + run, t + i);
            i += run;
        }
        s.fft.forward();
        float* hr = s.historyRe[(size_t) c].data() + slot;
        float* hi = s.historyIm[(size_t) c].data() + slot;
#if CONVOLUTION_WIDE
        if (wideProducts)
            splitWide (reinterpret_cast<const float*> (x), hr, hi, bins);
        else
#endif
            for (int k = 0; k < bins; ++k)
            {
                hr[k] = x[k].real();
                hi[k] = x[k].imag();
            }
    }

    for (int c = 0; c < outputs; ++c)
    {
        const size_t ic = (size_t) std::min (c, inputs - 1);
        float* re = s.sumRe.data();
        float* im = s.sumIm.data();
        const size_t rc = (size_t) std::min (c, (int) s.responseRe.size() - 1);
        // The partitions whose input spectrum is not zero, in partition order: a zero product adds
        // nothing to a sum that starts at +0 (such a sum is never -0), and with none of them the
        // block's output is zero, which adds nothing to the ring either.
        int count = 0;
        for (int j = 0; j < s.partitions; ++j)
        {
            const int k = s.newest - j < 0 ? s.newest - j + s.partitions : s.newest - j;
            if (s.silent[ic][(size_t) k] == 0)
            {
                s.slots[(size_t) count] = k;
                s.parts[(size_t) count] = j;
                ++count;
            }
        }
        if (count == 0)
            continue;
#if CONVOLUTION_WIDE
        if (wideProducts)
            sumProductsWide (reinterpret_cast<float*> (x), s.historyRe[ic].data(), s.historyIm[ic].data(), s.responseRe[rc].data(),
                             s.responseIm[rc].data(), s.slots.data(), s.parts.data(), count, bins);
        else
#endif
        {
            std::fill (re, re + bins, 0.0f);
            std::fill (im, im + bins, 0.0f);
            for (int q = 0; q < count; ++q)
            {
                const int k = s.slots[(size_t) q], j = s.parts[(size_t) q];
                multiplyAdd (re, im,
                             s.historyRe[ic].data() + (size_t) k * (size_t) bins,
                             s.historyIm[ic].data() + (size_t) k * (size_t) bins,
                             s.responseRe[rc].data() + (size_t) j * (size_t) bins,
                             s.responseIm[rc].data() + (size_t) j * (size_t) bins, bins);
            }
            for (int k = 0; k < bins; ++k)
                x[k] = { re[k], im[k] };
        }
        s.fft.inverse();

        // The valid half lands at the block's own time plus the segment's start, which is never
        // before the next output the caller will read.
        float* out = outputRing[(size_t) c].data();
        const float* y = s.fft.time() + p;
        const std::uint64_t to = clock - (std::uint64_t) p + (std::uint64_t) s.start;
#if CONVOLUTION_WIDE
        if (wideProducts)
            for (int i = 0; i < p;)
            {
                const std::uint64_t at = (to + (std::uint64_t) i) & outputMask;
                const int run = (int) std::min<std::uint64_t> ((std::uint64_t) (p - i), outputMask + 1 - at);
                addWide (out + at, y + i, run);
                i += run;
            }
        else
#endif
            for (int i = 0; i < p; ++i)
                out[(to + (std::uint64_t) i) & outputMask] += y[i];
    }
}
