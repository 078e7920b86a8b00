/*
 * Renders the oscillators, sub and noise of one voice into a stereo mix and a separate direct
 * output. setupBlock turns parameters and modulation into targets and per-sample steps,
 * renderBlock produces samples from them, and endBlock settles ramps that have arrived. Phases and
 * ramp positions carry over between blocks, and startNote draws new phases and makes the next
 * block start without ramps. renderBlock has two paths, by sample and by source, which must give
 * the same values, so a change to one belongs in the other too.
 */
#include "engines/synth/VoiceSources.h"
#include "engines/synth/MoogParams.h"
#include <cmath>

namespace
{
constexpr double twoPi = 6.283185307179586;
constexpr auto rx = std::memory_order_relaxed;

inline float uniform (juce::Random& r) noexcept { return VoiceNoise::uniform (r); }
/** p - floor (p), with the usual case (0 <= p < 2) done without the call; the same value. */
inline double wrap01 (double p) noexcept
{
    if (p >= 0.0 && p < 1.0) return p;
    if (p >= 1.0 && p < 2.0) return p - 1.0;
    return p - std::floor (p);
}
inline float clampf (float v, float lo, float hi) noexcept { return v < lo ? lo : (v > hi ? hi : v); }

inline void panGains (float level, float p, float& l, float& r) noexcept
{
    // Balance rather than equal power: the centre leaves both sides at full level, and p = 0.5
    // halves the left and keeps the right.
    l = level * (p <= 0.0f ? 1.0f : 1.0f - p);
    r = level * (p >= 0.0f ? 1.0f : 1.0f + p);
}

inline float sawAt (double phase) noexcept { return 2.0f * (float) phase - 1.0f; }
inline float sineAt (double phase) noexcept { return (float) std::sin (twoPi * phase); }
inline float squareAt (double phase) noexcept { return (float) phase < 0.5f ? 1.0f : -1.0f; }
inline float triangleAt (double phase) noexcept
{
    // Rises from -1 at phase 0 to 1 at phase 0.5, then falls back.
    const float p = (float) phase;
    return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
}

/** m values of a shape from phase p on, p moving by step each sample. */
template <typename Shape>
inline void shapeRun (Shape shape, double& p, double step, float* v, int m) noexcept
{
    for (int i = 0; i < m; ++i)
    {
        // The value is taken before the phase moves, as in renderSample; p is left ready for the
        // next run.
        v[i] = shape (p);
        p = wrap01 (p + step);
    }
}

/** shapeRun for an oscillator shape number 0..3 (saw, sine, square, triangle); false for others. */
inline bool plainShapeRun (int waveform, double& p, double step, float* v, int m) noexcept
{
    switch (waveform)
    {
        case 0: shapeRun (sawAt, p, step, v, m); return true;
        case 1: shapeRun (sineAt, p, step, v, m); return true;
        case 2: shapeRun (squareAt, p, step, v, m); return true;
        case 3: shapeRun (triangleAt, p, step, v, m); return true;
        // Noise, wavetable and unknown numbers leave v and p untouched, so the caller must fill
        // them itself.
        default: return false;
    }
}

inline float warpFactor (int mode, float warp) noexcept
{
    // How many times faster than normal the warp may read the table at its strongest: up to 4 in
    // mode 1 and 3 in mode 4. It makes mipLevelFor pick a table with fewer harmonics.
    return mode == 1 ? 1.0f + 3.0f * warp : (mode == 4 ? 1.0f + 2.0f * warp : 1.0f);
}
} // namespace

int VoiceSources::mipLevelFor (double step, double w) noexcept
{
    const double ws = w * step;
    // The number of harmonics that fit below half the sample rate. A step of 0.01 gives 50, and
    // the loop below stops at level 5, where 1024/32 = 32 fits; with w = 4 only 12.5 fit, which
    // gives level 7. A step near zero takes the full table.
    const double h = ws > 1e-9 ? 0.5 / ws : 1024.0;
    if (h >= 1024.0)
        return 0;
    for (int L = 1; L <= 10; ++L)
        if (1024.0 / (double) (1 << L) <= h)
            return L;
    return 10;
}

