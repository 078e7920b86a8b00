#include "engines/sampler/SamplerEngine.h"
#include "core/realtime/DeferredRelease.h"
#include "core/realtime/LiveSources.h"
#include "engines/sampler/LoopBaker.h"
#include "engines/sampler/SF2BankCache.h"
#include "core/params/RowDefaults.h"
#include "engines/sampler/SamplerPageRows.h"
#include "engines/sampler/SamplerZoneChoice.h"
#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
const std::array<ParamDesc, SamplerEngine::numValues>& valueRows()
{
    static const std::array<ParamDesc, SamplerEngine::numValues> table {
        ParamDesc { "attack", "Attack", "s", 0.01, 0.001, 10.0, true, 0.0, ParamDesc::skewAt (0.001, 10.0, 0.5), nullptr, 10.0 }.listedAs ("ATTACK", 1),
        ParamDesc { "hold", "Hold", "s", 0.0, 0.0, 5.0, true, 0.0, ParamDesc::skewAt (0.0, 5.0, 0.5), nullptr, 5.0 }.listedAs ("HOLD", 1),
        ParamDesc { "decay", "Decay", "s", 0.1, 0.001, 10.0, true, 0.0, ParamDesc::skewAt (0.001, 10.0, 0.5), nullptr, 10.0 }.listedAs ("DECAY", 1),
        ParamDesc { "sustain", "Sustain", "%", 1.0, 0.0, 1.0, true, 0.0, 1.0, "", 1.0 }.listedAs ("SUSTAIN", 1),
        ParamDesc { "release", "Release", "s", 0.3, 0.001, 15.0, true, 0.0, ParamDesc::skewAt (0.001, 15.0, 0.5), nullptr, 15.0 }.listedAs ("RELEASE", 1),
        ParamDesc { "pressureThreshold", "Pressure Thresh", "%", 0.0, 0.0, 0.5, true, 0.01, 1.0, "", 0.5 },
        ParamDesc { "pressureCurve", "Pressure Curve", "x", 1.0, 0.5, 4.0, true, 0.05, 1.0, "", 3.5 },
        ParamDesc { "pressureSmooth", "Pressure Smooth", "ms", 25.0, 1.0, 150.0, true, 1.0, 1.0, nullptr, 150.0 },
    };
    return table;
}
} // namespace

const std::array<ParamDesc, SamplerEngine::numValues>& SamplerEngine::desc = valueRows();

ParamRef SamplerEngine::ref (int i)
{
    const auto k = (size_t) juce::jlimit (0, numValues - 1, i);
    const std::array<std::atomic<float>*, numValues> values { &env.attack, &env.hold, &env.decay, &env.sustain, &env.release,
                                                             &pressureThreshold, &pressureCurve, &pressureSmooth };
    const std::array<ModAmounts*, numValues> amounts { &adsrAtkMod, &adsrHoldMod, &adsrDecMod, &adsrSusMod, &adsrRelMod,
                                                       &pressThreshMod, &pressCurveMod, &pressSmoothMod };
    return ParamRef::of (desc[k], *values[k], amounts[k]);
}

void SamplerEngine::resetValuesToDefaults() noexcept
{
    storeRowDefault (Env::enabledRow, env.enabled);
    storeRowDefaults (valueRows(), { &env.attack, &env.hold, &env.decay, &env.sustain, &env.release,
                                     &pressureThreshold, &pressureCurve, &pressureSmooth });
    using R = SamplerPageRows::Row;
    for (auto [field, row] : { std::pair { &pan, R::pan }, { &glideMs, R::glide }, { &tuneSemis, R::tune },
                               { &fineCents, R::fine }, { &gain, R::gain }, { &outputGain, R::output } })
        field->store ((float) SamplerPageRows::desc (row).defaultValue);
}

namespace
{
constexpr auto rl = std::memory_order_relaxed;
}

SamplerEngine::SamplerEngine()
{
    resetValuesToDefaults();
    for (auto [field, row] : { std::pair { &velEnabled, velSwitch }, { &layersSimultaneous, layersSwitch },
                               { &mono, monoSwitch }, { &legato, legatoSwitch } })
        storeRowDefault (switches[row], *field);
    synth.maxPolyphony = numVoices;
    synth.setStealFade (true);
    juce::MPEZoneLayout layout;
    layout.setLowerZone (15, 48, 2);
    synth.setZoneLayout (layout);
    rebuildVoices();
    formats.registerBasicFormats();
}

