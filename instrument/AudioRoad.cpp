#include "instrument/AudioRoad.h"
#include "instrument/NoteSources.h"
#include "instrument/PhysicalRoad.h"
#include "instrument/PluginProcessor.h"
#include "effects/FxSlotChain.h"
#include "engines/dna/DNAEngine.h"
#include "engines/fm/FmEngine.h"
#include "engines/physical/PhysiqueEngine.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogEngine.h"
#include "instrument/EcouteHote.h"
#include "core/metering/PitchAnalyzer.h"
#include "sequencing/SeqEngine.h"
#include "core/realtime/LiveSources.h"
#include "core/midi/MidiAppend.h"
#include "core/mixing/OutputSafety.h"
#include "core/events/EditCounter.h"
#include "core/modulation/MacroManager.h"

AudioRoad::AudioRoad (OndavellProcessor& owner, NoteSources& sources, PhysicalRoad& physical,
                      const std::array<FxChainContext*, 17>& contexts) noexcept
    : processor (owner), noteSources (sources), physicalRoad (physical), chainContexts (contexts)
{
}

void AudioRoad::prepare (int blockSize)
{
    preparedBlock = blockSize;
    splitMidi.ensureSize (32768);
    for (auto& b : partScratch)
    {
        b.setSize (2, blockSize, false, false, true);
        b.clear();
    }
    for (auto& m : zoneMidi)
        m.ensureSize (16384);   // an arpeggiated chord with its re-sent expression fits
    for (auto& line : latencyDelays)
        line.prepare();
    lastAnnouncedLatency = -1;
}

bool AudioRoad::mayChangeState (const juce::MidiBuffer& midi) noexcept
{
    for (const auto meta : midi)
    {
        if (meta.numBytes < 1)
            continue;
        const int type = meta.data[0] & 0xf0;
        const bool playing = meta.data[0] < 0xf0 && (type == 0x80 || type == 0x90 || type == 0xa0 || type == 0xd0 || type == 0xe0);
        if (! playing)
            return true;
    }
    return false;
}

void AudioRoad::process (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const int total = buffer.getNumSamples();
    // A controller, a program change or a SysEx may change the state: the edit history looks.
    // Notes and their expressions (pressure, bend) only play: they leave the state as it was.
    if (mayChangeState (midi))
        EditCounter::bump();
    if (preparedBlock <= 0)
    {
        runRoad (buffer, midi);
        return;
    }

    // The road works on its own MIDI buffer, reserved in prepare: the stages that rewrite the
    // block swap it with their reserved work buffers, which must never receive the host's buffer
    // (its capacity is the host's, and the next block would grow it here).
    // A block larger than prepared is run in prepared-size pieces, so no buffer grows here.
    for (int start = 0; start < total; start += preparedBlock)
    {
        const int len = juce::jmin (preparedBlock, total - start);
        juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, len);
        splitMidi.clear();
        MidiAppend::addRange (splitMidi, midi, start, len, -start);
        runRoad (piece, splitMidi);
    }
}

