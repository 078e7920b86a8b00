// The synth voice's block renderer against the per-sample voice it replaced, kept here word for
// word as the reference: both play the same notes with the same random seeds, over each
// oscillator kind, the ladder at high resonance, unison, wavetables, the sub, noise, FM and the
// key-tracked filters. The difference stays 60 dB under the signal or better.
#include "SynthTestHelpers.h"
#include "engines/common/MonoLegatoSynth.h"
#include "engines/synth/FiltresSynth.h"
#include "engines/synth/MoogParams.h"
#include "engines/synth/MoogVoice.h"
#include "engines/synth/NoiseSample.h"
#include "engines/synth/Wavetable.h"
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <memory>

/** The per-sample voice as it was, run on a voice's own state (a friend of the voice classes). */
struct VoiceReference
{
    // Caps a random draw just below 1, so that noise made as 2u - 1 tops out at 0.99999976 and
    // does not reach +1.
    static constexpr float maxUniform = 0.99999988f;
    static constexpr double twoPi = 6.283185307179586;
    static float uniform (juce::Random& r) noexcept { return std::min (r.nextFloat(), maxUniform); }
    // floor, unlike a cast to int, also brings negative phases into range: 1.3 gives 0.3 and -0.25
    // gives 0.75. Through-zero steps therefore need no special case.
    static double wrap01 (double p) noexcept { return p - std::floor (p); }

    // Noise, noise FM and the noise oscillator all draw from the voice's one generator. Two voices
    // can be compared sample by sample only if they start from the same seed and draw in the same
    // order.
    static void seed (MoogVoice& v, juce::int64 s) { v.voiceRandom.setSeed (s); }

