/*
 * Runs a sampler layer: it keeps the editable zones and samples, and renders notes from published
 * play sets. Edits change layerZones, layerSamples and parser under sampleLock, then publish hands
 * them to handover. The audio thread picks up a set once at the start of processBlock, and voices
 * are configured from that set as notes start. Replaced samples and buffers go through handover or
 * DeferredRelease instead of being dropped on the spot. prepare has to come before rendering, as
 * it gives the synth, effects and output stage their rate.
 */
#include "engines/sampler/SamplerEngine.h"
#include "effects/FxSlotChain.h"
#include "core/realtime/DeferredRelease.h"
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
// The row order is a contract: ref and resetValuesToDefaults list their fields in the same order,
// so a row added or moved here must be added or moved there too. Being local to the function, the
// table is built on first use and is ready for an engine constructed before desc is bound.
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
    // An index out of range is clamped, not refused: -1 refers to attack and 99 to pressureSmooth.
    const auto k = (size_t) juce::jlimit (0, numValues - 1, i);
    const std::array<std::atomic<float>*, numValues> values { &env.attack, &env.hold, &env.decay, &env.sustain, &env.release,
                                                             &pressureThreshold, &pressureCurve, &pressureSmooth };
    const std::array<ModAmounts*, numValues> amounts { &adsrAtkMod, &adsrHoldMod, &adsrDecMod, &adsrSusMod, &adsrRelMod,
                                                       &pressThreshMod, &pressCurveMod, &pressSmoothMod };
    return ParamRef::of (desc[k], *values[k], amounts[k]);
}

void SamplerEngine::resetValuesToDefaults() noexcept
{
    storeRowDefault (SamplerEnv::enabledRow, env.enabled);
    storeRowDefaults (valueRows(), { &env.attack, &env.hold, &env.decay, &env.sustain, &env.release,
                                     &pressureThreshold, &pressureCurve, &pressureSmooth });
    using R = SamplerPageRows::Row;
    // These settings have their defaults in the page rows and not in the table above.
    for (auto [field, row] : { std::pair { &pan, R::pan }, { &glideMs, R::glide }, { &tuneSemis, R::tune },
                               { &fineCents, R::fine }, { &gain, R::gain }, { &outputGain, R::output } })
        field->store ((float) SamplerPageRows::desc (row).defaultValue);
}

namespace
{
// For settings that are read as independent values and order no other data; the play set itself
// travels through handover.
constexpr auto rl = std::memory_order_relaxed;
}

SamplerEngine::SamplerEngine() : fxChainOwner (std::make_unique<FxSlotChain>())
{
    resetValuesToDefaults();
    for (auto [field, row] : { std::pair { &velEnabled, velSwitch }, { &layersSimultaneous, layersSwitch },
                               { &mono, monoSwitch }, { &legato, legatoSwitch } })
        storeRowDefault (switches[row], *field);
    synth.maxPolyphony = numVoices;
    synth.setStealFade (true);
    juce::MPEZoneLayout layout;
    // Channel 1 is the master and 2 to 16 carry notes, with bend ranges of 48 semitones per note
    // and 2 for the master.
    layout.setLowerZone (15, 48, 2);
    synth.setZoneLayout (layout);
    rebuildVoices();
    formats.registerBasicFormats();
}

SamplerEngine::~SamplerEngine()
{
    // Voices go first, since they are configured from a play set and hold a callback into this
    // engine. The audio thread must have stopped calling processBlock by now.
    synth.clearVoices();
    handover.clearWhenStopped();
}

void SamplerEngine::rebuildVoices()
{
    synth.clearVoices();
    // The pool is larger than maxPolyphony by fadeVoices, so the two counts have to be changed
    // together.
    for (int i = 0; i < numVoices + MonoLegatoSynth::fadeVoices; ++i)
    {
        auto* v = new OndavellVoice();
        v->setLayer (this);
        // The callback captures this engine, so it must stay at its address for as long as the
        // voices exist. The synth owns the voices and deletes them in clearVoices.
        v->configureCallback = [this] (OndavellVoice* voice, int key, int vel) { configureVoice (voice, key, vel); };
        synth.addVoice (v);
    }
}

void SamplerEngine::prepare (double rate, int maxBlockSize)
{
    synth.setCurrentPlaybackSampleRate (rate);
    fxChain.prepare (rate, maxBlockSize);
    // Zero means no known limit, and processBlock then renders any block in one piece.
    maxBlock = std::max (0, maxBlockSize);
    sampleRate = rate;
    outputStage.prepare (rate);
    releaseTriggers.prepare();
}

// ---------------------------------------------------------------------------------------------
// Hand-over

