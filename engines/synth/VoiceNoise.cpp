/*
 * Prepares a block of noise by copying the settings, so that the per-sample code reads plain
 * members and not atomics. The source is settled by precedence: the shared block where it covers
 * the sample, then the recording, then generated noise.
 */
#include "engines/synth/VoiceNoise.h"
#include "engines/synth/MoogParams.h"

void VoiceNoise::setupBlock (const MoogParams& p, const VoiceModBlock& mod, const SharedBlock& shared,
                             double sr, int note, juce::Random& rng) noexcept
{
    using M = VoiceModBlock;
    constexpr auto rx = std::memory_order_relaxed;

    // Flags.
    on = p.noiseEnabled.load (rx);
    direct = p.noiseDirectOut.load (rx);
    noiseKeytrack = p.noiseKeytrack.load (rx);
    noiseOneShot = p.noiseOneShot.load (rx);
    noiseColour = p.noiseColor.load (rx);
    noiseFilterOn = p.noiseFilterEnabled.load (rx);

    // The filter.
    if (noiseFilterOn)
    {
        float fc = p.noiseFilterCutoffHz.load (rx) * std::exp2 (mod.m[M::noiseFilterCutoff]);
        // The negated test also sends NaN to 20 Hz; the upper limit keeps the tangent below its
        // pole at half the rate.
        fc = ! (fc >= 20.0f) ? 20.0f : std::min (fc, 0.499f * (float) sr);
        const float reso = p.noiseFilterReso.load (rx) + mod.m[M::noiseFilterReso];
        const float r = reso < 0.0f ? 0.0f : (reso > 0.99f ? 0.99f : reso);
        const float g = std::tan (juce::MathConstants<float>::pi * fc / (float) sr);
        // Damping runs from 2 at no resonance to 0.02 at 0.99, so it never reaches zero.
        nfK = 2.0f - 2.0f * r;
        nfA1 = 1.0f / (1.0f + g * (g + nfK));
        nfA2 = g * nfA1;
        nfA3 = g * nfA2;
        noiseFilterType = p.noiseFilterType.load (rx);
    }

    // The shared block.
    sharedL = shared.left;
    sharedR = shared.right;
    sharedLen = shared.length;
    sharedOffset = shared.offset;
    // Key tracking gives each note its own speed, which one shared block cannot hold.
    noiseShared = p.noiseMono.load (rx) && ! noiseKeytrack && sharedL != nullptr && sharedR != nullptr && sharedLen > 0;

    // Tuning.
    const double ratio = std::exp2 (((double) p.noiseTuneSemis.load (rx) + mod.m[M::noiseTune]) / 12.0
                                    + ((double) p.noiseFineCents.load (rx) + mod.m[M::noiseFineM]) / 1200.0);

    // The layer's current recording (acquired by the layer at the top of its block).
    recording = p.noiseSample.get();

    // The recording's start.
    const int L = recording != nullptr ? recording->length() : 0;
    if (L > 0)
    {
        // Recording frames per output sample: a 44.1 kHz recording at 48 kHz moves 0.91875 frames,
        // and twice that for note 72 with key tracking.
        noiseStep = recording->sampleRate / std::max (sr, 1.0) * ratio
                  * (noiseKeytrack ? std::exp2 ((note - 60) / 12.0) : 1.0);
        if (noteFresh)
        {
            noisePos = noiseOneShot ? 0.0 : (double) (L - 1) * uniform (rng);
            noiseFinished = false;
        }
        // A one-shot must begin with its own note, so it leaves the shared block. A looped
        // position can lie past the end when the recording has changed to a shorter one, and then
        // restarts at 0.
        if (noiseOneShot)
            noiseShared = false;
        else if (noisePos >= L || noisePos < 0.0)
            noisePos = 0.0;
    }
    noteFresh = false;
}