void VoiceSources::startNote (juce::Random& rng) noexcept
{
    // Phases are drawn for the maximum number of voices, whatever the setting, so each note takes
    // the same number of draws and a voice added during the note already has its phase.
    for (int i = 0; i < synthlimits::maxUnison; ++i) osc1Phase[i] = uniform (rng);
    for (int i = 0; i < synthlimits::maxUnison; ++i) osc2Phase[i] = uniform (rng);
    subPhase = 0.0;
    firstBlock = true;
    noise.startNote();
}

void VoiceSources::setupBlock (const BlockInputs& in, juce::Random& rng) noexcept
{
    const MoogParams& p = *in.params;
    const VoiceModBlock& mod = *in.mod;
    using M = VoiceModBlock;
    const int n = in.numSamples;
    const double sr = in.sampleRate;

    // 1. Unison.
    const int requested = p.unisonVoices.load (rx);
    // The limit also protects the fixed-size unison arrays.
    numUnison = juce::jlimit (1, synthlimits::maxUnison, requested);
    const float D = clampf (p.unisonDetune.load (rx) + mod.u[M::uniDetune], 0.0f, 50.0f);
    const float S = clampf (p.unisonSpread.load (rx) + mod.u[M::uniSpread], 0.0f, 1.0f);
    if (numUnison >= 2 && requested >= 2)
    {
        for (int i = 0; i < numUnison; ++i)
        {
            // q runs evenly from -1 to 1 and D is the full width in cents: three voices with D =
            // 20 lie at -10, 0 and 10 cents.
            const float q = 2.0f * (float) i / (float) (numUnison - 1) - 1.0f;
            unisonRatio[i] = std::exp2 ((double) q * D / 2.0 / 1200.0);
            // Equal-power panning: at full spread the first voice is on the left only, and at no
            // spread each voice has about 0.707 on both sides.
            const float a = (q * S / 2.0f + 0.5f) * juce::MathConstants<float>::halfPi;
            unisonL[i] = std::cos (a);
            unisonR[i] = std::sin (a);
        }
    }
    else
    {
        numUnison = 1;
        unisonRatio[0] = 1.0;
        unisonL[0] = unisonR[0] = 1.0f;
    }
    // Voices with unrelated phases add in power, so four of them are scaled by 0.5.
    unisonScale = 1.0f / std::sqrt ((float) numUnison);

    // 2. Oscillator 1.
    waveform1 = p.waveform.load (rx);
    // Without a table, shape 5 plays as a saw in both render paths.
    table1 = waveform1 == 5 ? p.wavetable1.get() : nullptr;
    pos1.target = clampf (p.wtPosition.load (rx) + mod.m[M::wtPos], 0.0f, 1.0f);
    warpMode1 = p.wtWarpMode.load (rx);
    spectral = p.wtSpectral.load (rx);
    ramps[rWarp1].target = clampf (p.wtWarp.load (rx) + mod.m[M::wtWarp], 0.0f, 1.0f);
    // The level comes from the warp's target, not its moving value, and holds for the whole block
    // and each unison voice.
    mip1 = table1 != nullptr ? mipLevelFor (in.baseStep, warpFactor (warpMode1, ramps[rWarp1].target)) : 0;
    const float level1 = clampf (p.osc1Level.load (rx) + mod.m[M::osc1Level], 0.0f, 1.0f);
    panGains (level1, clampf (p.osc1Pan.load (rx) + mod.m[M::osc1Pan], -1.0f, 1.0f),
              ramps[rOsc1L].target, ramps[rOsc1R].target);

    // 3. Oscillator 2.
    osc2On = p.osc2Enabled.load (rx);
    waveform2 = juce::jlimit (0, 5, p.osc2Waveform.load (rx));
    if (waveform2 == 5 && osc2On)
    {
        table2 = p.wavetable2.get();
        // Unlike oscillator 1, this one falls silent without its table, and its level then stays
        // out of the mix normaliser.
        osc2Active = table2 != nullptr;
    }
    else
    {
        table2 = nullptr;
        osc2Active = osc2On;
    }
    pos2.target = clampf (p.wt2Position.load (rx) + mod.m[M::wt2Pos], 0.0f, 1.0f);
    warpMode2 = p.wt2WarpMode.load (rx);
    ramps[rWarp2].target = clampf (p.wt2Warp.load (rx) + mod.m[M::wt2Warp], 0.0f, 1.0f);
    const float level2 = clampf (p.osc2Level.load (rx) + mod.m[M::osc2Level], 0.0f, 1.0f);
    panGains (level2, clampf (p.osc2Pan.load (rx) + mod.m[M::osc2Pan], -1.0f, 1.0f),
              ramps[rOsc2L].target, ramps[rOsc2R].target);
    // Semitones and cents together: 7 semitones and 50 cents give 2 to the power 7.5/12, about
    // 1.542.
    osc2Ratio = std::exp2 (((double) p.osc2Semis.load (rx) + mod.m[M::osc2Semis]
                            + ((double) p.osc2Fine.load (rx) + mod.m[M::osc2Fine]) / 100.0) / 12.0);
    mip2 = table2 != nullptr ? mipLevelFor (in.baseStep * osc2Ratio, warpFactor (warpMode2, ramps[rWarp2].target)) : 0;

    // 4. Sub.
    subOn = p.subEnabled.load (rx);
    subWave = p.subWave.load (rx);
    ramps[rSub].target = clampf (p.subLevel.load (rx) + mod.m[M::subLevel], 0.0f, 1.0f);
    subRatio = std::exp2 ((double) p.subOctave.load (rx) + ((double) p.subSemis.load (rx) + mod.m[M::subTune]) / 12.0);

    // 5. Noise: its level here, the rest in its own set-up.
    ramps[rNoise].target = clampf (p.noiseLevel.load (rx) + mod.m[M::noiseLevel], 0.0f, 1.0f);
    noise.setupBlock (p, mod, { in.sharedLeft, in.sharedRight, in.sharedLength, in.sharedOffset }, sr, in.note, rng);

    // 11. Mix normaliser.
    float sum = level1;
    if (osc2Active) sum += level2;
    if (subOn) sum += ramps[rSub].target;
    if (noise.on && ! noise.direct) sum += ramps[rNoise].target;
    ramps[rMixNorm].target = 1.0f / std::max (1.0f, sum);

    // 12. Ramps.
    if (firstBlock)
    {
        // A new note starts on its own settings instead of sliding from those of the note before.
        for (auto& r : ramps) r.current = r.target;
        pos1.current = pos1.target;
        pos2.current = pos2.target;
        firstBlock = false;
    }
    // Ramps last at least about 20 ms for table positions and 5 ms for the rest, or the whole
    // block when that is longer. In shorter blocks the step is set again from the remaining gap,
    // so the value nears its target ever more slowly; endBlock closes the last bit.
    const float posLen = (float) std::max (n, (int) std::floor (0.020 * sr) + 1);
    const float levelLen = (float) std::max (n, (int) std::floor (0.005 * sr) + 1);
    pos1.step = (pos1.target - pos1.current) / posLen;
    pos2.step = (pos2.target - pos2.current) / posLen;
    for (auto& r : ramps) r.step = (r.target - r.current) / levelLen;
    // This flag decides whether renderBlock may take the steady path, which reads each ramp only
    // once.
    rampsMoving = pos1.step != 0.0f || pos2.step != 0.0f;
    for (const auto& r : ramps) rampsMoving = rampsMoving || r.step != 0.0f;
}