void AudioRoad::runRoad (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const int n = buffer.getNumSamples();
    juce::AudioProcessLoadMeasurer::ScopedTimer loadTimer (processor.loadMeasurer, n);
    juce::ScopedNoDenormals noDenormals;

    if (! buffer.hasBeenCleared())
        buffer.clear();
    // The only place where the audio thread changes DNA instruments, on or off.
    processor.dnaEngine.prendreInstrument();

    const double sr = processor.getSampleRate();
    processor.blockDurationMs = sr > 0.0 ? (float) (n * 1000.0 / sr) : 1.0f;

    // MIDI stage.
    const double midiStart = juce::Time::getMillisecondCounterHiRes();
    noteSources.runStage (midi, n, sr);
    processor.midiStageMs = 0.9f * processor.midiStageMs + 0.1f * (float) (juce::Time::getMillisecondCounterHiRes() - midiStart);

    runGlobalModulation (midi, n, sr);

    // Parts in use, the solo state and the alignment target (the longest chain of the parts that
    // can play) are settled before the first part renders.
    PartsInUse inUse;
    int alignmentTarget = 0;
    for (size_t i = 0; i < 4; ++i)
    {
        inUse.sampler[i] = processor.layerActive[i].load() && processor.samplerLayers[i].isInUse() && processor.engineDemand.isSamplerLayerPrepared (i);
        inUse.synth[i] = processor.moogActive[i].load() && processor.synthLayers[i].params.enabled.load() && processor.engineDemand.isSynthLayerPrepared (i);
        // Every layer chain counts towards the alignment target, in use or not.
        alignmentTarget = juce::jmax (alignmentTarget, processor.samplerLayers[i].fxChain.latence());
        alignmentTarget = juce::jmax (alignmentTarget, processor.synthLayers[i].chain.latence());
    }
    // Physical layers: bound to their models' engines; an engine in use counts its chain.
    physicalRoad.bind();
    for (size_t k = 0; k < 4; ++k)
    {
        inUse.phys[k] = physicalRoad.plays (k);
        if (inUse.phys[k])
            alignmentTarget = juce::jmax (alignmentTarget, physicalRoad.engine (k)->fx.latence());
    }
    inUse.dna = processor.dnaEngine.dnaOn.load();
    inUse.fm = processor.fmEngine.params.get (FmIdx::enabled) > 0.5f && processor.engineDemand.isFmPrepared();
    if (inUse.fm)
        alignmentTarget = juce::jmax (alignmentTarget, processor.fmEngine.fx.latence());
    const bool anySolo = computeAnySolo (inUse);

    // Sampler layer i, then synth layer i (which takes sampler layer i's block as an FM source),
    // for i = 0..3; each through finishPart with its mixer values.
    for (int i = 0; i < 4; ++i)
    {
        const auto k = (size_t) i;
        auto& scratch = clearedScratch (samplerScratch, buffer.getNumChannels(), n);
        if (! inUse.sampler[k])
        {
            processor.layerRenderMs[k] = 0.0f;
        }
        else
        {
            const double start = juce::Time::getMillisecondCounterHiRes();
            auto& layerMidi = MixFrame::applyZoneFilter (midi, zoneMidi[k], processor.layerKeyLo[k].load(), processor.layerKeyHi[k].load(),
                                               processor.layerVelLo[k].load(), processor.layerVelHi[k].load());
            processor.samplerLayers[k].processBlock (scratch, layerMidi);
            processor.layerRenderMs[k] = 0.1f * (float) (juce::Time::getMillisecondCounterHiRes() - start) + 0.9f * processor.layerRenderMs[k];

            PartFrame part;
            part.scratch = &scratch;
            part.delayLine = i;
            part.ownLatency = processor.samplerLayers[k].fxChain.latence();
            part.gain = groupFactor (processor.layerGroup[k].load()) * mixerBlockValue (processor.layerVolume[k].load(), processor.layerVolumeMod[k], 0.0f, 1.0f);
            part.pan = MixFrame::balance (mixerBlockValue (processor.layerPan[k].load(), processor.layerPanMod[k], -1.0f, 1.0f));
            part.silent = processor.layerMuted[k].load() || processor.samplerPartMuted.load();
            part.soloed = processor.layerSolo[k].load() || processor.samplerPartSolo.load();
            part.meter = i;
            finishPart (buffer, n, part, anySolo, alignmentTarget);
        }

        // Synth layer i gets sampler layer i's block (after its chain and delay, before its level and pan).
        const bool samplerPlayed = inUse.sampler[k];
        renderSynthLayer (i, buffer, midi, n, anySolo, alignmentTarget,
                          samplerPlayed ? scratch.getReadPointer (0) : nullptr, samplerPlayed ? n : 0);
    }

    // Physical layers 1 to 4, each bound engine once, under the first layer that plays it.
    physicalRoad.render (*this, buffer, midi, n, anySolo, alignmentTarget);
    renderDna (buffer, midi, n, anySolo, alignmentTarget);

    // FM engine: summed at unity, no pan, no processor meter.
    renderFm (buffer, midi, n, anySolo, alignmentTarget);
    processor.songEngine.renderClick (buffer, n);

    runMasterStage (buffer, n, alignmentTarget);
}