SamplerEngine::~SamplerEngine()
{
    synth.clearVoices();
    playSlot.clearWhenStopped();
    retainedBuffers.clear();
}

void SamplerEngine::rebuildVoices()
{
    synth.clearVoices();
    for (int i = 0; i < numVoices + MonoLegatoSynth::fadeVoices; ++i)
    {
        auto* v = new OndavellVoice();
        v->setLayer (this);
        v->configureCallback = [this] (OndavellVoice* voice, int key, int vel) { configureVoice (voice, key, vel); };
        synth.addVoice (v);
    }
}

void SamplerEngine::prepare (double rate, int maxBlockSize)
{
    synth.setCurrentPlaybackSampleRate (rate);
    fxChain.prepare (rate, maxBlockSize);
    maxBlock = std::max (0, maxBlockSize);
    sampleRate = rate;
    gainModState = panModState = 0.0f;
    dcBlocker.prepare (rate);
    releaseTriggers.prepare();
}

// ---------------------------------------------------------------------------------------------
// Hand-over

void SamplerEngine::retire (const std::shared_ptr<const PlaybackBuffer>& b)
{
    if (b != nullptr) retainedBuffers.push_back (b);
}

void SamplerEngine::retireAllSamples()
{
    for (auto& s : layerSamples) retire (s.playback);
}

void SamplerEngine::releaseSamples()
{
    // The decoded audio of the old samples: freed here, or after a preset switch's fade-in.
    if (! layerSamples.empty())
        DeferredRelease::keep (std::make_shared<std::vector<LoadedSample>> (std::move (layerSamples)));
    layerSamples.clear();
}

void SamplerEngine::publish()
{
    const juce::ScopedLock sl (sampleLock);
    if (batchDepth > 0)
    {
        publishDue = true;
        return;
    }
    auto set = std::make_unique<SamplerPlaySet>();
    set->zones = layerZones;
    for (auto& z : set->zones)
    {
        z.layerName.clear();
        z.layerName.shrink_to_fit();   // audio-side copies of a zone never allocate
        set->hasReleaseZones = set->hasReleaseZones || z.releaseMode;
    }
    set->samples.resize (layerSamples.size());
    for (size_t i = 0; i < layerSamples.size(); ++i)
    {
        const auto& s = layerSamples[i];
        auto& d = set->samples[i];
        d.playback = s.playback;
        d.index = s.index;
        d.sampleRate = s.sampleRate;
        d.loopStart = s.loopStart; d.loopEnd = s.loopEnd; d.hasLoop = s.hasLoop;
        d.smpStart = s.smpStart; d.smpEnd = s.smpEnd;
    }
    set->headers.resize (parser.samples.size());
    for (size_t i = 0; i < parser.samples.size(); ++i)
    {
        const auto& h = parser.samples[i];
        set->headers[i] = { (int32_t) h.originalPitch, (int32_t) h.pitchCorrection, (int32_t) h.sampleType };
    }
    set->bankHasPreset = ! parser.presets.empty();
    const bool inUse = set->inUse();
    playSlot.publish (std::move (set));
    soundSourcePresent.store (inUse, std::memory_order_release);
    collectGarbage();
}

void SamplerEngine::collectGarbage()
{
    playSlot.collectGarbage();
    // A retired buffer held by nothing but this list: no play set and no voice can reach it. In a
    // preset switch it is freed later, on a worker.
    const auto unreachable = std::stable_partition (retainedBuffers.begin(), retainedBuffers.end(),
                                                    [] (const auto& b) { return b.use_count() != 1; });
    for (auto it = unreachable; it != retainedBuffers.end(); ++it)
        DeferredRelease::keep (std::const_pointer_cast<PlaybackBuffer> (std::move (*it)));
    retainedBuffers.erase (unreachable, retainedBuffers.end());
}

void SamplerEngine::stopVoicesForRebuild()
{
    zonesReady.store (false, std::memory_order_release);
    requestAllNotesOff();
}

// ---------------------------------------------------------------------------------------------
// Banks and presets

bool SamplerEngine::loadSF2 (const juce::File& file, juce::String& error)
{
    return SF2BankCache::load (*this, file, -1, error);
}