inline float VoiceSources::osc2Voice0 (juce::Random& rng) const noexcept
{
    // Silence here means a modulation of zero, which leaves the pitch as it is. The phase is only
    // read; renderSample moves it afterwards.
    if (! osc2Active)
        return 0.0f;
    if (table2 != nullptr)
        return table2->sampleWarped (pos2.current, (float) osc2Phase[0], mip2, warpMode2, ramps[rWarp2].current, spectral);
    return oscValue (waveform2, osc2Phase[0], rng);
}

inline void VoiceSources::advanceRamps() noexcept
{
    if (! rampsMoving)
        return;
    // Rounding in the steps could carry a position just past the table's ends, hence the clamp.
    if (pos1.step != 0.0f) pos1.current = clampf (pos1.current + pos1.step, 0.0f, 1.0f);
    if (pos2.step != 0.0f) pos2.current = clampf (pos2.current + pos2.step, 0.0f, 1.0f);
    for (auto& r : ramps)
        if (r.step != 0.0f) r.current += r.step;
}

float VoiceSources::oscValue (int waveform, double phase, juce::Random& rng) const noexcept
{
    switch (waveform)
    {
        case 0: return sawAt (phase);
        case 1: return sineAt (phase);
        case 2: return squareAt (phase);
        case 3: return triangleAt (phase);
        // Each call takes one draw, so the number and order of calls affect what a seeded voice
        // plays.
        case 4: return 2.0f * uniform (rng) - 1.0f;
        default: return 0.0f;
    }
}

