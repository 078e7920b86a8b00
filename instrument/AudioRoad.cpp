// The audio road: everything OndavellProcessor::processBlock does, once per block, in order.
#include "instrument/PluginProcessor.h"
#include "effects/FxSlotChain.h"
#include "engines/dna/DNAEngine.h"
#include "engines/fm/FmEngine.h"
#include "engines/physical/PhysiqueEngine.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogEngine.h"
#include "instrument/EcouteHote.h"
#include "sequencing/SeqEngine.h"
#include "core/realtime/LiveSources.h"
#include "core/midi/MidiAppend.h"
#include "core/mixing/OutputSafety.h"
#include "core/events/EditCounter.h"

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

    if (feedMeters && part.meter >= 0 && scratch.getNumChannels() > 0)
    {
        const float* l = scratch.getReadPointer (0);
        const float* r = scratch.getNumChannels() > 1 && out.getNumChannels() > 1 ? scratch.getReadPointer (1) : l;
        meters[(size_t) part.meter].processBlock (l, r, n, part.silent ? 0.0f : part.gain);
    }

    if (! part.silent && (! anySolo || part.soloed))
        MixFrame::sumInto (out, scratch, n, part.gain, part.pan, part.spreadMono);
}

void OndavellProcessor::renderSynthLayer (int i, juce::AudioBuffer<float>& out, juce::MidiBuffer& midi, int n,
                                          bool anySolo, int alignmentTarget, const float* samplerBlock,
                                          int samplerLength) noexcept
{
    const auto k = (size_t) i;
    auto& layer = synthLayers[k];
    if (! moogActive[k].load() || ! engineDemand.isSynthLayerPrepared (k))
    {
        moogRenderMs[k] = 0.0f;
        layer.acknowledgeWhileIdle();   // lets replaced tables be freed; the voices are not touched
        return;
    }

    auto& scratch = clearedScratch (synthScratch, out.getNumChannels(), n);
    const double start = juce::Time::getMillisecondCounterHiRes();

    auto& layerMidi = MixFrame::applyZoneFilter (midi, zoneMidi[4 + k], moogKeyLo[k].load(), moogKeyHi[k].load(),
                                       moogVelLo[k].load(), moogVelHi[k].load());
    layer.processBlock (layerMidi, scratch, n, samplerBlock, samplerLength);

    moogRenderMs[k] = 0.1f * (float) (juce::Time::getMillisecondCounterHiRes() - start) + 0.9f * moogRenderMs[k];

    PartFrame part;
    part.scratch = &scratch;
    part.delayLine = 4 + i;
    part.ownLatency = layer.chain.latence();
    part.gain = mixerBlockValue (moogVolume[k].load(), moogVolumeMod[k], 0.0f, 1.0f) * groupFactor (moogGroup[k].load());
    part.pan = MixFrame::balance (mixerBlockValue (moogPan[k].load(), moogPanMod[k], -1.0f, 1.0f));
    part.silent = moogMuted[k].load() || synthPartMuted.load();
    part.soloed = moogSolo[k].load() || synthPartSolo.load();
    part.meter = 4 + i;
    finishPart (out, n, part, anySolo, alignmentTarget);
}

void OndavellProcessor::updateMpeTable (const juce::MidiBuffer& midi) noexcept
{
    for (const auto meta : midi)
    {
        const auto* d = meta.data;
        if (meta.numBytes < 2 || d[0] < 0x80 || d[0] >= 0xf0)
            continue;
        const int type = d[0] & 0xf0, channel = d[0] & 0x0f;
        auto& c = mpeChannels[(size_t) channel];
        const int b1 = d[1], b2 = meta.numBytes > 2 ? d[2] : 0;
        switch (type)
        {
            case 0x90:
                if (meta.numBytes > 2 && b2 > 0)
                {
                    c.note = b1;
                    c.velocity = (float) b2 / 127.0f;
                    c.pitchbend = 0.0f;
                    c.pressure = 0.0f;
                    break;
                }
                [[fallthrough]];
            case 0x80:
                c.note = -1;
                c.velocity = 0.0f;
                break;
            case 0xa0:
                if (meta.numBytes > 2 && b1 == c.note) c.pressure = (float) b2 / 127.0f;
                break;
            case 0xb0:
                if (meta.numBytes < 3) break;
                if (b1 == 74) c.cc74 = (float) b2 / 127.0f;
                else if (channel == 0 && b1 == 1) modWheelValue = (float) b2 / 127.0f;
                else if (channel == 0 && b1 == 2) breathValue = (float) b2 / 127.0f;
                else if (channel == 0 && b1 == 11) expressionValue = (float) b2 / 127.0f;
                break;
            case 0xd0:
                c.pressure = (float) b1 / 127.0f;
                break;
            case 0xe0:
                if (meta.numBytes > 2) c.pitchbend = (float) ((b2 * 128 + b1) - 8192) / 8192.0f;
                break;
            default:
                break;
        }
    }
}

void OndavellProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const int total = buffer.getNumSamples();
    // A controller, a program change or a SysEx may change the state: the edit history looks.
    if (! midi.isEmpty())
        EditCounter::bump();
    if (preparedBlock <= 0)
    {
        runRoad (buffer, midi);
        return;
    }

    // The road works on its own MIDI buffer, reserved in prepareToPlay: the stages that rewrite the
    // block swap it with their reserved work buffers, which must never receive the host's buffer
    // (its capacity is the host's, and the next block would grow it here).
    // A block larger than prepared is run in prepared-size pieces, so no buffer grows here.
    for (int start = 0; start < total; start += preparedBlock)
    {
        const int len = juce::jmin (preparedBlock, total - start);
        juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, len);
        pieceMidi.clear();
        MidiAppend::addRange (pieceMidi, midi, start, len, -start);
        runRoad (piece, pieceMidi);
    }
}

void OndavellProcessor::runRoad (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const int n = buffer.getNumSamples();
    juce::AudioProcessLoadMeasurer::ScopedTimer loadTimer (loadMeasurer, n);
    juce::ScopedNoDenormals noDenormals;

    if (! buffer.hasBeenCleared())
        buffer.clear();
    // The only place where the audio thread changes DNA instruments, on or off.
    dnaEngine.prendreInstrument();

    const double sr = getSampleRate();
    blockDurationMs = sr > 0.0 ? (float) (n * 1000.0 / sr) : 1.0f;

    // MIDI stage.
    const double midiStart = juce::Time::getMillisecondCounterHiRes();
    midiPrep.prepare (midi);
    keyboardQueue.drainInto (midi);
    heldNotes.publish (midi);
    runNoteSources (midi, n, sr);
    midiStageMs = 0.9f * midiStageMs + 0.1f * (float) (juce::Time::getMillisecondCounterHiRes() - midiStart);

    runGlobalModulation (midi, n, sr);

    // Parts in use, the solo state and the alignment target (the longest chain of the parts that
    // can play) are settled before the first part renders.
    PartsInUse inUse;
    int alignmentTarget = 0;
    for (size_t i = 0; i < 4; ++i)
    {
        inUse.sampler[i] = layerActive[i].load() && samplerLayers[i].isInUse() && engineDemand.isSamplerLayerPrepared (i);
        inUse.synth[i] = moogActive[i].load() && synthLayers[i].params.enabled.load() && engineDemand.isSynthLayerPrepared (i);
        // Every layer chain counts towards the alignment target, in use or not.
        alignmentTarget = juce::jmax (alignmentTarget, samplerLayers[i].fxChain.latence());
        alignmentTarget = juce::jmax (alignmentTarget, synthLayers[i].chain.latence());
    }
    // Physical layers: bound to their models' engines; an engine in use counts its chain.
    std::array<PhysiqueEngine*, 4> physEngines {};
    bindPhysicalLayers (physEngines);
    for (size_t k = 0; k < 4; ++k)
    {
        inUse.phys[k] = physEngines[k] != nullptr && physEngines[k]->params.get (PhysIdx::enabled) > 0.5f
                     && physEngines[k]->estPrepare();
        if (inUse.phys[k])
            alignmentTarget = juce::jmax (alignmentTarget, physEngines[k]->fx.latence());
    }
    inUse.dna = dnaEngine.dnaOn.load();
    inUse.fm = fmEngine.params.get (FmIdx::enabled) > 0.5f && engineDemand.isFmPrepared();
    if (inUse.fm)
        alignmentTarget = juce::jmax (alignmentTarget, fmEngine.fx.latence());
    const bool anySolo = computeAnySolo (inUse);

    // Sampler layer i, then synth layer i (which takes sampler layer i's block as an FM source),
    // for i = 0..3; each through finishPart with its mixer values.
    for (int i = 0; i < 4; ++i)
    {
        const auto k = (size_t) i;
        auto& scratch = clearedScratch (samplerScratch, buffer.getNumChannels(), n);
        if (! inUse.sampler[k])
        {
            layerRenderMs[k] = 0.0f;
        }
        else
        {
            const double start = juce::Time::getMillisecondCounterHiRes();
            auto& layerMidi = MixFrame::applyZoneFilter (midi, zoneMidi[k], layerKeyLo[k].load(), layerKeyHi[k].load(),
                                               layerVelLo[k].load(), layerVelHi[k].load());
            samplerLayers[k].processBlock (scratch, layerMidi);
            layerRenderMs[k] = 0.1f * (float) (juce::Time::getMillisecondCounterHiRes() - start) + 0.9f * layerRenderMs[k];

            PartFrame part;
            part.scratch = &scratch;
            part.delayLine = i;
            part.ownLatency = samplerLayers[k].fxChain.latence();
            part.gain = groupFactor (layerGroup[k].load()) * mixerBlockValue (layerVolume[k].load(), layerVolumeMod[k], 0.0f, 1.0f);
            part.pan = MixFrame::balance (mixerBlockValue (layerPan[k].load(), layerPanMod[k], -1.0f, 1.0f));
            part.silent = layerMuted[k].load() || samplerPartMuted.load();
            part.soloed = layerSolo[k].load() || samplerPartSolo.load();
            part.meter = i;
            finishPart (buffer, n, part, anySolo, alignmentTarget);
        }

        // Synth layer i gets sampler layer i's block (after its chain and delay, before its level and pan).
        const bool samplerPlayed = inUse.sampler[k];
        renderSynthLayer (i, buffer, midi, n, anySolo, alignmentTarget,
                          samplerPlayed ? scratch.getReadPointer (0) : nullptr, samplerPlayed ? n : 0);
    }

    // Physical layers 1 to 4, each bound engine once, under the first layer that plays it.
    renderPhysicalLayers (physEngines, buffer, midi, n, anySolo, alignmentTarget);
    renderDna (buffer, midi, n, anySolo, alignmentTarget);

    // FM engine: summed at unity, no pan, no processor meter.
    renderFm (buffer, midi, n, anySolo, alignmentTarget);
    songEngine.renderClick (buffer, n);

    runMasterStage (buffer, n, alignmentTarget);
}

