/*
 * Plays a note as banks of decaying rotations, whose imaginary parts are summed, plus the attack
 * residual and the noise burst. noteOn turns the record into starting states, and accorder turns
 * frequencies and decay times into rotation coefficients. renderInto then works in sub-blocks of
 * at most 32 samples, recomputing the rotations at a sub-block's start when retune is set, and
 * adds the result to the channels. The rate and the record must be set before noteOn, because
 * starting levels, delays and resonances are read there and not again during the note.
 */
#include "engines/dna/DNAPluckedStringVoice.h"
#include <algorithm>
#include <cmath>

namespace
{
// Natural logarithm of 1000: exp(-kLn1000 / (T * rate)) is the per-sample factor that falls 60 dB
// in T seconds.
constexpr float kLn1000 = 6.9078f;
// In seconds; keeps the divisor of the decay formula above zero when a record or a release gives
// no time at all.
constexpr float kShortestT60 = 0.005f;
constexpr double kPi = 3.14159265358979323846;
// The cutoff noteOn computes for a hardness of 0.75: 200 * 2^(7 * 0.75) = 7610.9 Hz.
constexpr float kHardnessReference = 7610.9253f;

// With c = 1 this is linear; c = 2 lifts 0.5 to 0.75. x must stay within 0..1, or the power may
// get a negative base.
float curve (float x, float c) noexcept { return 1.0f - std::pow (1.0f - x, c); }
// Second-order low-pass magnitude: 0.707 at fc, falling 12 dB per octave well above it.
float pluckGain (float f, float fc) noexcept { const float r = f / fc; return 1.0f / std::sqrt (1.0f + r * r * r * r); }
int roundHalfAway (double x) noexcept { return (int) (x < 0.0 ? std::ceil (x - 0.5) : std::floor (x + 0.5)); }
// Rounds up to whole groups of eight, so 13 gives 16 and 0 stays 0. The extra entries must hold
// zeros, which Bank::clear provides.
int paddedCount (int n) noexcept { return std::min (DNAParams::MAX_PARTIALS, (n + 7) & ~7); }
} // namespace