float VoiceSources::subValue (int waveform, double phase) noexcept
{
    // The sub numbers its shapes differently from the oscillators: 0 is sine here but saw in
    // oscValue, so the two switches cannot be merged.
    switch (waveform)
    {
        case 0: return sineAt (phase);
        case 1: return triangleAt (phase);
        case 2: return sawAt (phase);
        case 3: return squareAt (phase);
        default: return 0.0f;
    }
}

inline void VoiceSources::renderSample (int index, double s, juce::Random& rng, float& mixL, float& mixR,
                                 float& directL, float& directR) noexcept
{
    float accL = 0.0f, accR = 0.0f;
    const float g1L = ramps[rOsc1L].current, g1R = ramps[rOsc1R].current;
    const float g2L = ramps[rOsc2L].current, g2R = ramps[rOsc2R].current;
    const float w1 = ramps[rWarp1].current, w2 = ramps[rWarp2].current;
    for (int i = 0; i < numUnison; ++i)
    {
        const double p1 = osc1Phase[i], p2 = osc2Phase[i];
        float v1;
        if (waveform1 == 5)
            v1 = table1 != nullptr ? table1->sampleWarped (pos1.current, (float) p1, mip1, warpMode1, w1, spectral)
                                   : 2.0f * (float) p1 - 1.0f;
        else
            v1 = oscValue (waveform1, p1, rng);
        float cL = v1 * g1L, cR = v1 * g1R;
        if (osc2Active)
        {
            const float v2 = table2 != nullptr ? table2->sampleWarped (pos2.current, (float) p2, mip2, warpMode2, w2, spectral)
                                               : oscValue (waveform2, p2, rng);
            cL += v2 * g2L;
            cR += v2 * g2R;
        }
        accL += cL * unisonL[i];
        accR += cR * unisonR[i];
        const double step = unisonRatio[i] * s;
        osc1Phase[i] = wrap01 (p1 + step);
        // The phase moves even while oscillator 2 is off, so switching it on does not depend on
        // when it last sounded.
        osc2Phase[i] = wrap01 (p2 + step * osc2Ratio);
    }
    // Scaled before the sub and noise are added, because those sound once and not per unison
    // voice.
    accL *= unisonScale;
    accR *= unisonScale;

    if (subOn)
    {
        const float v = subValue (subWave, subPhase) * ramps[rSub].current;
        subPhase = wrap01 (subPhase + subRatio * s);
        accL += v;
        accR += v;
    }

    directL = directR = 0.0f;
    if (noise.on)
    {
        float nL, nR;
        noise.at (index, rng, ramps[rNoise].current, nL, nR);
        // Direct noise goes past the normaliser below and keeps its own level.
        if (noise.direct) { directL = nL; directR = nR; }
        else { accL += nL; accR += nR; }
    }

    const float norm = ramps[rMixNorm].current;
    mixL = accL * norm;
    mixR = accR * norm;
}

