// The audio road: everything OndavellProcessor::processBlock does, once per block, in order.
#include "app/processor/PluginProcessor.h"
#include "app/core/LiveSources.h"

float OndavellProcessor::mixerBlockValue (float base, const ModAmounts& mod, float lo, float hi) const noexcept
{
    // Mixer values: a plain per-block sum, without key curve or smoothing.
    return juce::jlimit (lo, hi, base + mod.offsetWithoutKeyCurve (liveBlockSources()));
}

bool OndavellProcessor::computeAnySolo (const PartsInUse& u) const noexcept
{
    bool anySampler = false, anySynth = false, anyPhys = false;
    for (size_t i = 0; i < 4; ++i)
    {
        anySampler = anySampler || u.sampler[i];
        anySynth = anySynth || u.synth[i];
        anyPhys = anyPhys || u.phys[i];
        if ((u.sampler[i] && layerSolo[i].load()) || (u.synth[i] && moogSolo[i].load()) || (u.phys[i] && physSolo[i].load()))
            return true;
    }
    return (anySampler && samplerPartSolo.load()) || (anySynth && synthPartSolo.load())
        || (anyPhys && physPartSolo.load()) || (u.dna && dnaSolo.load()) || (u.fm && fmPartSolo.load());
}

float OndavellProcessor::groupFactor (int group) const noexcept
{
    if (group == 1) return mixerBlockValue (groupAVolume.load(), groupAVolumeMod, 0.0f, 1.0f);
    if (group == 2) return mixerBlockValue (groupBVolume.load(), groupBVolumeMod, 0.0f, 1.0f);
    return 1.0f;
}

void OndavellProcessor::finishPart (juce::AudioBuffer<float>& out, int n, const PartFrame& part,
                                    bool anySolo, int alignmentTarget) noexcept
{
    auto& scratch = *part.scratch;
    if (part.ownLatency < alignmentTarget && part.delayLine >= 0)
    {
        auto& line = latencyDelays[(size_t) part.delayLine];
        if (line.isPrepared() && n > 0)
            line.process (scratch, n, alignmentTarget - part.ownLatency);   // marks the scratch not clear
    }

    if (part.meter >= 0 && scratch.getNumChannels() > 0)
    {
        const float* l = scratch.getReadPointer (0);
        const float* r = scratch.getNumChannels() > 1 && out.getNumChannels() > 1 ? scratch.getReadPointer (1) : l;
        meters[(size_t) part.meter].processBlock (l, r, n, part.silent ? 0.0f : part.gain);
    }

    if (! part.silent && (! anySolo || part.soloed))
        MixFrame::sumInto (out, scratch, n, part.gain, part.pan, part.spreadMono);
}

void OndavellProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const int n = buffer.getNumSamples();
    const double blockStartMs = juce::Time::getMillisecondCounterHiRes();
    juce::AudioProcessLoadMeasurer::ScopedTimer loadTimer (loadMeasurer, n);
    juce::ScopedNoDenormals noDenormals;

    if (! buffer.hasBeenCleared())
        buffer.clear();

    const double sr = getSampleRate();
    blockDurationMs = sr > 0.0 ? (float) (n * 1000.0 / sr) : 1.0f;

    // MIDI stage.
    const double midiStart = juce::Time::getMillisecondCounterHiRes();
    midiPrep.prepare (midi);
    keyboardState.processNextMidiBuffer (midi, 0, n, true);
    midiStageMs = 0.9f * midiStageMs + 0.1f * (float) (juce::Time::getMillisecondCounterHiRes() - midiStart);

    // Parts in use, the solo state and the alignment target (the longest chain of the parts that
    // can play) are settled before the first part renders.
    PartsInUse inUse;
    int alignmentTarget = 0;
    const bool anySolo = computeAnySolo (inUse);
    juce::ignoreUnused (anySolo);

    // Sampler layer i, then synth layer i (which takes sampler layer i's block as an FM source),
    // for i = 0..3; each through finishPart with its mixer values.

    // Physical layers: each bound engine once, under the first layer bound to it.

    // DNA engine.

    // FM engine: summed at unity, no pan, no processor meter.

    runMasterStage (buffer, n, alignmentTarget, blockStartMs);
}