namespace
{
typedef float v8 __attribute__ ((vector_size (32)));

/** Steps K groups of eight partials from first over n samples, adding each sample's outputs to
    its eight lanes group after group, as one sample at a time would; the first groups of a bank
    start the lanes from zero. */
template <int K, bool startsLanes>
[[gnu::always_inline]] inline void stepGroups (float* re, float* im, const float* c, const float* s, int first, int n, v8* lanes) noexcept
{
    v8 r[K], m[K], cc[K], ss[K];
    for (int g = 0; g < K; ++g)
    {
        // memcpy loads the lanes without asking for 32-byte alignment of the source.
        __builtin_memcpy (&r[g], re + first + 8 * g, sizeof (v8));
        __builtin_memcpy (&m[g], im + first + 8 * g, sizeof (v8));
        __builtin_memcpy (&cc[g], c + first + 8 * g, sizeof (v8));
        __builtin_memcpy (&ss[g], s + first + 8 * g, sizeof (v8));
    }
    // Adding to zero instead of copying turns a -0 into +0, as a sum started from zero would give,
    // so the bits match.
    const v8 zero {};
    for (int j = 0; j < n; ++j)
        for (int g = 0; g < K; ++g)
        {
            // One complex multiplication by c + i*s. The new real part waits in nr because the
            // imaginary part still needs the old one.
            const v8 nr = cc[g] * r[g] - ss[g] * m[g];
            m[g] = cc[g] * m[g] + ss[g] * r[g];
            r[g] = nr;
            if (startsLanes && g == 0)
                lanes[j] = zero + m[g];
            else
                lanes[j] += m[g];
        }
    // The state goes back to the bank so that the next sub-block continues from the same phase and
    // amplitude.
    for (int g = 0; g < K; ++g)
    {
        __builtin_memcpy (re + first + 8 * g, &r[g], sizeof (v8));
        __builtin_memcpy (im + first + 8 * g, &m[g], sizeof (v8));
    }
}

/** Pairwise sums of neighbouring lanes of a and b: a0+a1, a2+a3, b0+b1, b2+b3, then the same of
    the upper four lanes. */
[[gnu::always_inline]] inline void pairSums (const v8& a, const v8& b, v8& sums) noexcept
{
    // Indices 0 to 7 pick from a and 8 to 15 from b; the first shuffle takes the even lanes, the
    // second their odd neighbours.
    sums = __builtin_shufflevector (a, b, 0, 2, 8, 10, 4, 6, 12, 14) + __builtin_shufflevector (a, b, 1, 3, 9, 11, 5, 7, 13, 15);
}

/** Every group of a bank over n samples. Built twice, for AVX and for the baseline: the same
    multiplications and additions in the same order either way (no fused multiply-add), so both
    give the same bits, the first eight lanes at a time. The version is chosen by a resolver that
    runs before a sanitizer's runtime is up and crashes there once instrumented, so sanitized
    builds keep the baseline alone. */
#if ! defined (__SANITIZE_THREAD__) && ! defined (__SANITIZE_ADDRESS__)
[[gnu::target_clones ("avx", "default")]]
#endif
void stepBank (float* re, float* im, const float* c, const float* s, int padded, int n, float* out) noexcept
{
    // Left uninitialised: the first stepGroups call must be one with startsLanes true. n may not
    // exceed subBlock.
    v8 lanes[DNAPluckedStringVoice::subBlock];
    // An empty bank still writes its zeros, because the caller adds the first bank's output
    // without checking whether it sounds.
    if (padded < 8)
    {
        for (int j = 0; j < n; ++j)
            out[j] = 0.0f;
        return;
    }
    int b = 0;
    if (padded >= 16)
    {
        stepGroups<2, true> (re, im, c, s, 0, n, lanes);
        b = 16;
    }
    else
    {
        stepGroups<1, true> (re, im, c, s, 0, n, lanes);
        b = 8;
    }
    // Pairs of groups first, then a single one if left: 40 entries go as 0-15, 16-31 and 32-39.
    for (; b + 16 <= padded; b += 16)
        stepGroups<2, false> (re, im, c, s, b, n, lanes);
    for (; b < padded; b += 8)
        stepGroups<1, false> (re, im, c, s, b, n, lanes);

    // Each sample's lanes summed as ((l0 + l1) + (l2 + l3)) + ((l4 + l5) + (l6 + l7)), eight
    // samples at a time across the lanes.
    int j = 0;
    for (; j + 8 <= n; j += 8)
    {
        const v8* l = lanes + j;
        v8 p[4], q0, q1;
        for (int k = 0; k < 4; ++k)
            pairSums (l[2 * k], l[2 * k + 1], p[k]);
        pairSums (p[0], p[1], q0);
        pairSums (p[2], p[3], q1);
        const v8 sums = __builtin_shufflevector (q0, q1, 0, 1, 2, 3, 8, 9, 10, 11)
                      + __builtin_shufflevector (q0, q1, 4, 5, 6, 7, 12, 13, 14, 15);
        __builtin_memcpy (out + j, &sums, sizeof (v8));
    }
    // The remaining samples use the same pairing of additions, so a sample's value does not depend
    // on whether it fell in a block of eight.
    for (; j < n; ++j)
    {
        const v8 l = lanes[j];
        out[j] = ((l[0] + l[1]) + (l[2] + l[3])) + ((l[4] + l[5]) + (l[6] + l[7]));
    }
}
} // namespace

// Positions in out are absolute: entries before `from` are left unwritten, so the caller must not
// read them.
void DNAPluckedStringVoice::Bank::steps (float* out, int from, int to) noexcept
{
    // Partials outer, samples inner: each partial's recursion stays in registers for the whole
    // run, and every lane still sums its partials in the same order.
    if (to > from)
        stepBank (re.data() + low, im.data() + low, c.data() + low, s.data() + low, padded - low, to - from, out + from);
}

// |re| + |im| is never less than the true amplitude, so a small sum guarantees that the bank is
// quiet, without square roots.
float DNAPluckedStringVoice::Bank::energy() const noexcept
{
    float e = 0.0f;
    for (int i = low; i < padded; ++i)
        e += std::abs (re[(size_t) i]) + std::abs (im[(size_t) i]);
    return e;
}

void DNAPluckedStringVoice::Bank::dropBelow (float floor) noexcept
{
    // Compares squares to avoid a root per partial.
    const float floor2 = floor * floor;
    int first = padded, last = low - 1;
    for (int i = low; i < padded; ++i)
    {
        const auto k = (size_t) i;
        if (re[k] * re[k] + im[k] * im[k] < floor2)
            re[k] = im[k] = 0.0f;
        else
        {
            first = std::min (first, i);
            last = i;
        }
    }
    if (last < first)
        low = padded = 0;
    else
    {
        // Widens the survivors' range to whole groups: entries 10 to 17 give low = 8 and padded =
        // 24. The range can only shrink until the next noteOn; a later retune may rewrite a
        // silenced entry's rotation, but its zero state stays zero.
        low = first & ~7;
        padded = (last + 8) & ~7;
    }
}