void SamplerEngine::selectPreset (int index)
{
    if (index < 0 || (size_t) index >= parser.presets.size())
        return;
    const juce::ScopedLock sl (sampleLock);
    stopVoicesForRebuild();
    soloSample.store (-1);
    soloLayer.store (-1);
    preset = index;

    retireAllSamples();
    releaseSamples();
    if (! SF2BankCache::takePrepared (*this, index, layerSamples))
        layerSamples = SF2BankCache::buildPresetSamples (parser, index);

    const auto& pr = parser.presets[(size_t) index];
    layerZones = pr.zones;
    for (size_t i = 0; i < layerZones.size(); ++i) layerZones[i].presetZone = (int32_t) i;
    zonesReady.store (true, std::memory_order_release);
    publish();
}

void SamplerEngine::createNewPreset (const juce::String&)
{
    const juce::ScopedLock sl (sampleLock);
    stopVoicesForRebuild();
    retireAllSamples();
    layerZones.clear();
    releaseSamples();
    // The bank's records and sample table, also put aside in a preset switch.
    DeferredRelease::keep (std::make_shared<SF2Parser> (std::move (parser)));
    parser = SF2Parser();
    sf2.clear();
    unloadedImportedZones.clear();
    preset = 0;
    zonesReady.store (true, std::memory_order_release);
    publish();
}

int SamplerEngine::addEmptyPreset (const juce::String& name, int bank, int program)
{
    const juce::ScopedLock sl (sampleLock);
    stopVoicesForRebuild();
    SF2Preset p;
    p.name = name.toStdString();
    p.bank = juce::jlimit (0, 127, bank);
    p.program = juce::jlimit (0, 127, program);
    parser.presets.push_back (std::move (p));
    preset = (int) parser.presets.size() - 1;
    layerZones.clear();
    zonesReady.store (true, std::memory_order_release);
    publish();
    return preset;
}

int SamplerEngine::mergeBank (const SF2Parser& source, int bank, int program, juce::String* error)
{
    SF2Merge::Plan plan;
    juce::String why;
    if (! SF2Merge::prepare (source, plan, why))
    {
        if (error != nullptr)
            *error = why;
        return -1;
    }
    return installMerge (std::move (plan), bank, program);
}

int SamplerEngine::installMerge (SF2Merge::Plan&& plan, int bank, int program)
{
    const juce::ScopedLock sl (sampleLock);
    const int base = parser.addSamplesToPool (plan.pcm, std::move (plan.samples));
    if (base < 0)
        return -1;
    bank = juce::jlimit (0, 127, bank);
    program = juce::jlimit (0, 127, program);
    parser.presets.reserve (parser.presets.size() + plan.presets.size());
    for (size_t i = 0; i < plan.presets.size(); ++i)
    {
        auto& p = plan.presets[i];
        p.bank = bank;
        p.program = SF2Merge::programFor (program, (int) i);
        for (auto& z : p.zones)
            z.sampleIndex = SF2Merge::mapSampleIndex (z.sampleIndex, plan.placeOf, base);
        parser.presets.push_back (std::move (p));
    }
    publish();
    return (int) parser.presets.size() - 1;
}

void SamplerEngine::rebakeLoop (LoadedSample& s)
{
    if (batchDepth > 0 && &s >= layerSamples.data() && &s < layerSamples.data() + layerSamples.size())
    {
        bakesDue.push_back ((int) (&s - layerSamples.data()));
        publishDue = true;
        return;
    }
    auto baked = LoopBaker::bake (s);
    const juce::ScopedLock sl (sampleLock);
    retire (s.playback);
    s.playback = std::move (baked);
    publish();
}

SamplerEngine::PublishBatch::PublishBatch (SamplerEngine& l) : layer (l)
{
    const juce::ScopedLock sl (layer.sampleLock);
    ++layer.batchDepth;
}

SamplerEngine::PublishBatch::~PublishBatch()
{
    const juce::ScopedLock sl (layer.sampleLock);
    if (--layer.batchDepth > 0)
        return;
    auto& due = layer.bakesDue;
    std::sort (due.begin(), due.end());
    due.erase (std::unique (due.begin(), due.end()), due.end());
    for (const int i : due)
        if ((size_t) i < layer.layerSamples.size())
        {
            auto& s = layer.layerSamples[(size_t) i];
            layer.retire (s.playback);
            s.playback = LoopBaker::bake (s);
        }
    due.clear();
    if (std::exchange (layer.publishDue, false))
        layer.publish();
}

// ---------------------------------------------------------------------------------------------
// Zone list edits