void SamplerEngine::releaseSamples()
{
    // The decoded audio of the old samples: freed here, or after a preset switch's fade-in.
    if (! layerSamples.empty())
        DeferredRelease::keep (std::make_shared<std::vector<LoadedSample>> (std::move (layerSamples)));
    layerSamples.clear();
}

void SamplerEngine::publish()
{
    // Most callers already hold this lock; it is re-entrant, so taking it again on the same thread
    // does not block.
    const juce::ScopedLock sl (sampleLock);
    handover.publish (layerZones, layerSamples, parser);
}

void SamplerEngine::stopVoicesForRebuild()
{
    // Only a request is made here: the voices belong to the audio thread, which turns them off at
    // its next block.
    zonesReady.store (false, std::memory_order_release);
    requestAllNotesOff();
}

// ---------------------------------------------------------------------------------------------
// Banks and presets

bool SamplerEngine::loadSF2 (const juce::File& file, juce::String& error)
{
    return SF2BankCache::load (*this, file, 0, error);
}

void SamplerEngine::selectPreset (int index)
{
    // An invalid index returns before anything is touched, so the current preset plays on.
    if (index < 0 || (size_t) index >= parser.presets.size())
        return;
    const juce::ScopedLock sl (sampleLock);
    stopVoicesForRebuild();
    soloSample.store (-1);
    soloLayer.store (-1);
    preset = index;

    // Must run while the old samples are still listed; releaseSamples empties the list.
    handover.retireAll (layerSamples);
    releaseSamples();
    // Samples prepared beforehand are taken if the cache has them, otherwise they are built now,
    // with the lock held.
    if (! SF2BankCache::takePrepared (*this, index, layerSamples))
        layerSamples = SF2BankCache::buildPresetSamples (parser, index);

    const auto& pr = parser.presets[(size_t) index];
    layerZones = pr.zones;
    // Each zone remembers its place in the preset. SamplerEditsXml saves it as "pz" and uses it to
    // find the bank's zone again.
    for (size_t i = 0; i < layerZones.size(); ++i) layerZones[i].presetZone = (int32_t) i;
    zonesReady.store (true, std::memory_order_release);
    // Comes last, so the set holds the new zones together with the samples they point to.
    publish();
}

void SamplerEngine::createNewPreset (const juce::String&)
{
    const juce::ScopedLock sl (sampleLock);
    stopVoicesForRebuild();
    handover.retireAll (layerSamples);
    layerZones.clear();
    releaseSamples();
    // The bank's records and sample table, also put aside in a preset switch.
    DeferredRelease::keep (std::make_shared<SF2Parser> (std::move (parser)));
    // The move above leaves the old parser in an unspecified state, so a fresh one takes its place
    // before anything reads it.
    parser = SF2Parser();
    sf2.clear();
    unloadedImportedZones.clear();
    // Zero does not promise that a preset exists; code using it has to compare it with the size of
    // parser.presets, as SamplerEditsXml does.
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
    // Only the zones are cleared. The layer's samples stay listed and can be used by zones added
    // to the new preset.
    layerZones.clear();
    zonesReady.store (true, std::memory_order_release);
    publish();
    return preset;
}

int SamplerEngine::mergeBank (const SF2Parser& source, int bank, int program, juce::String* error)
{
    SF2Merge::Plan plan;
    juce::String why;
    // Preparation works on a separate plan before the lock is taken, so a failure leaves this
    // layer as it was. The error text is written only in that case.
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
    const int last = SF2Merge::install (parser, std::move (plan), bank, program);
    // A negative result means nothing was installed, so there is nothing new to publish.
    if (last >= 0)
        publish();
    return last;
}

void SamplerEngine::rebakeLoop (LoadedSample& s)
{
    // Inside a batch a listed sample is only marked by its place, so several edits cost one bake
    // when the batch closes. Until then its playback buffer is the old one. A sample outside the
    // list has no place to mark and is baked at once.
    if (handover.inBatch() && &s >= layerSamples.data() && &s < layerSamples.data() + layerSamples.size())
    {
        handover.markBake ((int) (&s - layerSamples.data()));
        return;
    }
    // Baking comes before the lock, which is then held just for the swap.
    auto baked = LoopBaker::bake (s);
    const juce::ScopedLock sl (sampleLock);
    // The published set may still be playing the old buffer, so it is handed over and not simply
    // overwritten.
    handover.retire (s.playback);
    s.playback = std::move (baked);
    publish();
}

void SamplerEngine::openPublishBatch()
{
    const juce::ScopedLock sl (sampleLock);
    handover.openBatch();
}