void OndavellProcessor::runMasterStage (juce::AudioBuffer<float>& out, int n, int alignmentTarget, double)
{
    const int channels = out.getNumChannels();

    // Master chain.
    const double fxStart = juce::Time::getMillisecondCounterHiRes();
    masterFxChain.processBlock (out);
    masterFxRenderMs = 0.1f * (float) (juce::Time::getMillisecondCounterHiRes() - fxStart) + 0.9f * masterFxRenderMs;

    // Latency announcement: longest part chain plus the master chain, once per change.
    const int totalLatency = masterFxChain.latence() + alignmentTarget;
    if (totalLatency != lastAnnouncedLatency)
    {
        lastAnnouncedLatency = totalLatency;
        pendingLatency.store (totalLatency);
        annonceLatence.triggerAsyncUpdate();
    }

    // Master mute, volume, level trim and pan as one gain.
    if (channels > 0 && ! out.hasBeenCleared())
    {
        float g = 0.0f;
        if (! masterMuted.load())
        {
            const float db = niveauDb.load();
            const float trim = db > -100.0f ? juce::Decibels::decibelsToGain (db, -1000.0f) : 0.0f;
            g = mixerBlockValue (masterVolume.load(), masterVolumeMod, 0.0f, 1.0f) * trim;
        }
        const auto pan = MixFrame::balance (mixerBlockValue (masterPan.load(), masterPanMod, -1.0f, 1.0f));
        for (int ch = 0; ch < channels; ++ch)
            juce::FloatVectorOperations::multiply (out.getWritePointer (ch),
                                                   ch == 0 ? g * pan.left : ch == 1 ? g * pan.right : g, n);
    }

    // One-block linear ramp toward the master gain target (the smooth preset switch's fade).
    const float target = masterGainTarget.load();
    if (channels == 0)
        masterGainCurrent = target;
    else if (target != masterGainCurrent)
    {
        if (! out.hasBeenCleared() && n > 0)
        {
            const float step = (target - masterGainCurrent) / (float) n;
            for (int ch = 0; ch < channels; ++ch)
            {
                float* d = out.getWritePointer (ch);
                for (int s = 0; s < n; ++s)
                    d[s] *= masterGainCurrent + (float) s * step;
            }
        }
        masterGainCurrent = target;
    }
    else if (masterGainCurrent < 1.0f && ! out.hasBeenCleared())
        out.applyGain (masterGainCurrent);

    // Peaks and master meter.
    const bool clear = out.hasBeenCleared() || channels == 0;
    const float peakL = clear ? 0.0f : out.getMagnitude (0, 0, n);
    const float peakR = clear ? 0.0f : channels > 1 ? out.getMagnitude (1, 0, n) : peakL;
    masterPeakL.store (peakL);
    masterPeakR.store (peakR);
    if (channels > 0)
        meters[masterMeter].processBlock (out.getReadPointer (0), out.getReadPointer (channels > 1 ? 1 : 0), n, 1.0f);

    // Scope ring.
    if (channels > 0)
    {
        const float* l = out.getReadPointer (0);
        const float* r = channels > 1 ? out.getReadPointer (1) : nullptr;
        int w = scopeWriteIndex.load (std::memory_order_relaxed);
        for (int s = 0; s < n; ++s)
        {
            scopeRing[(size_t) w] = r != nullptr ? 0.5f * (l[s] + r[s]) : l[s];
            w = (w + 1) & (scopeSize - 1);
        }
        scopeWriteIndex.store (w, std::memory_order_relaxed);
    }
}
