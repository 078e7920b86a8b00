#include "engines/synth/VoiceSources.h"
#include "engines/synth/MoogParams.h"
#include <cmath>

namespace
{
constexpr float maxUniform = 0.99999988f;
constexpr double twoPi = 6.283185307179586;
constexpr auto rx = std::memory_order_relaxed;

inline float uniform (juce::Random& r) noexcept { return std::min (r.nextFloat(), maxUniform); }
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
    l = level * (p <= 0.0f ? 1.0f : 1.0f - p);
    r = level * (p >= 0.0f ? 1.0f : 1.0f + p);
}

inline float sawAt (double phase) noexcept { return 2.0f * (float) phase - 1.0f; }
inline float sineAt (double phase) noexcept { return (float) std::sin (twoPi * phase); }
inline float squareAt (double phase) noexcept { return (float) phase < 0.5f ? 1.0f : -1.0f; }
inline float triangleAt (double phase) noexcept
{
    const float p = (float) phase;
    return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
}

/** m values of a shape from phase p on, p moving by step each sample. */
template <typename Shape>
inline void shapeRun (Shape shape, double& p, double step, float* v, int m) noexcept
{
    for (int i = 0; i < m; ++i)
    {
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
        default: return false;
    }
}

inline float warpFactor (int mode, float warp) noexcept
{
    return mode == 1 ? 1.0f + 3.0f * warp : (mode == 4 ? 1.0f + 2.0f * warp : 1.0f);
}
} // namespace