    // ---- VoiceSources ----
    static void advanceRamps (VoiceSources& s) noexcept
    {
        // Table positions are held to 0..1 because repeated float additions can overshoot the end
        // of a ramp. A position with a zero step is left exactly as it is, without clamping.
        auto clampf = [] (float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
        if (s.pos1.step != 0.0f) s.pos1.current = clampf (s.pos1.current + s.pos1.step, 0.0f, 1.0f);
        if (s.pos2.step != 0.0f) s.pos2.current = clampf (s.pos2.current + s.pos2.step, 0.0f, 1.0f);
        // Gains, warp amounts and the mix norm move without a clamp, so their end value rests on
        // the step that was set for the block.
        for (auto& r : s.ramps)
            if (r.step != 0.0f) r.current += r.step;
    }

    // Maps a phase in 0..1 to a plain, not band-limited shape. Kind 4 takes one random number per
    // call, so an added or dropped call shifts all later noise of the voice. Kind 5 falls to the
    // default and is silent here: wavetables are read by the callers.
    static float oscValue (int waveform, double phase, juce::Random& rng) noexcept
    {
        const float p = (float) phase;
        switch (waveform)
        {
            case 0: return 2.0f * p - 1.0f;
            case 1: return (float) std::sin (twoPi * phase);
            case 2: return p < 0.5f ? 1.0f : -1.0f;
            // Rises from -1 at phase 0 to +1 at 0.5 and falls back: phase 0.25 gives 0, phase 0.75
            // gives 3 - 3 = 0.
            case 3: return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
            case 4: return 2.0f * uniform (rng) - 1.0f;
            default: return 0.0f;
        }
    }

    // The sub numbers its shapes differently from oscValue: 0 is the sine, 1 the triangle, 2 the
    // saw and 3 the square. The two switches cannot be merged without a mapping.
    static float subValue (int waveform, double phase) noexcept
    {
        const float p = (float) phase;
        switch (waveform)
        {
            case 0: return (float) std::sin (twoPi * phase);
            case 1: return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
            case 2: return 2.0f * p - 1.0f;
            case 3: return p < 0.5f ? 1.0f : -1.0f;
            default: return 0.0f;
        }
    }

    // Reads the first unison copy of oscillator 2 as an FM source and leaves its phase alone,
    // since renderSample reads the same phase again and advances it. With the noise waveform this
    // costs one random draw on top of those made in renderSample.
    static float osc2Voice0 (const VoiceSources& s, juce::Random& rng) noexcept
    {
        if (! s.osc2Active)
            return 0.0f;
        if (s.table2 != nullptr)
            return s.table2->sampleWarped (s.pos2.current, (float) s.osc2Phase[0], s.mip2, s.warpMode2,
                                           s.ramps[VoiceSources::rWarp2].current, s.spectral);
        return oscValue (s.waveform2, s.osc2Phase[0], rng);
    }

    // Tries three sources in turn: the shared block of noise, the voice's recording, then coloured
    // noise made here. The recording's position moves only when the recording is read, and the
    // generator is used only in the last case.
    static float noiseSample (VoiceNoise& s, int index, juce::Random& rng, float& right) noexcept
    {
        // index counts from the start of the output buffer while the shared noise starts at
        // sharedOffset: with an offset of 100, index 130 reads entry 30. Outside the shared range
        // the voice falls back to its own source.
        const int k = index - s.sharedOffset;
        if (s.noiseShared && k >= 0 && k < s.sharedLen)
        {
            right = s.sharedR[k];
            return s.sharedL[k];
        }
        const int L = s.recording != nullptr ? s.recording->length() : 0;
        if (L > 0)
        {
            // A one-shot recording that has run out latches noiseFinished and then gives silence
            // on both sides, with no more movement of noisePos.
            if (s.noiseOneShot && (s.noiseFinished || s.noisePos >= L))
            {
                s.noiseFinished = true;
                right = 0.0f;
                return 0.0f;
            }
            const int j = juce::jlimit (0, L - 1, (int) s.noisePos);
            const float f = (float) (s.noisePos - j);
            // The last sample has no right neighbour. A loop blends it towards sample 0, a
            // one-shot holds it: with L = 100 and j = 99, k2 is 0 or 99.
            const int k2 = j + 1 < L ? j + 1 : (s.noiseOneShot ? j : 0);
            const float* c0 = s.recording->buffer.getReadPointer (0);
            // A mono recording feeds both sides from channel 0.
            const float* c1 = s.recording->buffer.getReadPointer (s.recording->buffer.getNumChannels() > 1 ? 1 : 0);
            const float left = c0[j] + f * (c0[k2] - c0[j]);
            right = c1[j] + f * (c1[k2] - c1[j]);
            s.noisePos += s.noiseStep;
            // fmod keeps the fraction and copes with steps longer than the recording: with L =
            // 100, position 99.5 and step 1, reading goes on at 0.5. Subtracting L once would not
            // be enough for a large step.
            if (! s.noiseOneShot && s.noisePos >= L)
                s.noisePos = std::fmod (s.noisePos, (double) L);
            return left;
        }
        const float out = s.colour.next (2.0f * uniform (rng) - 1.0f, s.noiseColour);
        right = out;
        return out;
    }

    // Makes one stereo sample before the main filter. Random numbers are drawn per unison copy,
    // oscillator 1 before oscillator 2, and then for the noise; changing that order changes the
    // sound for a given seed. step0 already holds bend and FM, so all pitched parts follow it.
    static void renderSample (VoiceSources& s, int index, double step0, juce::Random& rng, float& mixL, float& mixR,
                              float& directL, float& directR) noexcept
    {
        using V = VoiceSources;
        float accL = 0.0f, accR = 0.0f;
        const float g1L = s.ramps[V::rOsc1L].current, g1R = s.ramps[V::rOsc1R].current;
        const float g2L = s.ramps[V::rOsc2L].current, g2R = s.ramps[V::rOsc2R].current;
        const float w1 = s.ramps[V::rWarp1].current, w2 = s.ramps[V::rWarp2].current;
        for (int i = 0; i < s.numUnison; ++i)
        {
            const double p1 = s.osc1Phase[i], p2 = s.osc2Phase[i];
            float v1;
            // Oscillator 1 set to a wavetable but without one plays a plain saw. Oscillator 2 in
            // the same state gets 0 from oscValue.
            if (s.waveform1 == 5)
                v1 = s.table1 != nullptr ? s.table1->sampleWarped (s.pos1.current, (float) p1, s.mip1, s.warpMode1, w1, s.spectral)
                                         : 2.0f * (float) p1 - 1.0f;
            else
                v1 = oscValue (s.waveform1, p1, rng);
            float cL = v1 * g1L, cR = v1 * g1R;
            if (s.osc2Active)
            {
                const float v2 = s.table2 != nullptr ? s.table2->sampleWarped (s.pos2.current, (float) p2, s.mip2, s.warpMode2, w2, s.spectral)
                                                     : oscValue (s.waveform2, p2, rng);
                cL += v2 * g2L;
                cR += v2 * g2R;
            }
            accL += cL * s.unisonL[i];
            accR += cR * s.unisonR[i];
            // With step0 = 0.01, a unison ratio of 1.01 and osc2Ratio = 1.5, the two phases
            // advance by 0.0101 and 0.01515. Oscillator 2's phase moves even while it is off, and
            // both are stepped after being read.
            const double step = s.unisonRatio[i] * step0;
            s.osc1Phase[i] = wrap01 (p1 + step);
            s.osc2Phase[i] = wrap01 (p2 + step * s.osc2Ratio);
        }
        // The unison scale comes before the sub and noise are added, so their level does not
        // depend on the number of unison copies.
        accL *= s.unisonScale;
        accR *= s.unisonScale;

        if (s.subOn)
        {
            const float v = subValue (s.subWave, s.subPhase) * s.ramps[V::rSub].current;
            // The sub follows step0 without any unison detune and goes equally to both sides.
            s.subPhase = wrap01 (s.subPhase + s.subRatio * step0);
            accL += v;
            accR += v;
        }

        directL = directR = 0.0f;
        if (s.noise.on)
        {
            VoiceNoise& n = s.noise;
            float nR = 0.0f;
            float nL = noiseSample (n, index, rng, nR);
            const float level = s.ramps[V::rNoise].current;
            nL *= level;
            nR *= level;
            if (n.noiseFilterOn)
            {
                float* ch[2] = { &nL, &nR };
                for (int c = 0; c < 2; ++c)
                {
                    // One step of a state-variable filter with two integrator states per side.
                    // From rest, an input of 1 gives band = nfA2 and low = nfA3, and the states
                    // become twice those. The high output is what remains of the input after the
                    // damped band and the low part are taken away.
                    const float x = *ch[c];
                    const float e = x - n.nfIc2[c];
                    const float band = n.nfA1 * n.nfIc1[c] + n.nfA2 * e;
                    const float low = n.nfIc2[c] + n.nfA2 * n.nfIc1[c] + n.nfA3 * e;
                    n.nfIc1[c] = 2.0f * band - n.nfIc1[c];
                    n.nfIc2[c] = 2.0f * low - n.nfIc2[c];
                    *ch[c] = n.noiseFilterType == 2 ? band : (n.noiseFilterType == 1 ? x - n.nfK * band - low : low);
                }
                // The sum is non-finite as soon as one of the four states is, so one test covers
                // both sides. Without the reset a single NaN would circulate in the integrators
                // from then on.
                if (! std::isfinite (n.nfIc1[0] + n.nfIc2[0] + n.nfIc1[1] + n.nfIc2[1]))
                    n.nfIc1[0] = n.nfIc2[0] = n.nfIc1[1] = n.nfIc2[1] = 0.0f;
            }
            // Direct noise bypasses the mix norm, the main filter and the voice effects; render
            // applies just the gain to it. Otherwise it joins the oscillators and goes through all
            // of them.
            if (n.direct) { directL = nL; directR = nR; }
            else { accL += nL; accR += nR; }
        }

        const float norm = s.ramps[V::rMixNorm].current;
        mixL = accL * norm;
        mixR = accR * norm;
    }

    // ---- Ladder and filter chain ----
    static float sat (float v) noexcept
    {
        if (v > 3.0f) return 1.0f;
        if (v < -3.0f) return -1.0f;
        const float v2 = v * v;
        return v * (v2 + 27.0f) / (9.0f * v2 + 27.0f);
    }

    // Runs one sample through four one-pole stages with saturated feedback. Each side has its own
    // ladder, because stages and previousFourth are carried from sample to sample.
    static float ladder (MoogLadder& l, float x, float fc, float r) noexcept
    {
        // Holds the cutoff between 10 Hz and 0.47 of the sample rate, 22560 Hz at 48 kHz. NaN and
        // infinity both go to the low end, since std::min would not catch a NaN reliably.
        const float f = fc < 10.0f || ! std::isfinite (fc) ? 10.0f : std::min (fc, 0.47f * l.sampleRate);
        // The pole of a one-pole low-pass: 1000 Hz at 48 kHz gives p = exp(-0.131), about 0.877,
        // so each stage moves about 12 percent of the way per sample.
        const float p = std::exp (-6.28318530718f * f / l.sampleRate);
        const float a = 1.0f - p;
        // Full resonance gives k = 4, the feedback at which a linear four-pole ladder begins to
        // oscillate by itself.
        const float k = 4.0f * std::clamp (r, 0.0f, 1.0f);
        float* st = l.stages;
        // Averages the last two outputs of the fourth stage to tame the delay in the feedback
        // path. previousFourth has to be stored here, before st[3] takes its new value below.
        const float fb = -0.5f * (l.previousFourth + st[3]) * k;
        l.previousFourth = st[3];
        const float u = x * l.drive + fb;
        // All four stages are saturated before any is updated, so each one sees its neighbour's
        // value from the previous sample. Computing them during the updates would shorten the
        // delay and shift the resonance.
        const float t0 = sat (st[0]), t1 = sat (st[1]), t2 = sat (st[2]), t3 = sat (st[3]);
        st[0] += a * (sat (u) - t0);
        st[1] += a * (t0 - t1);
        st[2] += a * (t1 - t2);
        st[3] += a * (t2 - t3);
        // Takes back part of the loudness that drive adds: a drive of 2.5 is scaled by 0.63. The
        // floor of 0.25 limits the make-up gain to 2.
        const float driveComp = 1.0f / std::sqrt (std::max (l.drive, 0.25f));
        // Feedback thins out the low end, and the first factor restores it: r = 0.97 gives k =
        // 3.88, and with bassComp = 0.5 the factor is 2.94. The two-pole version taps the second
        // stage, though the feedback still comes from the fourth.
        const float y = (1.0f + k * l.bassComp) * (l.ladderPoles == 2 ? st[1] : st[3]) * driveComp;
        if (! std::isfinite (y) || ! std::isfinite (st[0]))
        {
            l.reset();
            return 0.0f;
        }
        return y;
    }

    // Filters one stereo sample: the main filter first, then the key-tracked bell, then the
    // resonator fed from the bell's output. It must run once per sample, as the ramps, the
    // smoother and the counter inside advance with each call.
    static void filterProcess (VoiceFilterChain& f, float& left, float& right, float fenv, float driftCutoff,
                               double noteHz, double sr) noexcept
    {
        f.cutoffNow += f.cutoffStep;
        f.amountNow += f.amountStep;
        // The envelope is added on the control scale before cutoffHz converts it, while drift
        // multiplies the result in Hz and so shifts the pitch of the cutoff by a fixed ratio.
        const float cutoff = VoiceFilterChain::cutoffHz (f.cutoffNow + f.amountNow * fenv) * driftCutoff;
        // Read once and shared by both sides; a read per side would make the smoothing run twice
        // as fast and split left from right.
        const float r = f.resoSmooth.getNextValue();
        if (f.type->kind == FiltresSynth::kindLadder)
        {
            left = ladder (f.ladders[0], left, cutoff, r);
            right = ladder (f.ladders[1], right, cutoff, r);
        }
        else
        {
            left = f.multimodes[0].process (left, *f.type, cutoff, r, f.blockDrive);
            right = f.multimodes[1].process (right, *f.type, cutoff, r, f.blockDrive);
        }
        if (! f.bell.active && ! f.reso.active)
            return;
        // Coefficients are renewed once in 16 samples, about 3000 times a second at 48 kHz. The
        // counter lives in the chain, so the rhythm does not depend on block lengths.
        const bool renew = (f.trackCounter & 15) == 0;
        f.trackCounter = (f.trackCounter + 1) & 15;
        if (renew)
        {
            if (f.bell.active) f.bell.coefficients (noteHz, sr);
            if (f.reso.active) f.reso.coefficients (noteHz, sr);
        }
        float* ch[2] = { &left, &right };
        for (int c = 0; c < 2; ++c)
        {
            float y = *ch[c];
            float band, low;
            if (f.bell.active)
            {
                // The bell adds a scaled band-pass to the dry signal, so bellM1 = 0 leaves the
                // sound unchanged.
                f.bell.step (y, c, band, low);
                y += f.bellM1 * band;
            }
            if (f.reso.active)
            {
                // tanh limits what enters the resonator, whatever the level before it, and its low
                // output is added beside the signal instead of replacing it.
                f.reso.step (std::tanh (f.resoDrive * y) * f.resoNorm, c, band, low);
                y += low * f.resoScale;
            }
            *ch[c] = y;
        }
        // One bad state clears both filters on both sides, since a NaN in the bell also reaches
        // the resonator within the same sample.
        if (! std::isfinite (f.bell.ic1[0] + f.bell.ic2[0] + f.bell.ic1[1] + f.bell.ic2[1]
                             + f.reso.ic1[0] + f.reso.ic2[0] + f.reso.ic1[1] + f.reso.ic2[1]))
        {
            f.bell.clear();
            f.reso.clear();
        }
    }

    // ---- The voice's block ----
    static void render (MoogVoice& v, juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
    {
        // An idle voice or an empty block returns before setupBlock, so no ramp or envelope moves
        // and the buffer is left untouched.
        if (! v.isActive() || v.params == nullptr || numSamples <= 0)
            return;
        const double sr = v.getSampleRate() > 0.0 ? v.getSampleRate() : 44100.0;
        MoogVoice::NoteSources src = v.readNoteSources();
        v.setupBlock (startSample, numSamples, src);

        float* outL = buffer.getWritePointer (0);
        float* outR = buffer.getNumChannels() > 1 ? buffer.getWritePointer (1) : nullptr;
        // fmDepth is in semitones and exp2 wants octaves: a depth of 5 with m = 1 is 0.417 octave,
        // a step multiplied by about 1.335.
        const float depthOct = v.fmDepth / 12.0f;
        const float* const fmSamples = v.blockInputs->fmSamples;
        // The length is zero when there is no FM buffer, so the index test in the loop also guards
        // against the null pointer.
        const int fmLength = fmSamples != nullptr ? v.blockInputs->fmLength : 0;
        auto& sources = v.sources;
        for (int i = 0; i < numSamples; ++i)
        {
            const int index = startSample + i;
            const float fenv = v.filterEnv.getNextSample();
            const float env = v.ampEnv.getNextSample();
            // When the amplitude envelope ends, nothing is written for this or later samples and
            // the note is released. The break still leads to endBlock, which gets the full block
            // length.
            if (! v.ampEnv.isActive())
            {
                v.amplitude = 0.0f;
                v.clearCurrentNote();
                break;
            }
            // Ramps step before they are read, so the first sample of a block already uses a value
            // one step along.
            advanceRamps (sources);
            const float gain0 = v.gainSmooth.getNextValue();

            double step = v.baseStep;
            if (v.fmMode >= 0)
            {
                float m = 0.0f;
                // Source 0 is the outside buffer, 1 is oscillator 2, anything higher is noise. A
                // negative fmMode skips the block and so draws no random number. The draw for
                // noise FM comes before those of the oscillators.
                if (v.fmMode == 0) m = index < fmLength ? fmSamples[index] : 0.0f;
                else if (v.fmMode == 1) m = osc2Voice0 (sources, v.voiceRandom);
                else m = 2.0f * uniform (v.voiceRandom) - 1.0f;
                step *= std::exp2 ((double) (m * depthOct));
            }

            float L, R, dL, dR;
            renderSample (sources, index, step, v.voiceRandom, L, R, dL, dR);
            filterProcess (v.filters, L, R, fenv, v.drift.cutoff, v.blockNoteHz, sr);

            // Moves a fixed fraction of the remaining distance per sample, which smooths stepped
            // pressure messages. Pressure 0 leaves half the gain and pressure 1 gives all of it.
            v.shapedPressure += (v.pressureTarget - v.shapedPressure) * v.pressCoef;
            const float gain = gain0 * env * (0.5f + 0.5f * v.shapedPressure);
            v.amplitude = gain;
            L *= gain;
            R *= gain;
            if (v.fxParams != nullptr)
            {
                // The effects come after the gain, so a drive among them reacts to envelope and
                // pressure. Direct noise is added behind them with the same gain.
                L = v.fxStages[0].processSample (L, v.fxStages[0].filterState);
                R = v.fxStages[1].processSample (R, v.fxStages[1].filterState);
            }
            L += dL * gain;
            R += dR * gain;

            if (v.declickLeft > 0)
            {
                // Fades from the held output to the new sound. With declickLength = 4, t runs 0,
                // 0.25, 0.5, 0.75, so the first sample equals the held value exactly and the wave
                // has no jump.
                const float t = 1.0f - (float) v.declickLeft / (float) v.declickLength;
                L = v.declickFromL + (L - v.declickFromL) * t;
                R = v.declickFromR + (R - v.declickFromR) * t;
                --v.declickLeft;
            }
            if (! std::isfinite (L) || ! std::isfinite (R))
            {
                // Silences the bad sample and clears the effects' filter memory, which would
                // otherwise feed the NaN back into the next sample.
                L = R = 0.0f;
                for (auto& st : v.fxStages) st.filterState[0] = st.filterState[1] = 0.0f;
            }
            // Stored before the pan gains, the same point in the path where the declick blend
            // works.
            v.lastOutL = L;
            v.lastOutR = R;
            // Voices add to the buffer, so the caller has to clear it. A mono buffer gets the left
            // side alone.
            outL[index] += L * v.panL;
            if (outR != nullptr) outR[index] += R * v.panR;
        }
        sources.endBlock (numSamples, sr);
    }
};

namespace
{
constexpr double rate = 48000.0;

/** A voice that renders through the reference. */
class ReferenceVoice : public MoogVoice
{
public:
    // Only the rendering differs: note starts, glide and block setup are those of MoogVoice, so a
    // difference in sound points to the renderer. The using line brings back the base overloads
    // that this override would hide.
    void renderNextBlock (juce::AudioBuffer<float>& b, int start, int n) override { VoiceReference::render (*this, b, start, n); }
    using MoogVoice::renderNextBlock;
};

/** A layer's synthesiser with its own record and voices (reference or present ones). */
struct Rig
{
    MonoLegatoSynth synth;
    MoogParams params;
    PerVoiceFxParams fx;
    std::atomic<float> wheel { 0.0f };
    MoogBlockInputs inputs;
    // Plain pointers beside the synthesiser, which takes ownership of each voice in addVoice; do
    // not delete them here.
    std::vector<MoogVoice*> voices;

    explicit Rig (bool reference)
    {
        juce::MPEZoneLayout layout;
        // Channel 1 is the master and channels 2 to 16 carry one note each, with a bend range of
        // 48 semitones per note and 2 for the master. differenceDb spreads its notes over these
        // channels.
        layout.setLowerZone (15, 48, 2);
        synth.setZoneLayout (layout);
        synth.setVoiceStealingEnabled (true);
        synth.maxPolyphony = 16;
        for (int i = 0; i < 16; ++i)
        {
            MoogVoice* v = reference ? new ReferenceVoice() : new MoogVoice();
            v->setPointers (&params, &fx, &wheel);
            v->setBlockInputs (&inputs);
            // Voice i has the same seed in both rigs. The comparison relies on both synthesisers
            // giving a note to the voice with the same index.
            VoiceReference::seed (*v, 1000 + i);
            voices.push_back (v);
            synth.addVoice (v);
        }
        synth.setCurrentPlaybackSampleRate (rate);
        synth.setZoneLayout (layout);
    }
};

/** A case: what it sets on both records, an optional FM source, and what it changes before
    a given block (ramps and filter movements). */
struct Case
{
    const char* name;
    std::function<void (Rig&)> set;
    bool fmInput = false;
    std::function<void (Rig&, int)> during = nullptr;
};

std::unique_ptr<Wavetable> table (int frames)
{
    auto t = std::make_unique<Wavetable>();
    t->loadFromFrames (synthtest::sawFrames (frames, 2048), frames);
    return t;
}

/** Renders a few chords with bends, pressure and releases through both rigs, in blocks of
    uneven length, and returns the difference below the reference in dB. */
double differenceDb (const Case& c, double& referenceRms)
{
    Rig ref (true), now (false);
    for (auto* r : { &ref, &now })
    {
        // set runs before the acquire calls because a case may publish a wavetable, which should
        // be in use from the first block.
        c.set (*r);
        r->params.wavetable1.acquire();
        r->params.wavetable2.acquire();
        r->params.noiseSample.acquire();
    }
    // As long as the largest block. Each block reads it from the start again, so the sine of about
    // 382 Hz jumps at block borders, equally for both rigs.
    std::vector<float> fm (512);
    for (size_t i = 0; i < fm.size(); ++i)
        fm[i] = (float) std::sin (0.05 * (double) i);
    double sig = 0.0, diff = 0.0;
    // Includes a single sample and an odd 37, where a block renderer has to handle remainders. The
    // 140 blocks come to 33071 samples, about 0.7 s.
    const int sizes[] = { 512, 37, 256, 1, 480, 128 };
    int t = 0;
    for (int b = 0; b < 140; ++b)
    {
        const int n = sizes[b % 6];
        juce::MidiBuffer midi;
        if (b % 35 == 0)
            for (int k = 0; k < 5; ++k)
            {
                // Four chords start, at blocks 0, 35, 70 and 105, on channels 2-6, 7-11, 12-16 and
                // 2-6 again. The onsets are 3 samples apart, except where the block is too short:
                // block 105 has one sample, so all five land on 0.
                const int ch = 2 + (b / 35 * 5 + k) % 15;
                midi.addEvent (juce::MidiMessage::noteOn (ch, 40 + 7 * k + b / 35, (juce::uint8) (60 + 10 * k)), std::min (n - 1, 3 * k));
                midi.addEvent (juce::MidiMessage::channelPressureChange (ch, 40 + 15 * k), 0);
            }
        // Bends each channel by a different amount in the middle of a block: channel 8 stays at
        // the centre, channel 2 goes down by about 10.5 semitones and channel 16 up by about 14.
        if (b % 35 == 12)
            for (int ch = 2; ch <= 16; ++ch)
                midi.addEvent (juce::MidiMessage::pitchWheel (ch, 8192 + 300 * (ch - 8)), n / 2);
        if (b % 35 == 25)
            for (int ch = 2; ch <= 16; ++ch)
                midi.addEvent (juce::MidiMessage::noteOff (ch, 0), 0);
        juce::AudioBuffer<float> a (2, n), z (2, n);
        a.clear();
        z.clear();
        juce::MidiBuffer m2 = midi;
        for (auto* r : { &ref, &now })
        {
            if (c.during != nullptr)
                c.during (*r, b);
            // Renewed per block because the FM length must match n, not the 512 values of the
            // array.
            r->inputs = { c.fmInput ? fm.data() : nullptr, c.fmInput ? n : 0, nullptr, nullptr, 0, 0 };
        }
        ref.synth.renderNextBlock (a, midi, 0, n);
        now.synth.renderNextBlock (z, m2, 0, n);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
            {
                const double x = a.getSample (ch, i), y = z.getSample (ch, i);
                sig += x * x;
                diff += (x - y) * (x - y);
            }
        t += n;
    }
    referenceRms = std::sqrt (sig / (2.0 * t));
    // -60 dB means the difference holds a millionth of the signal's energy. The small constants
    // avoid log of zero; if both rigs were silent the result would be 0 dB, which fails.
    return 10.0 * std::log10 ((diff + 1.0e-30) / std::max (sig, 1.0e-30));
}
} // namespace

TEST (VoiceReference, BlockRendererSoundsLikeThePerSampleVoice)
{
    const Case cases[] = {
        { "default patch", [] (Rig&) {} },
        { "sine", [] (Rig& r) { r.params.waveform = 1; } },
        { "square", [] (Rig& r) { r.params.waveform = 2; } },
        { "triangle", [] (Rig& r) { r.params.waveform = 3; } },
        { "noise oscillator", [] (Rig& r) { r.params.waveform = 4; } },
        { "ladder at high resonance", [] (Rig& r) { r.params.filterReso = 0.97f; r.params.filterDrive = 2.5f; r.params.filterBassComp = 0.5f; } },
        { "two-pole ladder", [] (Rig& r) { r.params.filterType = 1; r.params.filterReso = 0.9f; } },
        { "unison of seven, two saws", [] (Rig& r)
          { r.params.unisonVoices = 7; r.params.osc2Enabled = true; r.params.osc2Waveform = 0; r.params.osc2Semis = 7; } },
        { "wavetables with warp", [] (Rig& r)
          {
              // set runs once per rig, so each gets its own tables. The different frame counts
              // make the two oscillators read at different places between frames.
              r.params.wavetable1.publish (table (8));
              r.params.wavetable2.publish (table (4));
              r.params.waveform = 5; r.params.osc2Enabled = true; r.params.osc2Waveform = 5;
              r.params.wtWarpMode = 1; r.params.wtPosition = 0.3f; r.params.unisonVoices = 3;
          } },
        { "sub and filtered noise", [] (Rig& r)
          {
              // Type 2 takes the band output of the noise filter.
              r.params.subEnabled = true; r.params.subWave = 1; r.params.noiseEnabled = true;
              r.params.noiseFilterEnabled = true; r.params.noiseFilterType = 2; r.params.noiseColor = 1;
          } },
        { "direct noise and multimode filter", [] (Rig& r)
          { r.params.noiseEnabled = true; r.params.noiseDirectOut = true; r.params.filterType = 19; r.params.filterReso = 0.6f; } },
        { "FM from oscillator 2", [] (Rig& r)
          { r.params.osc2Enabled = true; r.params.osc2Waveform = 1; r.params.fmDepth = 5.0f; r.params.fmSource = 1; } },
        { "FM from noise", [] (Rig& r) { r.params.fmDepth = 2.0f; r.params.fmSource = 2; } },
        { "FM from the sampler layer", [] (Rig& r) { r.params.fmDepth = 3.0f; r.params.fmSource = 0; }, true },
        { "key-tracked bell and resonator", [] (Rig& r)
          { r.params.trackBoostDb = 9.0f; r.params.trackReso = 0.6f; r.params.trackResoDrive = 0.7f; } },
        { "per-voice filter and drive, glide", [] (Rig& r)
          { r.fx.filterEnabled = true; r.fx.driveEnabled = true; r.params.glideMs = 40.0f; r.params.effGlideMs = 40.0f; } },
        { "moving envelopes and slow attack", [] (Rig& r)
          { r.params.ampAttack = 0.2f; r.params.fltAttack = 0.05f; r.params.fltDecay = 1.5f; r.params.fltEnvAmt = 0.9f; } },
        { "levels, positions, cutoff and resonance moving", [] (Rig& r)
          {
              r.params.wavetable1.publish (table (8));
              r.params.waveform = 5; r.params.osc2Enabled = true; r.params.osc2Waveform = 3; r.params.subEnabled = true;
          }, false, [] (Rig& r, int b)
          {
              // x climbs from 0 to 1 over seven blocks and then drops back, which gives the ramps
              // both small steps and one full jump. Seven shares no factor with the six block
              // sizes, so each value meets each length within 42 blocks.
              const float x = (float) (b % 7) / 6.0f;
              r.params.osc1Level = 0.3f + 0.7f * x;
              r.params.osc2Pan = x - 0.5f;
              r.params.subLevel = 1.0f - x;
              r.params.wtPosition = x;
              r.params.filterCutoff = 0.3f + 0.5f * x;
              r.params.filterReso = 0.9f * x;
          } },
    };
    for (const auto& c : cases)
    {
        double level = 0.0;
        const double db = differenceDb (c, level);
        // Guards against a pass by near silence, where the comparison would say little about the
        // renderer.
        EXPECT_GT (level, 1.0e-3) << c.name;
        EXPECT_LE (db, -60.0) << c.name << ": difference " << db << " dB";
    }
}
