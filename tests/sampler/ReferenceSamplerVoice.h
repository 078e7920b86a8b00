/*
 * Renders one block of a voice in two stages. First it settles the values that hold for the block:
 * sources, glide, transpose, pressure target, effects targets, and gain and pan ramps. Then the
 * loop steps the envelope, reads and filters a frame, applies pressure, gain and effects, and adds
 * the result to the output before moving the positions. Envelope, pressure, glide, filter states
 * and last gains live in the voice and carry over between blocks, so blocks must be rendered in
 * order, and an early return leaves whatever lies after it unadvanced.
 */
#pragma once
// The sampler voice as it rendered before its block-wise rewrite: one sample at a time, every
// stage of the envelope, the read, the shaping and the mix inside one loop. Kept as the
// reference the faster voice is compared with (the same sound within 60 dB). Its read takes
// the two frames around each position on their own, each silent outside the buffer.
#include "engines/sampler/SamplerEngine.h"
#include "engines/sampler/SamplerVoice.h"
#include "core/realtime/LiveSources.h"
#include <algorithm>
#include <cmath>

namespace reference
{
// Each setting is loaded on its own, with no ordering promised between one setting and the next.
constexpr auto rl = std::memory_order_relaxed;

inline void panGains (float pan, float& left, float& right) noexcept
{
    // Maps -1..1 to an angle of 0..pi/2 for constant power: pan 0 gives pi/4 and 0.707 on both
    // sides, and -1 gives left 1, right 0. Values outside the range are held at its ends.
    const float theta = pan < -1.0f ? 0.0f : (std::min (pan, 1.0f) + 1.0f) * juce::MathConstants<float>::pi * 0.25f;
    left = std::cos (theta);
    right = std::sin (theta);
}

inline float zoneGainOf (float atten) noexcept
{
    if (atten <= 0.0f) return 1.0f;   // a zone is never raised above unity
    // Attenuation is in dB: 20 gives 0.1 and 6 gives about 0.5. From 100 dB on the gain is exactly
    // zero.
    return atten < 100.0f ? std::pow (10.0f, -atten / 20.0f) : 0.0f;
}

inline float readFrame (const PlaybackBuffer& b, int frames, double pos) noexcept
{
    // floor, not a plain cast, so that positions before the buffer round downwards: -0.25 gives i
    // = -1 and t = 0.75, and the read fades in as 0.75 of frame 0.
    const int i = (int) std::floor (pos);
    const float t = (float) (pos - (double) i);
    const float x0 = i >= 0 && i < frames ? b.getSample (0, i) : 0.0f;
    const float x1 = i + 1 >= 0 && i + 1 < frames ? b.getSample (0, i + 1) : 0.0f;
    return x0 + (x1 - x0) * t;
}

// One step of a two-pole state-variable low-pass. s[0] carries the band state and s[1] the low
// state to the next sample, so each sound needs its own pair. For a steady input e settles to zero
// and the output equals the input.
inline float antiAlias (float x, float* s, float a1, float a2, float a3) noexcept
{
    const float e = x - s[1];
    const float band = a1 * s[0] + a2 * e;
    const float low = s[1] + a2 * s[0] + a3 * e;
    s[0] = 2.0f * band - s[0];
    s[1] = 2.0f * low - s[1];
    return low;
}

inline float slewOnce (const ModAmounts& r, float m, float& state, bool& first, int n, double rate) noexcept
{
    // The first block of a note takes the modulation as it stands, since there is no earlier value
    // to move from.
    if (first)
    {
        state = m;
        first = false;
        return state;
    }
    const float d = m - state;
    const float time = d > 0.0f ? r.slewRise.load (rl) : r.slewFall.load (rl);
    // Block length is inside the exponent, so with a steady target two blocks of 64 end where one
    // of 128 does. A time of 100 ms and 441 samples at 44.1 kHz give about 0.095; times of 0.5 ms
    // or less arrive at once.
    const float coef = (time > 0.5f && rate > 0.0) ? 1.0f - (float) std::exp (-1000.0 * n / ((double) time * rate)) : 1.0f;
    state += coef * d;
    return state;
}

/** A sampler voice rendering with the per-sample code. */
struct SamplerVoice : OndavellVoice
{
    // Adds the voice to what out already holds and never clears it. Once the note ends part way,
    // the remaining samples get nothing from this voice.
    void renderNextBlock (juce::AudioBuffer<float>& out, int startSample, int n) override
    {
        if (! active || sample == nullptr || sample->getNumSamples() <= 0 || sample->getNumChannels() <= 0)
            return;
        if (layer != nullptr)
        {
            // A negative solo value means none is set. A voice that is soloed out returns before
            // anything advances, so its position, envelope and glide stand still meanwhile.
            const int soloS = layer->soloSample.load (rl), soloL = layer->soloLayer.load (rl);
            if ((soloS >= 0 && soloS != sampleIndex) || (soloL >= 0 && soloL != layerIndex))
                return;
        }
        const double rate = sr();

        // Sources with the legato hold, then the hold advances.
        auto src = noteSources (false);
        // Applied before the modulation sources are built, so those see the held values, and
        // before advance, so this block uses the hold as it stood at its start.
        floors.apply (src.p, src.t);
        floors.advance (n);
        const auto ms = modSources (src, true);
        auto sum = [&] (const ModAmounts* r) { return r != nullptr ? r->offset (ms) : 0.0f; };

        // Pressure smoothing coefficient.
        const float smoothBase = layer != nullptr ? layer->pressureSmooth.load (rl) : 25.0f;
        // At least 1 ms, which keeps the exponent below finite whatever the modulation adds.
        const float smMs = std::max (1.0f, smoothBase + sum (layer != nullptr ? &layer->pressSmoothMod : nullptr));
        // The exponential is recomputed only when the time or the rate has changed. At 25 ms and
        // 44.1 kHz the coefficient is about 0.0009 per sample.
        if (smMs != pressure.smoothMs || (float) rate != pressure.smoothRate)
        {
            pressure.smoothCoef = 1.0f - (float) std::exp (-1000.0 / ((double) smMs * rate));
            pressure.smoothMs = smMs;
            pressure.smoothRate = (float) rate;
        }
        // Soft notes are held up at 0.15, so a velocity of 0.05 plays as 0.15. With velocity
        // switched off the factor is 1.
        const float velLevel = (layer == nullptr || layer->velEnabled.load (rl)) ? std::max (src.v, 0.15f) : 1.0f;

        // Glide advances by whole blocks.
        if (glide.left > n)
        {
            // step is a ratio per sample, so a block of n multiplies by its nth power. The pitch
            // is constant within a block; the block that reaches the end takes the target itself,
            // which drops any rounding error.
            glide.current *= std::pow (glide.step, (float) n);
            glide.left -= n;
        }
        else
        {
            glide.current = glide.target;
            glide.left = 0;
        }

        // Transpose from the layer's block values and the note's sums (no key terms).
        float T = 1.0f;
        if (layer != nullptr)
        {
            const auto noKey = modSources (src, false);
            auto sumNoKey = [&] (const ModAmounts& r) { return r.offsetWithoutKeyCurve (noKey); };
            const float tune = layer->performance.effTuneSemis.load (rl) + sumNoKey (layer->tuneMod);
            const float fine = layer->performance.effFineCents.load (rl) + sumNoKey (layer->fineMod);
            // Fine is in cents: 1 semitone and 50 cents make 1.5, and 2^(1.5 / 12) is about 1.09.
            // Without a layer T stays 1.
            T = std::exp2 ((tune + fine * 0.01f) / 12.0f);
        }

        const int frames = sample->getNumSamples();
        // A range end of zero, or one at or beyond the buffer's end, means the whole buffer.
        const int E = (rangeEnd > 0 && rangeEnd < frames) ? rangeEnd : frames;
        const bool loopOn = hasLoop && ! oneShot;
        // A loop end that is not after the loop start counts as unset, and the loop then runs to
        // the last frame.
        const int L = loopEnd > loopStart ? loopEnd : E - 1;
        // Demands a loop of positive length, because that length is the divisor when the position
        // wraps.
        const bool canLoop = loopOn && L > loopStart;

        // Anti-alias coefficients.
        const float aaFc = (float) std::min (0.499 * rate, 19999.943);
        // The fixed cutoff is stored as the key, not aaFc. That is enough because aaFc depends on
        // nothing else but the rate, which is compared too.
        if (aaCutoff != 19999.943f || aaReso != 0.0f || aaRate != (float) rate)
        {
            const float g = std::tan (juce::MathConstants<float>::pi * aaFc / (float) rate);
            aaA1 = 1.0f / (1.0f + g * (g + 2.0f));
            aaA2 = aaA1 * g;
            aaA3 = aaA2 * g;
            aaCutoff = 19999.943f; aaReso = 0.0f; aaRate = (float) rate;
        }

        // Pressure target and peak.
        float q = 0.0f;
        {
            const float thrBase = layer != nullptr ? layer->pressureThreshold.load (rl) : 0.0f;
            const float curveBase = layer != nullptr ? layer->pressureCurve.load (rl) : 1.0f;
            const float thr = std::clamp (thrBase + sum (layer != nullptr ? &layer->pressThreshMod : nullptr), 0.0f, 0.5f);
            const float curve = std::clamp (curveBase + sum (layer != nullptr ? &layer->pressCurveMod : nullptr), 0.5f, 4.0f);
            // With threshold 0.2 and curve 2, a pressure of 0.6 becomes (0.4 / 0.8)^2 = 0.25.
            // Pressure at or under the threshold gives zero.
            q = src.p <= thr ? 0.0f : std::pow (std::clamp ((src.p - thr) / std::max (1.0f - thr, 0.001f), 0.0f, 1.0f), curve);
        }
        // The peak follows rises at once and falls by full scale in a quarter of a second, 0.04
        // for 441 samples at 44.1 kHz. Release (stage 5) leaves it frozen for the tail to use.
        if (envelope.stage != 0 && envelope.stage != 5)
            pressure.peak = std::max (pressure.peak - (float) n / (0.25f * (float) rate), q);

        const bool fxLinked = layer != nullptr;
        // Has to come before the loop, since processSample works from the targets and the cutoff
        // step set here.
        if (fxLinked)
            fx.updateBlock (layer->voiceFx, (float) rate, currentlyPlayingNote.initialNote, src.p, src.t, src.b, src.v, src.w, n);
        const float volGain = fxLinked ? fx.volumeGain : 1.0f;

        // Per-note gain and pan ramps.
        float g0 = 1.0f, gStep = 0.0f;
        if (layer != nullptr && layer->gainPerNote.load (rl))
        {
            const float m = slewOnce (layer->gainMod, sum (&layer->gainMod), gainPan.gainModSlewed, gainPan.gainFirstBlock, n, rate);
            const float G = std::clamp (layer->gain.load (rl) + m, 0.0f, 1.5f);
            // A negative lastGain marks that there is no earlier block to ramp from, so the gain
            // starts flat at its target.
            g0 = gainPan.lastGain < 0.0f ? G : gainPan.lastGain;
            // A move from 0.5 to 1.0 over 100 samples is 0.005 a sample. The ramp ends on G, where
            // the next block begins, so block edges make no jump.
            gStep = n > 0 ? (G - g0) / (float) n : 0.0f;
            gainPan.lastGain = G;
        }
        else
            gainPan.lastGain = -1.0f;

        float pl0 = 1.0f, pr0 = 1.0f, plStep = 0.0f, prStep = 0.0f;
        if (layer != nullptr && layer->panPerNote.load (rl))
        {
            const float m = slewOnce (layer->panMod, sum (&layer->panMod), gainPan.panModSlewed, gainPan.panFirstBlock, n, rate);
            const float P = std::clamp (layer->pan.load (rl) + m, -1.0f, 1.0f);
            float l = 1.0f, r = 1.0f;
            // A centred pan keeps both sides at 1 and not at the 0.707 that panGains would give.
            if (P != 0.0f) panGains (P, l, r);
            pl0 = gainPan.lastPanLeft < 0.0f ? l : gainPan.lastPanLeft;
            pr0 = gainPan.lastPanRight < 0.0f ? r : gainPan.lastPanRight;
            plStep = n > 0 ? (l - pl0) / (float) n : 0.0f;
            prStep = n > 0 ? (r - pr0) / (float) n : 0.0f;
            gainPan.lastPanLeft = l;
            gainPan.lastPanRight = r;
        }
        else
        {
            gainPan.lastPanLeft = gainPan.lastPanRight = -1.0f;
            gainPan.panFirstBlock = true;
        }

        if (n <= 0) return;

        const PlaybackBuffer& data = *sample;
        const bool stereo = out.getNumChannels() >= 2;
        float* outL = out.getWritePointer (0);
        float* outR = stereo ? out.getWritePointer (1) : nullptr;
        // Source frames per output sample, fixed for the block: the note's ratio, the glide and
        // the transpose multiplied together.
        const double step = pitchRatio * glide.current * T;
        float g = g0, pl = pl0, pr = pr0;
        out.setNotClear();

        for (int i = 0; i < n; ++i)
        {
            // Envelope.
            switch (envelope.stage)
            {
                case 1:
                    envelope.level += envelope.attackStep;
                    // An attack step may overshoot, so the level is set to exactly 1 before the
                    // hold starts counting from zero.
                    if (envelope.level >= 1.0) { envelope.level = 1.0; envelope.stage = 2; envelope.holdCount = 0.0; }
                    break;
                case 2:
                    envelope.holdCount += 1.0;
                    // Counted before it is compared, so even a hold of zero lasts one sample.
                    if (envelope.holdCount >= envelope.holdSamples) envelope.stage = 3;
                    break;
                case 3:
                    envelope.level -= (envelope.level - envelope.sustainLevel) * envelope.decayCoef;
                    // The decay closes a share of the remaining distance each time and only creeps
                    // towards the sustain level, so within 0.0001 it is placed on it.
                    if (envelope.level <= envelope.sustainLevel + 0.0001) { envelope.level = envelope.sustainLevel; envelope.stage = 4; }
                    break;
                case 4:
                    envelope.level = envelope.sustainLevel;
                    break;
                case 5:
                    envelope.level -= envelope.level * envelope.releaseCoef;
                    // The release is exponential as well; below 0.0001, which is -80 dB, the note
                    // ends here in mid-block.
                    if (envelope.level < 0.0001) { envelope.level = 0.0; stopNow(); return; }
                    break;
                default:
                    stopNow();
                    return;
            }

            // The zone's own low-pass where it has one (its cutoff taken at each sample).
            const double seconds = (double) noteFrames / rate;
            // -1 stands for a key not yet released.
            const double released = releaseFrame < 0 ? -1.0 : (double) releaseFrame / rate;
            const float x = readFrame (data, frames, position);
            float y = 0.0f;
            if (zoneFilter.isOn())
                zoneFilter.run (zone, seconds, released, 0.0f, &x, &y, 1, aaState);
            else
                y = antiAlias (x, aaState, aaA1, aaA2, aaA3);
            // Counted after both times are taken, so the note's first sample is at 0 seconds.
            ++noteFrames;

            float pLevel = 1.0f;
            // Until pressure has been seen the note plays at full level, so input without pressure
            // is not silenced.
            if (pressure.seen)
            {
                // In release the target is the recent peak, or the present level if higher, so a
                // finger's falling pressure does not cut the tail short.
                const float target = envelope.stage == 5 ? std::max (pressure.peak, pressure.level) : q;
                pressure.level += (target - pressure.level) * pressure.smoothCoef;
                pLevel = pressure.level;
            }
            float S = (float) envelope.level * pLevel * velLevel * volGain;
            // A NaN or infinity would spread into everything mixed after it, so it becomes silence
            // for this sample.
            if (! std::isfinite (S)) S = 0.0f;
            currentAmplitude = zoneGain * S;

            if (fxLinked) y = fx.processSample (y, fx.filterState);
            const float o = zoneGain * S * g * y;
            if (stereo)
            {
                outL[startSample + i] += zonePanLeft * o * pl;
                outR[startSample + i] += zonePanRight * o * pr;
            }
            else
                outL[startSample + i] += o;

            for (auto& e : extraLayers)
            {
                if (e.buffer == nullptr) continue;
                const int ef = e.buffer->getNumSamples();
                // A finished extra layer is skipped while the others play on. The voice's own
                // sample decides when the whole note ends.
                if (e.position >= (double) ef || e.buffer->getNumChannels() <= 0) continue;
                const bool loopsE = e.hasLoop && ! oneShot;
                const int Le = e.loopEnd > e.loopStart ? e.loopEnd : ef - 1;
                float xe = readFrame (*e.buffer, ef, e.position), ye = 0.0f;
                if (e.filter.isOn())
                    e.filter.run (e.zone, seconds, released, 0.0f, &xe, &ye, 1, e.aaState);
                else
                    ye = antiAlias (xe, e.aaState, aaA1, aaA2, aaA3);
                // processSample has already moved the cutoff for this sample; the extra layers use
                // shapeSample, each with its own filter state.
                if (fxLinked) ye = fx.shapeSample (ye, e.fxState);
                const float oe = e.gain * S * g * ye;
                if (stereo)
                {
                    outL[startSample + i] += e.panLeft * oe * pl;
                    outR[startSample + i] += e.panRight * oe * pr;
                }
                else
                    outL[startSample + i] += oe;
                // Each extra layer has its own pitch ratio, but glide and transpose are shared, so
                // the layers bend together.
                e.position += e.pitchRatio * glide.current * T;
                if (loopsE && Le > e.loopStart && e.position >= Le)
                    e.position = e.loopStart + std::fmod (e.position - e.loopStart, (double) (Le - e.loopStart));
            }

            position += step;
            if (canLoop && position >= L)
                position = loopStart + std::fmod (position - loopStart, (double) (L - loopStart));
            else if (position >= E)
            {
                stopNow();
                return;
            }
            // Stepped after use, so the first sample sounds at the level where the last block
            // ended.
            g += gStep;
            pl += plStep;
            pr += prStep;
        }
    }
};
} // namespace reference