int VoiceSources::mipLevelFor (double step, double w) noexcept
{
    const double ws = w * step;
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
    for (int i = 0; i < synthlimits::maxUnison; ++i) osc1Phase[i] = uniform (rng);
    for (int i = 0; i < synthlimits::maxUnison; ++i) osc2Phase[i] = uniform (rng);
    subPhase = 0.0;
    firstBlock = true;
    noteFresh = true;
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
    numUnison = juce::jlimit (1, synthlimits::maxUnison, requested);
    const float D = clampf (p.unisonDetune.load (rx) + mod.u[M::uniDetune], 0.0f, 50.0f);
    const float S = clampf (p.unisonSpread.load (rx) + mod.u[M::uniSpread], 0.0f, 1.0f);
    if (numUnison >= 2 && requested >= 2)
    {
        for (int i = 0; i < numUnison; ++i)
        {
            const float q = 2.0f * (float) i / (float) (numUnison - 1) - 1.0f;
            unisonRatio[i] = std::exp2 ((double) q * D / 2.0 / 1200.0);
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
    unisonScale = 1.0f / std::sqrt ((float) numUnison);

    // 2. Oscillator 1.
    waveform1 = p.waveform.load (rx);
    table1 = waveform1 == 5 ? p.wavetable1.get() : nullptr;
    pos1.target = clampf (p.wtPosition.load (rx) + mod.m[M::wtPos], 0.0f, 1.0f);
    warpMode1 = p.wtWarpMode.load (rx);
    spectral = p.wtSpectral.load (rx);
    ramps[rWarp1].target = clampf (p.wtWarp.load (rx) + mod.m[M::wtWarp], 0.0f, 1.0f);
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
    osc2Ratio = std::exp2 (((double) p.osc2Semis.load (rx) + mod.m[M::osc2Semis]
                            + ((double) p.osc2Fine.load (rx) + mod.m[M::osc2Fine]) / 100.0) / 12.0);
    mip2 = table2 != nullptr ? mipLevelFor (in.baseStep * osc2Ratio, warpFactor (warpMode2, ramps[rWarp2].target)) : 0;

    // 4. Sub.
    subOn = p.subEnabled.load (rx);
    subWave = p.subWave.load (rx);
    ramps[rSub].target = clampf (p.subLevel.load (rx) + mod.m[M::subLevel], 0.0f, 1.0f);
    subRatio = std::exp2 ((double) p.subOctave.load (rx) + ((double) p.subSemis.load (rx) + mod.m[M::subTune]) / 12.0);

    // 5. Noise flags.
    noiseOn = p.noiseEnabled.load (rx);
    ramps[rNoise].target = clampf (p.noiseLevel.load (rx) + mod.m[M::noiseLevel], 0.0f, 1.0f);
    noiseDirect = p.noiseDirectOut.load (rx);
    noiseKeytrack = p.noiseKeytrack.load (rx);
    noiseOneShot = p.noiseOneShot.load (rx);
    noiseColour = p.noiseColor.load (rx);
    noiseFilterOn = p.noiseFilterEnabled.load (rx);

    // 6. Noise filter.
    if (noiseFilterOn)
    {
        float fc = p.noiseFilterCutoffHz.load (rx) * std::exp2 (mod.m[M::noiseFilterCutoff]);
        fc = ! (fc >= 20.0f) ? 20.0f : std::min (fc, 0.499f * (float) sr);
        const float r = clampf (p.noiseFilterReso.load (rx) + mod.m[M::noiseFilterReso], 0.0f, 0.99f);
        const float g = std::tan (juce::MathConstants<float>::pi * fc / (float) sr);
        nfK = 2.0f - 2.0f * r;
        nfA1 = 1.0f / (1.0f + g * (g + nfK));
        nfA2 = g * nfA1;
        nfA3 = g * nfA2;
        noiseFilterType = p.noiseFilterType.load (rx);
    }

    // 7. Shared block.
    sharedL = in.sharedLeft;
    sharedR = in.sharedRight;
    sharedLen = in.sharedLength;
    sharedOffset = in.sharedOffset;
    noiseShared = p.noiseMono.load (rx) && ! noiseKeytrack && sharedL != nullptr && sharedR != nullptr && sharedLen > 0;

    // 8. Noise tuning.
    noiseRatio = std::exp2 (((double) p.noiseTuneSemis.load (rx) + mod.m[M::noiseTune]) / 12.0
                            + ((double) p.noiseFineCents.load (rx) + mod.m[M::noiseFineM]) / 1200.0);

    // 9. The layer's current recording (acquired by the layer at the top of its block).
    recording = p.noiseSample.get();

    // 10. Recording start.
    const int L = recording != nullptr ? recording->length() : 0;
    if (L > 0)
    {
        noiseStep = recording->sampleRate / std::max (sr, 1.0) * noiseRatio
                  * (noiseKeytrack ? std::exp2 ((in.note - 60) / 12.0) : 1.0);
        if (noteFresh)
        {
            noisePos = noiseOneShot ? 0.0 : (double) (L - 1) * uniform (rng);
            noiseFinished = false;
        }
        if (noiseOneShot)
            noiseShared = false;
        else if (noisePos >= L || noisePos < 0.0)
            noisePos = 0.0;
    }
    noteFresh = false;

    // 11. Mix normaliser.
    float sum = level1;
    if (osc2Active) sum += level2;
    if (subOn) sum += ramps[rSub].target;
    if (noiseOn && ! noiseDirect) sum += ramps[rNoise].target;
    ramps[rMixNorm].target = 1.0f / std::max (1.0f, sum);

    // 12. Ramps.
    if (firstBlock)
    {
        for (auto& r : ramps) r.current = r.target;
        pos1.current = pos1.target;
        pos2.current = pos2.target;
        firstBlock = false;
    }
    const float posLen = (float) std::max (n, (int) std::floor (0.020 * sr) + 1);
    const float levelLen = (float) std::max (n, (int) std::floor (0.005 * sr) + 1);
    pos1.step = (pos1.target - pos1.current) / posLen;
    pos2.step = (pos2.target - pos2.current) / posLen;
    for (auto& r : ramps) r.step = (r.target - r.current) / levelLen;
    rampsMoving = pos1.step != 0.0f || pos2.step != 0.0f;
    for (const auto& r : ramps) rampsMoving = rampsMoving || r.step != 0.0f;
}

inline float VoiceSources::osc2Voice0 (juce::Random& rng) const noexcept
{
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
        case 4: return 2.0f * uniform (rng) - 1.0f;
        default: return 0.0f;
    }
}

float VoiceSources::subValue (int waveform, double phase) noexcept
{
    switch (waveform)
    {
        case 0: return sineAt (phase);
        case 1: return triangleAt (phase);
        case 2: return sawAt (phase);
        case 3: return squareAt (phase);
        default: return 0.0f;
    }
}

float VoiceSources::noiseSample (int index, juce::Random& rng, float& right) noexcept
{
    const int k = index - sharedOffset;
    if (noiseShared && k >= 0 && k < sharedLen)
    {
        right = sharedR[k];
        return sharedL[k];
    }
    const int L = recording != nullptr ? recording->length() : 0;
    if (L > 0)
    {
        if (noiseOneShot && (noiseFinished || noisePos >= L))
        {
            noiseFinished = true;
            right = 0.0f;
            return 0.0f;
        }
        const int j = juce::jlimit (0, L - 1, (int) noisePos);
        const float f = (float) (noisePos - j);
        const int k = j + 1 < L ? j + 1 : (noiseOneShot ? j : 0);
        const float* c0 = recording->buffer.getReadPointer (0);
        const float* c1 = recording->buffer.getReadPointer (recording->buffer.getNumChannels() > 1 ? 1 : 0);
        const float left = c0[j] + f * (c0[k] - c0[j]);
        right = c1[j] + f * (c1[k] - c1[j]);
        noisePos += noiseStep;
        // A step longer than the recording still wraps into [0, L).
        if (! noiseOneShot && noisePos >= L)
            noisePos = std::fmod (noisePos, (double) L);
        return left;
    }
    const float out = colour.next (2.0f * uniform (rng) - 1.0f, noiseColour);
    right = out;
    return out;
}

inline void VoiceSources::noiseAt (int index, juce::Random& rng, float& nL, float& nR) noexcept
{
    nR = 0.0f;
    nL = noiseSample (index, rng, nR);
    const float level = ramps[rNoise].current;
    nL *= level;
    nR *= level;
    if (noiseFilterOn)
    {
        float* ch[2] = { &nL, &nR };
        for (int c = 0; c < 2; ++c)
        {
            const float x = *ch[c];
            const float e = x - nfIc2[c];
            const float band = nfA1 * nfIc1[c] + nfA2 * e;
            const float low = nfIc2[c] + nfA2 * nfIc1[c] + nfA3 * e;
            nfIc1[c] = 2.0f * band - nfIc1[c];
            nfIc2[c] = 2.0f * low - nfIc2[c];
            *ch[c] = noiseFilterType == 2 ? band : (noiseFilterType == 1 ? x - nfK * band - low : low);
        }
        if (! std::isfinite (nfIc1[0] + nfIc2[0] + nfIc1[1] + nfIc2[1]))
            nfIc1[0] = nfIc2[0] = nfIc1[1] = nfIc2[1] = 0.0f;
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
        osc2Phase[i] = wrap01 (p2 + step * osc2Ratio);
    }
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
    if (noiseOn)
    {
        float nL, nR;
        noiseAt (index, rng, nL, nR);
        if (noiseDirect) { directL = nL; directR = nR; }
        else { accL += nL; accR += nR; }
    }

    const float norm = ramps[rMixNorm].current;
    mixL = accL * norm;
    mixR = accR * norm;
}

void VoiceSources::renderBlock (int index, int n, double baseStep, const FmInput& fm, juce::Random& rng,
                                float* mixL, float* mixR, float* directL, float* directR) noexcept
{
    if (fm.mode < 0 && ! rampsMoving && ! drawsPerOscillatorSample())
    {
        renderSteady (index, n, baseStep, rng, mixL, mixR, directL, directR);
        return;
    }
    const int fmLength = fm.samples != nullptr ? fm.length : 0;
    for (int i = 0; i < n; ++i)
    {
        advanceRamps();
        double step = baseStep;
        if (fm.mode >= 0)
        {
            float m = 0.0f;
            if (fm.mode == 0) m = index + i < fmLength ? fm.samples[index + i] : 0.0f;
            else if (fm.mode == 1) m = osc2Voice0 (rng);
            else m = 2.0f * uniform (rng) - 1.0f;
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
                    v1[i] = waveform1 == 5 ? 2.0f * (float) p1 - 1.0f : oscValue (waveform1, p1, rng);
                    p1 = wrap01 (p1 + step1);
                }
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
    if (noiseOn)
        for (int i = 0; i < n; ++i)
        {
            float nL, nR;
            noiseAt (index + i, rng, nL, nR);
            if (noiseDirect) { directL[i] = nL; directR[i] = nR; }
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
    if ((int) std::floor (0.020 * sr) < n)
    {
        pos1.current = pos1.target;
        pos2.current = pos2.target;
    }
    else
    {
        if (std::abs (pos1.current - pos1.target) < 1e-6f) pos1.current = pos1.target;
        if (std::abs (pos2.current - pos2.target) < 1e-6f) pos2.current = pos2.target;
    }
    const bool snapAll = (int) std::floor (0.005 * sr) < n;
    for (auto& r : ramps)
        if (snapAll || std::abs (r.current - r.target) < 1e-6f)
            r.current = r.target;
}