const float DNAPluckedStringVoice::defaultSilenceFloor = 1.0e-6f;

DNAPluckedStringVoice::DNAPluckedStringVoice() : silenceFloor (defaultSilenceFloor) {}

void DNAPluckedStringVoice::prepare (double rate)
{
    residual.allocate (residualCapacity);
    prepareWithoutResidual (rate);
}

void DNAPluckedStringVoice::prepareWithoutResidual (double rate)
{
    sampleRate = rate;
    reset();
}

// Keeps the record, rate, gains, bend, pressure and slide, so expression sent before noteOn shapes
// the new note. fadeLength is 1 because it serves as a divisor.
void DNAPluckedStringVoice::reset()
{
    first.clear();
    second.clear();
    sympa.clear();
    partialsInUse = secondCount = sympatheticInUse = 0;
    sympatheticWait = fadeLeft = 0;
    fadeLength = 1;
    residual.clear();
    pluckNoise.clear();
    stringWait = 0;
    active = released = retune = false;
    silent = true;
}

// Pressure and slide are read only in noteOn, so changing them later affects the next note; bend
// also moves the sounding one.
void DNAPluckedStringVoice::setMpe (float pressureIn, float slideIn, float bend)
{
    pressure = pressureIn;
    slide = slideIn;
    // The stored bend changes only past the threshold, so tiny steps add up against it instead of
    // being lost, and no rotation is recomputed for nothing.
    if (std::abs (bend - bendSemitones) > 1e-5f)
    {
        bendSemitones = bend;
        retune = true;
    }
}

// Release works by shortening decay times in accorder, hence the retune. A second call does
// nothing.
void DNAPluckedStringVoice::noteOff()
{
    if (active && ! released)
    {
        released = true;
        retune = true;
    }
}

float DNAPluckedStringVoice::detune() const noexcept
{
    return std::pow (2.0f, (params.fineCents / 100.0f + bendSemitones) / 12.0f);
}

// Dividing by sqrt(1 + B) cancels the stretch partialFrequency applies to partial 1. With key 69
// (440 Hz) measured at 442 Hz, a 220 Hz note puts partial 1 at 221 Hz, before detune and its own
// cents.
float DNAPluckedStringVoice::fundamental() const noexcept
{
    const float B = params.inharmonicityB;
    const float keyHz = 440.0f * std::pow (2.0f, (float) (params.note - 69) / 12.0f);
    return noteFrequency / keyHz * params.firstPartialHz / std::sqrt (1.0f + B) * detune();
}

float DNAPluckedStringVoice::partialFrequency (int n) const noexcept
{
    if (n < 1 || n > DNAParams::MAX_PARTIALS)
        return 0.0f;
    const float B = params.inharmonicityB;
    const float fn = (float) n;
    // Stiffness sharpens the higher partials: with B = 0.0001, partial 10 lies at 10.05 times the
    // fundamental instead of 10.
    return fn * fundamental() * std::sqrt (1.0f + B * fn * fn) * std::pow (2.0f, params.partialCents[(size_t) n - 1] / 1200.0f);
}

float DNAPluckedStringVoice::partialRadius (int i) const noexcept
{
    if (i < 0 || i >= DNAParams::MAX_PARTIALS) return 0.0f;
    return std::hypot (first.c[(size_t) i], first.s[(size_t) i]);
}

float DNAPluckedStringVoice::partialAmplitude (int i) const noexcept
{
    if (i < 0 || i >= DNAParams::MAX_PARTIALS) return 0.0f;
    return std::hypot (first.re[(size_t) i], first.im[(size_t) i]);
}

float DNAPluckedStringVoice::sympatheticAmplitude (int i) const noexcept
{
    if (i < 0 || i >= DNAParams::MAX_SYMPA) return 0.0f;
    return std::hypot (sympa.re[(size_t) i], sympa.im[(size_t) i]);
}