void VoiceSources::renderBlock (int index, int n, double baseStep, const FmInput& fm, juce::Random& rng,
                                float* mixL, float* mixR, float* directL, float* directR) noexcept
{
    // A noise oscillator must stay on the per-sample path: rendered by source, it would take its
    // random values in another order.
    if (fm.mode < 0 && ! rampsMoving && ! drawsPerOscillatorSample())
    {
        renderSteady (index, n, baseStep, rng, mixL, mixR, directL, directR);
        return;
    }
    const int fmLength = fm.samples != nullptr ? fm.length : 0;
    for (int i = 0; i < n; ++i)
    {
        // Moving before rendering lets a ramp as long as the block reach its target on the last
        // sample.
        advanceRamps();
        double step = baseStep;
        if (fm.mode >= 0)
        {
            float m = 0.0f;
            // Samples past the end of the modulation buffer, or a missing buffer, count as zero.
            if (fm.mode == 0) m = index + i < fmLength ? fm.samples[index + i] : 0.0f;
            else if (fm.mode == 1) m = osc2Voice0 (rng);
            else m = 2.0f * uniform (rng) - 1.0f;
            // Modulation is in octaves: with a depth of 1, m = 1 doubles the step and m = -1
            // halves it, so it never turns negative.
            step *= std::exp2 ((double) (m * fm.depthOct));
        }
        renderSample (index + i, step, rng, mixL[i], mixR[i], directL[i], directR[i]);
    }
}

bool VoiceSources::drawsPerOscillatorSample() const noexcept
{
    const bool noise1 = waveform1 == 4;
    const bool noise2 = osc2Active && table2 == nullptr && waveform2 == 4;
    return noise1 || noise2;
}