void AudioRoad::runGlobalModulation (const juce::MidiBuffer& midi, int n, double sampleRate) noexcept
{
    GlobalModInput in;
    in.midi = &midi;
    in.channels = processor.mpeChannels.data();
    in.modWheel = processor.modWheelValue;
    in.breath = processor.breathValue;
    in.expression = processor.expressionValue;
    // A private processor never built the process's macro manager: it plays the macro values of
    // the document it was given.
    if (! processor.privateMode)
    {
        const auto& macros = MacroManager::get();
        for (int i = 0; i < 4; ++i)
            in.macros[(size_t) i] = macros.audioValue (i);
    }
    else
        for (size_t i = 0; i < 4; ++i)
            in.macros[i] = processor.globalMod.ownMacros[i].load (std::memory_order_relaxed);
    in.legato = blockLegato();
    in.playHead = processor.getPlayHead();
    in.numSamples = n;
    in.sampleRate = sampleRate;
    processor.globalMod.processBlock (in);

    processor.hostBpm = processor.globalMod.hostBpm;
    processor.hostPpqPosition = processor.globalMod.hostPpqPosition;
    processor.hostIsPlaying = processor.globalMod.hostIsPlaying;

    // Destinations 7..12 go to every synth layer alike.
    constexpr auto relaxed = std::memory_order_relaxed;
    const auto& r = processor.globalMod.synthRouteOffsets;
    for (auto& layer : processor.synthLayers)
    {
        layer.params.routeCutoff.store (r[0].load (relaxed), relaxed);
        layer.params.routeReso.store (r[1].load (relaxed), relaxed);
        layer.params.routeVca.store (r[2].load (relaxed), relaxed);
        layer.params.routeEnvAmt.store (r[3].load (relaxed), relaxed);
        layer.params.routeTune.store (r[4].load (relaxed), relaxed);
        layer.params.routeFine.store (r[5].load (relaxed), relaxed);
    }

    processor.globalMod.writeChainContexts (chainContexts.data(), (int) chainContexts.size());
}

bool AudioRoad::blockLegato() const noexcept
{
    if (processor.globalPerf.enabled.load())
        return processor.globalPerf.mono.load() && processor.globalPerf.legato.load();
    for (size_t i = 0; i < 4; ++i)
    {
        if (processor.layerActive[i].load() && processor.samplerLayers[i].mono.load() && processor.samplerLayers[i].legato.load())
            return true;
        if (processor.moogActive[i].load() && processor.synthLayers[i].params.mono.load() && processor.synthLayers[i].params.legato.load())
            return true;
    }
    return false;
}

bool AudioRoad::computeAnySolo (const PartsInUse& u) const noexcept
{
    bool anySampler = false, anySynth = false, anyPhys = false;
    for (size_t i = 0; i < 4; ++i)
    {
        anySampler = anySampler || u.sampler[i];
        anySynth = anySynth || u.synth[i];
        anyPhys = anyPhys || u.phys[i];
        if ((u.sampler[i] && processor.layerSolo[i].load()) || (u.synth[i] && processor.moogSolo[i].load()) || (u.phys[i] && processor.physSolo[i].load()))
            return true;
    }
    return (anySampler && processor.samplerPartSolo.load()) || (anySynth && processor.synthPartSolo.load())
        || (anyPhys && processor.physPartSolo.load()) || (u.dna && processor.dnaSolo.load()) || (u.fm && processor.fmPartSolo.load());
}

juce::AudioBuffer<float>& AudioRoad::clearedScratch (int index, int outChannels, int n) noexcept
{
    auto& scratch = partScratch[(size_t) index];
    const int channels = juce::jmax (1, outChannels);
    if (scratch.getNumChannels() != channels || scratch.getNumSamples() != n)
        scratch.setSize (channels, n, false, false, true);
    if (! scratch.hasBeenCleared())
        scratch.clear();
    return scratch;
}

float AudioRoad::mixerBlockValue (float base, const ModAmounts& mod, float lo, float hi) const noexcept
{
    // Mixer values: a plain per-block sum, without key curve or smoothing.
    return juce::jlimit (lo, hi, base + mod.offsetWithoutKeyCurve (liveBlockSources()));
}

float AudioRoad::groupFactor (int group) const noexcept
{
    if (group == 1) return mixerBlockValue (processor.groupAVolume.load(), processor.groupAVolumeMod, 0.0f, 1.0f);
    if (group == 2) return mixerBlockValue (processor.groupBVolume.load(), processor.groupBVolumeMod, 0.0f, 1.0f);
    return 1.0f;
}

void AudioRoad::finishPart (juce::AudioBuffer<float>& out, int n, const PartFrame& part,
                            bool anySolo, int alignmentTarget) noexcept
{
    auto& scratch = *part.scratch;
    if (part.ownLatency < alignmentTarget && part.delayLine >= 0)
    {
        auto& line = latencyDelays[(size_t) part.delayLine];
        if (line.isPrepared() && n > 0)
            line.process (scratch, n, alignmentTarget - part.ownLatency);   // marks the scratch not clear
    }

    if (processor.feedMeters && part.meter >= 0 && scratch.getNumChannels() > 0)
    {
        const float* l = scratch.getReadPointer (0);
        const float* r = scratch.getNumChannels() > 1 && out.getNumChannels() > 1 ? scratch.getReadPointer (1) : l;
        processor.meters[(size_t) part.meter].processBlock (l, r, n, part.silent ? 0.0f : part.gain);
    }

    if (! part.silent && (! anySolo || part.soloed))
        MixFrame::sumInto (out, scratch, n, part.gain, part.pan, part.spreadMono);
}

