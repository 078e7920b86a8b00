/*
 * Processes the summed electric-piano voices in place, in three stages: sustain pedal, expression
 * and tremolo. Sustain pedal messages split the block at their sample positions, whereas
 * expression messages only set a target that is smoothed from the start of the block. The tremolo
 * gathers its settings here and leaves the waveform to ampTremolo. Pedal, expression and tremolo
 * state carries over between blocks, so each block has to pass through once and in order.
 */
#include "engines/physical/EPianoEngineStages.h"
#include "engines/physical/ContexteVoix.h"
#include "engines/physical/EngineLevelValues.h"
#include "engines/physical/PhysiqueVoice.h"
#include "engines/physical/VoixEPiano.h"
#include "core/modulation/FxChainContext.h"
#include "core/modulation/ModLfoData.h"
#include <algorithm>
#include <cmath>

void EPianoEngineStages::sustain (float* g, float* d, int n, const juce::MidiBuffer& midi,
                                  const std::vector<PhysiqueVoice*>& voices, const ContexteVoix& c) noexcept
{
    using namespace PhysIdx;
    const auto val = [&] (int i, float lo, float hi) { return EngineLevelValues::value (c, i, lo, hi); };
    const float L = val (epPedal, 0.0f, 1.0f);
    // Indexed by MIDI note minus 21, so notes 21 to 108 use entries 0 to 87; notes outside that
    // range are ignored.
    bool freeKeys[Physique::PedaleTiges::nbTouches];
    std::fill (freeKeys, freeKeys + Physique::PedaleTiges::nbTouches, true);
    for (auto* v : voices)
    {
        if (! v->isActive())
            continue;
        const int key = v->getCurrentlyPlayingNote().initialNote;
        if (key >= 21 && key <= 108)
            freeKeys[key - 21] = false;
    }
    const float decay = c.base[release] + EngineLevelValues::mod (c, release);
    tiges.regler (std::isfinite (decay) ? decay : 0.0f, 0.4f * L, freeKeys);

    int prev = 0;
    for (const auto meta : midi)
    {
        // The channel nibble is masked off, so controller 64 counts on any channel.
        if (meta.numBytes < 3 || (meta.data[0] & 0xF0) != 0xB0 || meta.data[1] != 64)
            continue;
        // Positions are kept from running backwards or past the block, and the upper bound never
        // falls below prev, as std::clamp requires.
        const int q = std::clamp (meta.samplePosition, prev, std::max (n, prev));
        // Samples before the message are rendered with the old pedal state. With n = 512 and a
        // message at 200, samples 0 to 199 come first, then the change, then 200 to 511. Without
        // an output buffer the pedal state still changes.
        if (g != nullptr && q > prev)
            tiges.traiter (g + prev, d != nullptr ? d + prev : nullptr, q - prev);
        float A = val (epMechLevel, 0.0f, 2.0f) * L * val (epPedalNoise, 0.0f, 2.0f) * VoixEPiano::niveauSortie;
        if (c.niveauParVoix)
        {
            const float l = val (outLevel, -60.0f, 12.0f);
            // The output level scales the noise only when niveauParVoix is set; -20 dB gives 0.1,
            // and the bottom of the range is full silence.
            A *= l <= -59.9f ? 0.0f : std::pow (10.0f, l / 20.0f);
        }
        tiges.pedale (meta.data[2] >= 64, A);
        prev = q;
    }
    if (g != nullptr && n > prev)
        tiges.traiter (g + prev, d != nullptr ? d + prev : nullptr, n - prev);
}

void EPianoEngineStages::expression (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, double sampleRate) noexcept
{
    // The last CC 11 message in the block wins.
    for (const auto meta : midi)
        if (meta.numBytes >= 3 && (meta.data[0] & 0xF0) == 0xB0 && meta.data[1] == 11)
            volumePedaleCible = (float) meta.data[2] / 127.0f;
    // Both target and smoothed value must be at unity to skip the work; testing the target alone
    // would cut off a rise still in progress.
    if (volumePedaleCible >= 0.9999f && volumePedale >= 0.9999f)
        return;
    const int n = buffer.getNumSamples();
    const int nc = buffer.getNumChannels();
    const float k = std::exp (-1.0f / (0.01f * (float) sampleRate));
    float* const* channels = buffer.getArrayOfWritePointers();
    for (int i = 0; i < n; ++i)
    {
        volumePedale += (1.0f - k) * (volumePedaleCible - volumePedale);
        // Squaring follows the smoothing: a controller value of 64 settles at 0.504, a gain of
        // about 0.254.
        const float v2 = volumePedale * volumePedale;
        for (int ch = 0; ch < nc; ++ch)
            channels[ch][i] *= v2;
    }
}

void EPianoEngineStages::tremolo (float* g, float* d, int n, const ContexteVoix& c, const FxChainContext& chain,
                                  double sampleRate) noexcept
{
    using namespace PhysIdx;
    const float* b = c.base;
    const auto val = [&] (int i, float lo, float hi) { return EngineLevelValues::value (c, i, lo, hi); };
    Physique::EPianoTremolo::Settings s;
    s.stereo = val (ampStereo, 0.0f, 1.0f);
    s.rate = val (ampRate, 0.1f, 12.0f);
    s.depth = val (ampDepth, 0.0f, 1.0f);
    s.shape = val (ampShape, 0.0f, 1.0f);
    if (b[ampSync] > 0.5f)
    {
        const int i = (int) std::clamp (std::nearbyint (b[ampDiv]), 0.0f, 8.0f);
        const double beats = kSyncDivBeats[(size_t) i];
        const double bpm = chain.bpm.load (std::memory_order_relaxed);
        // Beats a second divided by beats a cycle: 120 bpm with half a beat a cycle gives 4 Hz. A
        // non-finite tempo counts as 120, and the floor of 1 keeps the rate above zero.
        s.rate = std::max (std::isfinite (bpm) ? bpm : 120.0, 1.0) / 60.0 / beats;
        const double ppq = chain.ppqPosition.load (std::memory_order_relaxed);
        // While the song plays, the phase is set again each block; when stopped or before position
        // zero it runs on at the synced rate.
        if (chain.isPlaying.load (std::memory_order_relaxed) && ppq >= 0.0 && std::isfinite (ppq))
            ampTremolo.lockTo (ppq / beats);
    }
    ampTremolo.run (g, d, n, s, sampleRate);
}