void DNAPluckedStringVoice::noteOn (float frequencyHz, float velocity)
{
    reset();
    // A new note starts at the owner's gain at once; only later changes are ramped.
    currentGain = targetGain;
    if (! params.valid || ! (sampleRate > 0.0))
        return;

    noteFrequency = frequencyHz;
    const float v = std::clamp (velocity, 0.0f, 1.0f);
    const float r = std::clamp (params.referenceVelocity, 0.0f, 1.0f);
    const float c = std::max (params.velocityCurve, 0.1f);
    // Zero at the reference velocity, where level and hardness then stay as recorded. With a
    // linear curve, velocity 1 against a reference of 0.5 gives 0.5, so a 12 dB range adds 6 dB.
    const float dv = curve (v, c) - curve (r, c);
    const float L = params.levelDb + params.velocityRangeDb * dv + params.pressureRangeDb * pressure;
    const float A = std::pow (10.0f, L / 20.0f);
    // Slide is neutral at 0.5; either end shifts the hardness by slideHardness.
    const float h = std::clamp (params.hardness + params.velocityHardness * dv + 2.0f * params.slideHardness * (slide - 0.5f), 0.0f, 1.0f);
    partialsInUse = std::clamp (params.partialCount, 0, DNAParams::MAX_PARTIALS);

    // Below these thresholds the correction is skipped, leaving the measured amplitudes free of
    // rounding from a ratio that would be about 1.
    const bool pluckChanged = std::abs (params.pluckPosition - params.measuredPluckPosition) > 1e-4f;
    const bool hardnessChanged = std::abs (h - 0.75f) > 1e-4f;
    // Spans 200 Hz at h = 0 to 25600 Hz at h = 1.
    const float fc = 200.0f * std::pow (2.0f, 7.0f * h);
    for (int i = 0; i < partialsInUse; ++i)
    {
        const int n = i + 1;
        float p = 1.0f;
        // Ratio of the string's response at the new and the measured pluck points. The limits
        // matter near a node: measured at 0.5, partial 2 has sine 0, raised to 0.05; moving to
        // 0.25 would give 20, held to 4.
        if (pluckChanged)
            p = std::min (std::abs (std::sin ((float) kPi * (float) n * params.pluckPosition))
                              / std::max (std::abs (std::sin ((float) kPi * (float) n * params.measuredPluckPosition)), 0.05f),
                          4.0f);
        if (hardnessChanged)
        {
            const float f = partialFrequency (n);
            p *= std::min (pluckGain (f, fc) / pluckGain (f, kHardnessReference), 4.0f);
        }
        const float k = p * A;
        const float a = params.partialAmp[(size_t) i] * k;
        first.re[(size_t) i] = a * std::cos (params.partialPhase[(size_t) i]);
        first.im[(size_t) i] = a * std::sin (params.partialPhase[(size_t) i]);
        if (params.secondAmp[(size_t) i] > 0.0f && params.secondT60[(size_t) i] > 0.0f)
        {
            const float a2 = k * params.secondAmp[(size_t) i];
            // Second stages are packed without gaps, so secondOf records which partial each entry
            // belongs to: if only partials 0 and 3 have one, they take entries 0 and 1.
            const auto e = (size_t) secondCount++;
            secondOf[e] = i;
            second.re[e] = a2 * std::cos (params.secondPhase[(size_t) i]);
            second.im[e] = a2 * std::sin (params.secondPhase[(size_t) i]);
        }
    }
    first.padded = paddedCount (partialsInUse);
    second.padded = paddedCount (secondCount);
    // Must follow the filling of both banks and their counts, since it also zeroes the state of
    // partials too high for the rate.
    accorder();

    stringWait = std::max (0, roundHalfAway ((double) params.stringDelay * sampleRate));

    // Attack residual: copied whole into the voice's own buffer, or not played at all.
    float w = 0.0f;
    if (params.residual != nullptr && params.residualLength >= 2 && params.residualSampleRate > 0.0 && params.residualMix >= 0.0f)
    {
        // Once the residual really starts, its mix becomes w, which takes the same share off the
        // noise burst. The gain carries only the change from the recorded level.
        const float mix = std::min (params.residualMix, 1.0f);
        if (mix > 0.0f
            && residual.start (params.residual, params.residualLength, params.residualSampleRate, sampleRate,
                               std::pow (10.0f, (L - params.levelDb) / 20.0f) * mix))
            w = mix;
    }

    // Sympathetic resonances, started at the level they had decayed to when they join in.
    if (params.sympatheticCount > 0 && params.sympatheticMix > 0.0f)
    {
        // The resonances join 30 ms before the residual ends, or at 0.37 s without one; a 0.4 s
        // residual gives the same 0.37 s.
        const double t0 = residual.isPlaying() ? std::max ((double) residual.length() / params.residualSampleRate - 0.03, 0.0) : 0.37;
        const float cap = A * params.sympatheticMix;
        const int count = std::min (params.sympatheticCount, DNAParams::MAX_SYMPA);
        for (int j = 0; j < count; ++j)
        {
            const float hz = params.sympatheticHz[(size_t) j];
            // Written as negated comparisons so that a NaN is skipped too.
            if (! (hz < 0.45 * sampleRate) || ! (params.sympatheticT60[(size_t) j] > 0.0f))
                continue;
            const float t60 = std::max (params.sympatheticT60[(size_t) j], 0.01f);
            // Decay from the time of measurement to t0, 60 dB per T60: 0.3 s at a T60 of 0.6 s
            // leaves 10^-1.5, about 0.032.
            float amp = params.sympatheticGain[(size_t) j] * cap
                      * std::pow (10.0f, -3.0f * (float) (t0 - params.sympatheticAt[(size_t) j]) / t60);
            // A resonance measured later than t0 would be raised by the formula; the cap limits
            // that and also replaces a NaN.
            if (! (amp <= cap)) amp = cap;
            const auto e = (size_t) sympatheticInUse++;
            const double rho = std::exp (-kLn1000 / (t60 * sampleRate));
            const double ang = 2.0 * kPi * hz / sampleRate;
            sympa.re[e] = amp;
            sympa.im[e] = 0.0f;
            // These rotations are set here alone; accorder leaves them out, so bend and release do
            // not change the resonances.
            sympa.c[e] = (float) (rho * std::cos (ang));
            sympa.s[e] = (float) (rho * std::sin (ang));
        }
        sympa.padded = paddedCount (sympatheticInUse);
        sympatheticWait = (int) std::floor (t0 * sampleRate);
        fadeLength = fadeLeft = std::max (1, (int) std::floor (0.03 * sampleRate));
    }

    // Noise burst and body modes.
    pluckNoise.start (params, L - params.levelDb, w, sampleRate);

    active = true;
    silent = false;
}