void AudioRoad::renderSynthLayer (int i, juce::AudioBuffer<float>& out, juce::MidiBuffer& midi, int n,
                                  bool anySolo, int alignmentTarget, const float* samplerBlock,
                                  int samplerLength) noexcept
{
    const auto k = (size_t) i;
    auto& layer = processor.synthLayers[k];
    if (! processor.moogActive[k].load() || ! processor.engineDemand.isSynthLayerPrepared (k))
    {
        processor.moogRenderMs[k] = 0.0f;
        layer.acknowledgeWhileIdle();   // lets replaced tables be freed; the voices are not touched
        return;
    }

    auto& scratch = clearedScratch (synthScratch, out.getNumChannels(), n);
    const double start = juce::Time::getMillisecondCounterHiRes();

    auto& layerMidi = MixFrame::applyZoneFilter (midi, zoneMidi[4 + k], processor.moogKeyLo[k].load(), processor.moogKeyHi[k].load(),
                                       processor.moogVelLo[k].load(), processor.moogVelHi[k].load());
    layer.processBlock (layerMidi, scratch, n, samplerBlock, samplerLength);

    processor.moogRenderMs[k] = 0.1f * (float) (juce::Time::getMillisecondCounterHiRes() - start) + 0.9f * processor.moogRenderMs[k];

    PartFrame part;
    part.scratch = &scratch;
    part.delayLine = 4 + i;
    part.ownLatency = layer.chain.latence();
    part.gain = mixerBlockValue (processor.moogVolume[k].load(), processor.moogVolumeMod[k], 0.0f, 1.0f) * groupFactor (processor.moogGroup[k].load());
    part.pan = MixFrame::balance (mixerBlockValue (processor.moogPan[k].load(), processor.moogPanMod[k], -1.0f, 1.0f));
    part.silent = processor.moogMuted[k].load() || processor.synthPartMuted.load();
    part.soloed = processor.moogSolo[k].load() || processor.synthPartSolo.load();
    part.meter = 4 + i;
    finishPart (out, n, part, anySolo, alignmentTarget);
}

void AudioRoad::renderDna (juce::AudioBuffer<float>& out, const juce::MidiBuffer& midi, int n,
                           bool anySolo, int alignmentTarget) noexcept
{
    auto& scratch = clearedScratch (dnaScratch, out.getNumChannels(), n);

    // Runs every block: the last-note word follows the keys while off, and switching off silences the voices.
    processor.dnaEngine.processBlock (scratch, midi, n);
    if (! processor.dnaEngine.dnaOn.load())
        return;

    PartFrame part;
    part.scratch = &scratch;
    part.delayLine = 12;
    part.gain = mixerBlockValue (processor.dnaVolume.load(), processor.dnaVolumeMod, 0.0f, 1.0f);
    part.pan = MixFrame::balance (mixerBlockValue (processor.dnaPan.load(), processor.dnaPanMod, -1.0f, 1.0f));
    part.silent = processor.dnaMuted.load();
    part.soloed = processor.dnaSolo.load();
    part.meter = 13;
    part.spreadMono = true;
    finishPart (out, n, part, anySolo, alignmentTarget);
}

void AudioRoad::renderFm (juce::AudioBuffer<float>& out, const juce::MidiBuffer& midi, int n,
                          bool anySolo, int alignmentTarget) noexcept
{
    auto& scratch = clearedScratch (fmScratch, out.getNumChannels(), n);
    if (! processor.engineDemand.isFmPrepared())
        return;   // left unprepared on demand: silent, nothing to stop

    // Runs every block, on or off: switching off stops the voices and resets the engine's meter.
    processor.fmEngine.processBlock (scratch, midi);
    if (! (processor.fmEngine.params.get (FmIdx::enabled) > 0.5f))
        return;

    PartFrame part;
    part.scratch = &scratch;
    part.delayLine = 13;
    part.ownLatency = processor.fmEngine.fx.latence();
    part.silent = processor.fmPartMuted.load();
    part.soloed = processor.fmPartSolo.load();
    part.spreadMono = true;
    finishPart (out, n, part, anySolo, alignmentTarget);
}