void OndavellProcessor::renderFm (juce::AudioBuffer<float>& out, const juce::MidiBuffer& midi, int n,
                                  bool anySolo, int alignmentTarget) noexcept
{
    auto& scratch = clearedScratch (fmScratch, out.getNumChannels(), n);
    if (! engineDemand.isFmPrepared())
        return;   // left unprepared on demand: silent, nothing to stop

    // Runs every block, on or off: switching off stops the voices and resets the engine's meter.
    fmEngine.processBlock (scratch, midi);
    if (! (fmEngine.params.get (FmIdx::enabled) > 0.5f))
        return;

    PartFrame part;
    part.scratch = &scratch;
    part.delayLine = 13;
    part.ownLatency = fmEngine.fx.latence();
    part.silent = fmPartMuted.load();
    part.soloed = fmPartSolo.load();
    part.spreadMono = true;
    finishPart (out, n, part, anySolo, alignmentTarget);
}

juce::AudioBuffer<float>& OndavellProcessor::clearedScratch (int index, int outChannels, int n) noexcept
{
    auto& scratch = partScratch[(size_t) index];
    const int channels = juce::jmax (1, outChannels);
    if (scratch.getNumChannels() != channels || scratch.getNumSamples() != n)
        scratch.setSize (channels, n, false, false, true);
    if (! scratch.hasBeenCleared())
        scratch.clear();
    return scratch;
}

void OndavellProcessor::renderDna (juce::AudioBuffer<float>& out, const juce::MidiBuffer& midi, int n,
                                   bool anySolo, int alignmentTarget) noexcept
{
    auto& scratch = clearedScratch (dnaScratch, out.getNumChannels(), n);

    // Runs every block: the last-note word follows the keys while off, and switching off silences the voices.
    dnaEngine.processBlock (scratch, midi, n);
    if (! dnaEngine.dnaOn.load())
        return;

    PartFrame part;
    part.scratch = &scratch;
    part.delayLine = 12;
    part.gain = mixerBlockValue (dnaVolume.load(), dnaVolumeMod, 0.0f, 1.0f);
    part.pan = MixFrame::balance (mixerBlockValue (dnaPan.load(), dnaPanMod, -1.0f, 1.0f));
    part.silent = dnaMuted.load();
    part.soloed = dnaSolo.load();
    part.meter = 13;
    part.spreadMono = true;
    finishPart (out, n, part, anySolo, alignmentTarget);
}

void OndavellProcessor::runMasterStage (juce::AudioBuffer<float>& out, int n, int alignmentTarget)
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
        if (! privateMode)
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
    if (target == 0.0f && masterGainCurrent == 0.0f)
        silentBlockCount.fetch_add (1);
    lastBlockEndMs.store (juce::Time::getMillisecondCounter());
    blocksEnded.fetch_add (1, std::memory_order_relaxed);

    // The audition player at unity, after the ramp.
    auditionPlayer.renderAdding (out, 0, n);
    // The DNA comparison player, also at unity.
    dnaEngine.ab.ajouter (out, n);

    // Nothing above full scale leaves the instrument: what passes -1 dBFS bends softly towards 1.
    if (channels > 0 && OutputSafety::process (out, n) > 0)
        OutputSafety::blocksBent.fetch_add (1, std::memory_order_relaxed);

    // Peaks and master meter.
    const bool clear = out.hasBeenCleared() || channels == 0;
    const float peakL = clear ? 0.0f : out.getMagnitude (0, 0, n);
    const float peakR = clear ? 0.0f : channels > 1 ? out.getMagnitude (1, 0, n) : peakL;
    masterPeakL.store (peakL);
    masterPeakR.store (peakR);
    if (feedMeters && channels > 0)
        meters[masterMeter].processBlock (out.getReadPointer (0), out.getReadPointer (channels > 1 ? 1 : 0), n, 1.0f);

    // Scope ring.
    if (feedMeters && channels > 0)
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

    // Tuner ring.
    if (feedMeters && channels > 0)
        pitchAnalyzer.pushBlock (out.getReadPointer (0), channels > 1 ? out.getReadPointer (1) : nullptr, n);
}