// Replaces the rotations but not the states of partials that stay in range, so pitch and decay
// change without a jump in phase or level.
void DNAPluckedStringVoice::accorder() noexcept
{
    retune = false;
    // Upper limit on decay times after release: with 200 ms, a 3 s partial drops to 0.2 s while
    // one of 0.1 s keeps its own. Before release, or with a release of zero or less, the limit is
    // too long to matter.
    const float R = released && params.releaseMs > 0.0f ? params.releaseMs / 1000.0f : 1e9f;
    const double limit = 0.45 * sampleRate;
    for (int i = 0; i < partialsInUse; ++i)
    {
        const auto k = (size_t) i;
        const float f = partialFrequency (i + 1);
        if (! (f < limit))
        {
            // The state is cleared as well, so a partial bent above the limit stays silent for the
            // rest of the note even if the bend returns.
            first.re[k] = first.im[k] = first.c[k] = first.s[k] = 0.0f;
            continue;
        }
        const float T = std::max (std::min (params.partialT60[k] * params.decayScale, R), kShortestT60);
        const double rho = std::exp (-kLn1000 / (T * sampleRate));
        const double ang = 2.0 * kPi * f / sampleRate;
        first.c[k] = (float) (rho * std::cos (ang));
        first.s[k] = (float) (rho * std::sin (ang));
    }
    for (int e = 0; e < secondCount; ++e)
    {
        const auto k = (size_t) e;
        const auto i = (size_t) secondOf[k];
        // A partial in range has a radius above zero, so both coefficients are zero only when the
        // loop above dropped it.
        const bool dropped = first.c[i] == 0.0f && first.s[i] == 0.0f;
        // Recovers the first stage's angle from its rotation, then shifts it by the second stage's
        // cents. The angle is under 0.9 pi, so atan2 does not wrap.
        const double ang = std::atan2 ((double) first.s[i], (double) first.c[i]) * std::pow (2.0, params.secondCents[i] / 1200.0);
        // 2.8274333 is 2 pi * 0.45, the same frequency limit as for the first stage.
        if (dropped || ang >= 2.8274333)
        {
            second.re[k] = second.im[k] = second.c[k] = second.s[k] = 0.0f;
            continue;
        }
        const float T = std::max (std::min (params.secondT60[i] * params.decayScale, R), kShortestT60);
        const double rho = std::exp (-kLn1000 / (T * sampleRate));
        second.c[k] = (float) (rho * std::cos (ang));
        second.s[k] = (float) (rho * std::sin (ang));
    }
}