void AudioRoad::runMasterStage (juce::AudioBuffer<float>& out, int n, int alignmentTarget)
{
    const int channels = out.getNumChannels();

    // Master chain.
    const double fxStart = juce::Time::getMillisecondCounterHiRes();
    processor.masterFxChain.processBlock (out);
    processor.masterFxRenderMs = 0.1f * (float) (juce::Time::getMillisecondCounterHiRes() - fxStart) + 0.9f * processor.masterFxRenderMs;

    // Latency announcement: longest part chain plus the master chain, once per change.
    const int totalLatency = processor.masterFxChain.latence() + alignmentTarget;
    if (totalLatency != lastAnnouncedLatency)
    {
        lastAnnouncedLatency = totalLatency;
        processor.pendingLatency.store (totalLatency);
        if (! processor.privateMode)
            processor.annonceLatence.triggerAsyncUpdate();
    }

    // Master mute, volume, level trim and pan as one gain.
    if (channels > 0 && ! out.hasBeenCleared())
    {
        float g = 0.0f;
        if (! processor.masterMuted.load())
        {
            const float db = processor.niveauDb.load();
            const float trim = db > -100.0f ? juce::Decibels::decibelsToGain (db, -1000.0f) : 0.0f;
            g = mixerBlockValue (processor.masterVolume.load(), processor.masterVolumeMod, 0.0f, 1.0f) * trim;
        }
        const auto pan = MixFrame::balance (mixerBlockValue (processor.masterPan.load(), processor.masterPanMod, -1.0f, 1.0f));
        for (int ch = 0; ch < channels; ++ch)
            juce::FloatVectorOperations::multiply (out.getWritePointer (ch),
                                                   ch == 0 ? g * pan.left : ch == 1 ? g * pan.right : g, n);
    }

    // One-block linear ramp toward the master gain target (the smooth preset switch's fade).
    const float target = processor.masterGainTarget.load();
    if (channels == 0)
        processor.masterGainCurrent = target;
    else if (target != processor.masterGainCurrent)
    {
        if (! out.hasBeenCleared() && n > 0)
        {
            const float step = (target - processor.masterGainCurrent) / (float) n;
            for (int ch = 0; ch < channels; ++ch)
            {
                float* d = out.getWritePointer (ch);
                for (int s = 0; s < n; ++s)
                    d[s] *= processor.masterGainCurrent + (float) s * step;
            }
        }
        processor.masterGainCurrent = target;
    }
    else if (processor.masterGainCurrent < 1.0f && ! out.hasBeenCleared())
        out.applyGain (processor.masterGainCurrent);
    if (target == 0.0f && processor.masterGainCurrent == 0.0f)
        processor.silentBlockCount.fetch_add (1);
    processor.lastBlockEndMs.store (juce::Time::getMillisecondCounter());
    processor.blocksEnded.fetch_add (1, std::memory_order_relaxed);

    // The audition player at unity, after the ramp.
    processor.auditionPlayer.renderAdding (out, 0, n);
    // The DNA comparison player, also at unity.
    processor.dnaEngine.ab.ajouter (out, n);

    // Nothing above full scale leaves the instrument: what passes -1 dBFS bends softly towards 1.
    if (channels > 0 && OutputSafety::process (out, n) > 0)
        OutputSafety::blocksBent.fetch_add (1, std::memory_order_relaxed);

    // Peaks and master meter.
    const bool clear = out.hasBeenCleared() || channels == 0;
    const float peakL = clear ? 0.0f : out.getMagnitude (0, 0, n);
    const float peakR = clear ? 0.0f : channels > 1 ? out.getMagnitude (1, 0, n) : peakL;
    processor.masterPeakL.store (peakL);
    processor.masterPeakR.store (peakR);
    if (processor.feedMeters && channels > 0)
        processor.meters[OndavellProcessor::masterMeter].processBlock (out.getReadPointer (0), out.getReadPointer (channels > 1 ? 1 : 0), n, 1.0f);

    // Scope ring.
    if (processor.feedMeters && channels > 0)
    {
        const float* l = out.getReadPointer (0);
        const float* r = channels > 1 ? out.getReadPointer (1) : nullptr;
        int w = processor.scopeWriteIndex.load (std::memory_order_relaxed);
        for (int s = 0; s < n; ++s)
        {
            processor.scopeRing[(size_t) w] = r != nullptr ? 0.5f * (l[s] + r[s]) : l[s];
            w = (w + 1) & (OndavellProcessor::scopeSize - 1);
        }
        processor.scopeWriteIndex.store (w, std::memory_order_relaxed);
    }

    // Tuner ring.
    if (processor.feedMeters && channels > 0)
        processor.pitchAnalyzer.pushBlock (out.getReadPointer (0), channels > 1 ? out.getReadPointer (1) : nullptr, n);
}