void SamplerEngine::closePublishBatch()
{
    const juce::ScopedLock sl (sampleLock);
    const bool due = handover.closeBatch ([this] (int i) {
        // A marked place may no longer exist if the list shrank during the batch; such a mark is
        // skipped.
        if ((size_t) i < layerSamples.size())
        {
            auto& s = layerSamples[(size_t) i];
            handover.retire (s.playback);
            s.playback = LoopBaker::bake (s);
        }
    });
    if (due)
        publish();
}

// ---------------------------------------------------------------------------------------------
// Zone list edits

void SamplerEngine::addZone (const SF2Zone& z)
{
    const juce::ScopedLock sl (sampleLock);
    // The flag is down while the vector changes, because adding a zone can move all the others in
    // memory.
    zonesReady.store (false);
    layerZones.push_back (z);
    zonesReady.store (true);
    publish();
}

void SamplerEngine::insertZone (int index, const SF2Zone& z)
{
    const juce::ScopedLock sl (sampleLock);
    // Out-of-range places are clamped: with 10 zones, -5 inserts at the front and 99 appends.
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
    // Later zones move down one place, so an index a caller kept from before may now mean another
    // zone.
    layerZones.erase (layerZones.begin() + index);
    zonesReady.store (true);
    publish();
}

void SamplerEngine::updateZone (int index, const SF2Zone& z)
{
    const juce::ScopedLock sl (sampleLock);
    if (index < 0 || (size_t) index >= layerZones.size()) return;
    // The list keeps its size and no zone moves, so zonesReady stays up and voices are not
    // stopped.
    layerZones[(size_t) index] = z;
    publish();
}

void SamplerEngine::restoreZoneSnapshot (const std::vector<SF2Zone>& zones)
{
    const juce::ScopedLock sl (sampleLock);
    stopVoicesForRebuild();
    // The layer's own list may be passed in; the call then just stops the voices and publishes
    // again.
    if (&zones != &layerZones) layerZones = zones;
    zonesReady.store (true);
    publish();
}

// ---------------------------------------------------------------------------------------------
// Audio thread

void SamplerEngine::configureVoice (OndavellVoice* voice, int key, int velocity)
{
    // Uses the set acquired at the start of the block, so notes started within one block read the
    // same zones.
    if (voice != nullptr)
        SamplerZoneChoice::configure (*this, handover.current(), *voice, key, velocity);
}

void SamplerEngine::processBlock (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi)
{
    const auto* audioSet = handover.acquire();
    // Served before the early return, so a stop request takes effect even when there is no set to
    // play. Passing false cuts the voices without a release tail.
    if (allNotesOffRequest.take())
        synth.turnOffAllVoices (false);
    if (audioSet == nullptr || ! audioSet->inUse())
        return;

    const int n = buffer.getNumSamples();
    const auto modes = performance.settle (globalPerf, { glideMs.load (rl), tuneSemis.load (rl), fineCents.load (rl),
                                                         mono.load (rl), legato.load (rl) });
    synth.setModes (modes.mono, modes.legato);

    // Decided once per block: the values stored here are also the ones given to the output stage
    // for each piece, even if the modulation changes meanwhile.
    const bool gpn = SamplerOutputStage::movesPerNote (gainMod), ppn = SamplerOutputStage::movesPerNote (panMod);
    gainPerNote.store (gpn, rl);
    panPerNote.store (ppn, rl);

    // Release triggers: each note-off of a key under a release zone adds a note-on after it.
    const juce::MidiBuffer& played = releaseTriggers.add (midi, *audioSet, releasePending);
    // A different buffer coming back shows that note-ons were added; otherwise the incoming one is
    // returned as it is.
    const bool releaseTriggered = &played != &midi;

    // A block longer than the prepared size is rendered in pieces (the effect chain is sized for it).
    const int piece = maxBlock > 0 ? maxBlock : n;
    // With a prepared size of 512, a block of 1200 frames is rendered as 512, 512 and 176. An
    // empty block skips the loop, so a piece of 0 cannot make it endless.
    for (int start = 0; start < n; start += piece)
    {
        const int len = std::min (piece, n - start);
        // Each piece gets the full event list, and the start and length select the events that
        // fall into it.
        synth.renderNextBlock (buffer, played, start, len);
        if (start == 0 && len == n)
            outputStage.run (buffer, *this, gpn, ppn);
        else
        {
            // Refers to the same memory from the piece's start, so the output stage works in place
            // and nothing is copied.
            juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, len);
            outputStage.run (view, *this, gpn, ppn);
        }
    }
    // Cleared after the last piece, since the added notes start during rendering; marks left
    // behind would carry over into the next block.
    if (releaseTriggered)
        releasePending.fill (0);
}