void SamplerEngine::addZone (const SF2Zone& z)
{
    const juce::ScopedLock sl (sampleLock);
    zonesReady.store (false);
    layerZones.push_back (z);
    zonesReady.store (true);
    publish();
}

void SamplerEngine::insertZone (int index, const SF2Zone& z)
{
    const juce::ScopedLock sl (sampleLock);
    index = juce::jlimit (0, (int) layerZones.size(), index);
    zonesReady.store (false);
    layerZones.insert (layerZones.begin() + index, z);
    zonesReady.store (true);
    publish();
}

void SamplerEngine::removeZone (int index)
{
    const juce::ScopedLock sl (sampleLock);
    if (index < 0 || (size_t) index >= layerZones.size()) return;
    zonesReady.store (false);
    layerZones.erase (layerZones.begin() + index);
    zonesReady.store (true);
    publish();
}

void SamplerEngine::updateZone (int index, const SF2Zone& z)
{
    const juce::ScopedLock sl (sampleLock);
    if (index < 0 || (size_t) index >= layerZones.size()) return;
    layerZones[(size_t) index] = z;
    publish();
}

void SamplerEngine::restoreZoneSnapshot (const std::vector<SF2Zone>& zones)
{
    const juce::ScopedLock sl (sampleLock);
    stopVoicesForRebuild();
    if (&zones != &layerZones) layerZones = zones;
    zonesReady.store (true);
    publish();
}

void SamplerEngine::adopterEnveloppeDesZones()
{
    if (layerZones.empty()) return;
    auto level = [] (const SF2Zone& z) {
        if (z.sustain >= 144.0f) return 0.0f;
        if (z.sustain < 100.0f) return std::min (1.0f, std::pow (10.0f, -z.sustain / 20.0f));
        return 0.0f;
    };
    const auto& ref = layerZones.front();
    const float refLevel = level (ref);
    auto near = [] (float v, float r) { return std::abs (v - r) <= std::abs (r) * 0.01f + 0.001f; };
    bool same = true;
    for (const auto& z : layerZones)
        same = same && near (z.attack, ref.attack) && near (z.hold, ref.hold) && near (z.decay, ref.decay)
               && near (z.release, ref.release) && std::abs (level (z) - refLevel) <= 0.01f;
    if (same)
    {
        env.hold = ref.hold;
        env.attack = std::max (ref.attack, 0.001f);
        env.decay = std::max (ref.decay, 0.001f);
        env.sustain = refLevel;
        env.release = std::max (ref.release, 0.001f);
        env.enabled = true;
    }
    else
        env.enabled = false;
}

// ---------------------------------------------------------------------------------------------
// Audio thread

void SamplerEngine::configureVoice (OndavellVoice* voice, int key, int velocity)
{
    if (voice != nullptr)
        SamplerZoneChoice::configure (*this, audioSet, *voice, key, velocity);
}

float SamplerEngine::blockMod (const ModAmounts& m, bool withKeyCurve) const noexcept
{
    const auto& c = fxChain.context;
    ModSources s;
    s.timbre = c.timbre.load (rl);
    s.pressure = c.pressure.load (rl);
    s.bend = c.pitchbend.load (rl);
    s.velocity = c.velocity.load (rl);
    s.wheel = c.modWheel.load (rl);
    s.keyTrack = c.keyTrack.load (rl);
    s.key = std::clamp (s.keyTrack * 60.0f + 60.0f, 0.0f, 127.0f);
    for (size_t i = 0; i < 4; ++i)
    {
        s.lfo[i] = LfoLiveSource::value[i].load (rl);
        s.env[i] = EnvLiveSource::value[i].load (rl);
    }
    return withKeyCurve ? m.offset (s) : m.offsetWithoutKeyCurve (s);
}

float SamplerEngine::slewedMod (const ModAmounts& m, float& state, int numSamples) const noexcept
{
    state = m.smooth (state, blockMod (m, true), numSamples, sampleRate);
    return state;
}