void DNAPluckedStringVoice::render (juce::AudioBuffer<float>& buffer, int start, int count)
{
    renderInto (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, count);
}

void DNAPluckedStringVoice::renderInto (float* const* channels, int numChannels, int start, int count) noexcept
{
    if (count < 1 || silent)
        return;
    float out[subBlock];
    const float gainBefore = currentGain;
    for (int done = 0; done < count && ! silent;)
    {
        const int size = std::min (subBlock, count - done);
        // Changes requested since the last sub-block take effect here, before any bank is stepped.
        if (retune)
            accorder();
        const float g0 = currentGain, g1 = targetGain;
        currentGain = g1;
        // The ramp reaches the target on the sub-block's last sample: from 0 to 1 over 32 samples,
        // the first gets 1/32 and the last 1.
        const float gStep = (g1 - g0) / (float) size;

        // Which samples of this sub-block each bank sounds on: the string after its delay (its
        // second stage from the delay's last sample), the resonances after their wait.
        const int wait = stringWait;
        // With a wait of 40, the first 32 samples hold no string; in the next sub-block the first
        // stage enters at sample 8 and the second at 7.
        const int firstFrom = std::min (wait, size);
        const int secondFrom = wait > 0 ? std::min (wait - 1, size) : 0;
        const int sympaFrom = std::min (sympatheticWait, size);
        stringWait = std::max (0, wait - size);
        float firstOut[subBlock], secondOut[subBlock], sympaOut[subBlock];
        const bool withSecond = second.sounds(), withSympa = sympa.sounds();
        first.steps (firstOut, firstFrom, size);
        if (withSecond)
            second.steps (secondOut, secondFrom, size);
        // The resonances are not stepped during their wait, so they enter at the level noteOn
        // computed.
        if (sympa.padded > 0)
        {
            if (withSympa)
                sympa.steps (sympaOut, sympaFrom, size);
            sympatheticWait = std::max (0, sympatheticWait - size);
        }

        // Each source in turn over the whole sub-block, added to every sample in the order a
        // sample at a time would add them. A bank that no longer sounds would add only zeros.
        for (int j = 0; j < size; ++j)
            out[j] = 0.0f;
        for (int j = firstFrom; j < size; ++j)
            out[j] += firstOut[j];
        if (withSecond)
            for (int j = secondFrom; j < size; ++j)
                out[j] += secondOut[j];
        if (withSympa)
            for (int j = sympaFrom; j < size; ++j)
            {
                float y = sympaOut[j];
                if (fadeLeft > 0)
                {
                    // Raised-cosine fade from 0, through 0.5 halfway, towards 1. fadeLeft counts
                    // only samples on which the resonances sound, so the wait does not use it up.
                    y *= 0.5f - 0.5f * std::cos ((float) kPi * (float) (fadeLength - fadeLeft) / (float) fadeLength);
                    --fadeLeft;
                }
                out[j] += y;
            }
        // The residual and the burst ignore stringWait: they sound from the note's first sample
        // while the partials may still be waiting.
        residual.add (out, size);
        pluckNoise.add (out, size, params);
        for (int j = 0; j < size; ++j)
            out[j] *= g0 + (float) (j + 1) * gStep;
        for (int ch = 0; ch < numChannels; ++ch)
            if (float* d = channels[ch])
                for (int j = 0; j < size; ++j)
                    d[start + done + j] += out[j];
        done += size;

        // Banks still waiting count with their starting states, so a pause before the string or
        // the resonances does not end the voice early unless those are themselves negligible.
        if (! pluckNoise.sounding() && ! residual.isPlaying() && first.energy() + second.energy() + sympa.energy() < 1e-6f)
        {
            silent = true;
            active = false;
        }
    }
    // Runs once per call, after the sub-blocks. With an output gain of 4 the default floor becomes
    // 2.5e-7; gains below 1 do not raise it.
    if (! silent && silenceFloor > 0.0f)
    {
        // The floor holds after the output gain, whichever of its last two values is louder.
        const float floor = silenceFloor / std::max (1.0f, std::max (currentGain, gainBefore));
        first.dropBelow (floor);
        second.dropBelow (floor);
        sympa.dropBelow (floor);
    }
}