void VoiceSources::renderSteady (int index, int n, double s, juce::Random& rng, float* mixL, float* mixR,
                                 float* directL, float* directR) noexcept
{
    // With no ramp moving, no frequency modulation and no oscillator drawing random values,
    // each unison voice and each source runs over the whole piece in turn. A sample's sums
    // are made in the same order as in renderSample, so the values are the same.
    for (int i = 0; i < n; ++i)
        mixL[i] = mixR[i] = 0.0f;
    const float g1L = ramps[rOsc1L].current, g1R = ramps[rOsc1R].current;
    const float g2L = ramps[rOsc2L].current, g2R = ramps[rOsc2R].current;
    const float w1 = ramps[rWarp1].current, w2 = ramps[rWarp2].current;
    // Small stack buffers keep the audio thread from allocating; a piece of 150 samples runs as
    // 64, 64 and 22.
    float v1[64], v2[64];
    for (int u = 0; u < numUnison; ++u)
    {
        const double step1 = unisonRatio[u] * s;
        const double step2 = step1 * osc2Ratio;
        const float uL = unisonL[u], uR = unisonR[u];
        for (int done = 0; done < n; done += 64)
        {
            const int m = std::min (64, n - done);
            double p1 = osc1Phase[u], p2 = osc2Phase[u];
            if (waveform1 == 5 && table1 != nullptr)
                for (int i = 0; i < m; ++i)
                {
                    v1[i] = table1->sampleWarped (pos1.current, (float) p1, mip1, warpMode1, w1, spectral);
                    p1 = wrap01 (p1 + step1);
                }
            else if (! plainShapeRun (waveform1, p1, step1, v1, m))
                for (int i = 0; i < m; ++i)
                {
                    // Only shape 5 without a table and unknown numbers get here, since noise was
                    // kept off this path.
                    v1[i] = waveform1 == 5 ? 2.0f * (float) p1 - 1.0f : oscValue (waveform1, p1, rng);
                    p1 = wrap01 (p1 + step1);
                }
            // In the chain below, the call to plainShapeRun does the rendering itself when it
            // returns true. The last branch must therefore test osc2Active again; a plain else
            // would move the phase twice.
            if (osc2Active && table2 != nullptr)
                for (int i = 0; i < m; ++i)
                {
                    v2[i] = table2->sampleWarped (pos2.current, (float) p2, mip2, warpMode2, w2, spectral);
                    p2 = wrap01 (p2 + step2);
                }
            else if (osc2Active && ! plainShapeRun (waveform2, p2, step2, v2, m))
                for (int i = 0; i < m; ++i)
                {
                    v2[i] = oscValue (waveform2, p2, rng);
                    p2 = wrap01 (p2 + step2);
                }
            else if (! osc2Active)
                for (int i = 0; i < m; ++i)
                    p2 = wrap01 (p2 + step2);
            // Stored after each piece, so the next 64 samples continue from here.
            osc1Phase[u] = p1;
            osc2Phase[u] = p2;
            float* outL = mixL + done;
            float* outR = mixR + done;
            if (osc2Active)
                for (int i = 0; i < m; ++i)
                {
                    float cL = v1[i] * g1L, cR = v1[i] * g1R;
                    cL += v2[i] * g2L;
                    cR += v2[i] * g2R;
                    outL[i] += cL * uL;
                    outR[i] += cR * uR;
                }
            else
                for (int i = 0; i < m; ++i)
                {
                    // The product is taken left to right, level first and then unison gain, which
                    // gives the same rounding as renderSample.
                    outL[i] += v1[i] * g1L * uL;
                    outR[i] += v1[i] * g1R * uR;
                }
        }
    }
    for (int i = 0; i < n; ++i)
    {
        mixL[i] *= unisonScale;
        mixR[i] *= unisonScale;
    }

    if (subOn)
    {
        const float level = ramps[rSub].current;
        const double subStep = subRatio * s;
        for (int i = 0; i < n; ++i)
        {
            const float v = subValue (subWave, subPhase) * level;
            subPhase = wrap01 (subPhase + subStep);
            mixL[i] += v;
            mixR[i] += v;
        }
    }

    for (int i = 0; i < n; ++i)
        directL[i] = directR[i] = 0.0f;
    if (noise.on)
        for (int i = 0; i < n; ++i)
        {
            float nL, nR;
            // With no oscillator drawing, the noise is the only user of rng here, so running it
            // last keeps its draws in sample order.
            noise.at (index + i, rng, ramps[rNoise].current, nL, nR);
            if (noise.direct) { directL[i] = nL; directR[i] = nR; }
            else { mixL[i] += nL; mixR[i] += nR; }
        }

    const float norm = ramps[rMixNorm].current;
    for (int i = 0; i < n; ++i)
    {
        mixL[i] *= norm;
        mixR[i] *= norm;
    }
}

void VoiceSources::endBlock (int n, double sr) noexcept
{
    // True just when the ramp was as long as the block and has therefore ended; the assignment
    // removes its rounding error. For this to hold, n and sr must be those given to setupBlock.
    if ((int) std::floor (0.020 * sr) < n)
    {
        pos1.current = pos1.target;
        pos2.current = pos2.target;
    }
    else
    {
        // A gap this small is closed at once. Otherwise the shrinking steps would linger and keep
        // the voice off the steady path.
        if (std::abs (pos1.current - pos1.target) < 1e-6f) pos1.current = pos1.target;
        if (std::abs (pos2.current - pos2.target) < 1e-6f) pos2.current = pos2.target;
    }
    const bool snapAll = (int) std::floor (0.005 * sr) < n;
    for (auto& r : ramps)
        if (snapAll || std::abs (r.current - r.target) < 1e-6f)
            r.current = r.target;
}