void SamplerEngine::applyPerformance()
{
    bool monoNow = mono.load (rl), legatoNow = legato.load (rl);
    const auto* gp = globalPerf;
    if (gp != nullptr && gp->enabled.load (rl))
    {
        const auto live = liveBlockSources();
        effGlideMs.store (std::max (0.0f, gp->glideMs.load (rl) + gp->glideMod.offsetWithoutKeyCurve (live)), rl);
        monoNow = gp->mono.load (rl);
        legatoNow = gp->legato.load (rl);
        effTuneSemis.store (std::clamp (gp->tuneSemis.load (rl) + gp->tuneMod.offsetWithoutKeyCurve (live), -24.0f, 24.0f), rl);
        effFineCents.store (std::clamp (gp->fineCents.load (rl) + gp->fineMod.offsetWithoutKeyCurve (live), -100.0f, 100.0f), rl);
    }
    else
    {
        effGlideMs.store (glideMs.load (rl), rl);
        effTuneSemis.store (tuneSemis.load (rl), rl);
        effFineCents.store (fineCents.load (rl), rl);
    }
    synth.setModes (monoNow, legatoNow);
}

void SamplerEngine::processBlock (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi)
{
    audioSet = playSlot.acquire();
    if (allNotesOffRequest.take())
        synth.turnOffAllVoices (false);
    if (audioSet == nullptr || ! audioSet->inUse())
        return;

    const int n = buffer.getNumSamples();
    applyPerformance();

    auto perNote = [] (const ModAmounts& m) {
        for (float d : { m.cc74.load (rl), m.pressure.load (rl), m.pitchbend.load (rl), m.velocity.load (rl),
                         m.keyTrack.load (rl), m.keyFollow.load (rl) })
            if (std::abs (d) > 0.001f) return true;
        return false;
    };
    const bool gpn = perNote (gainMod), ppn = perNote (panMod);
    gainPerNote.store (gpn, rl);
    panPerNote.store (ppn, rl);

    // Release triggers: each note-off of a key under a release zone adds a note-on after it.
    const juce::MidiBuffer& played = releaseTriggers.add (midi, *audioSet, releasePending);
    const bool releaseTriggered = &played != &midi;

    // A block longer than the prepared size is rendered in pieces (the effect chain is sized for it).
    const int piece = maxBlock > 0 ? maxBlock : n;
    for (int start = 0; start < n; start += piece)
    {
        const int len = std::min (piece, n - start);
        synth.renderNextBlock (buffer, played, start, len);
        if (start == 0 && len == n)
            finishBlock (buffer, gpn, ppn);
        else
        {
            juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, len);
            finishBlock (view, gpn, ppn);
        }
    }
    if (releaseTriggered)
        releasePending.fill (0);
}

void SamplerEngine::finishBlock (juce::AudioBuffer<float>& buffer, bool gpn, bool ppn)
{
    const int n = buffer.getNumSamples();
    // The engine's output level and the layer gain (per note instead, when the gain is per note), then the pan.
    float g = outputLevel;
    if (gpn)
        gainModState = 0.0f;
    else
        g *= std::clamp (gain.load (rl) + slewedMod (gainMod, gainModState, n), 0.0f, 1.5f);
    if (! buffer.hasBeenCleared())
        buffer.applyGain (0, n, g);
    if (ppn)
        panModState = 0.0f;
    else
    {
        const float p = std::clamp (pan.load (rl) + slewedMod (panMod, panModState, n), -1.0f, 1.0f);
        if (p != 0.0f && buffer.getNumChannels() >= 2 && ! buffer.hasBeenCleared())
        {
            const float a = (p + 1.0f) * 0.785398f;
            buffer.applyGain (0, 0, n, std::cos (a));
            buffer.applyGain (1, 0, n, std::sin (a));
        }
    }

    // Recordings that sit off zero (a SoundFont's samples often do) reach the chain centred.
    // A cleared block is silence: the filter forgets what it held, as a silent block processed would.
    if (buffer.getNumChannels() > 0 && ! buffer.hasBeenCleared())
        dcBlocker.process (buffer.getWritePointer (0), buffer.getNumChannels() > 1 ? buffer.getWritePointer (1) : nullptr, n);
    else
        dcBlocker.reset();

    fxChain.processBlock (buffer);

    const float o = std::clamp (outputGain.load (rl) + blockMod (outputGainMod, true), 0.0f, 1.5f);
    const float prev = lastOutputGain < 0.0f ? o : lastOutputGain;
    lastOutputGain = o;
    if (! buffer.hasBeenCleared())
    {
        if (o != prev)
            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                buffer.applyGainRamp (ch, 0, n, prev, o);
        else if (o != 1.0f)
            buffer.applyGain (0, n, o);
    }

    audition.run (buffer, auditionRequest.load (rl), *audioSet, sampleRate);
}
