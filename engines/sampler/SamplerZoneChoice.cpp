#include "engines/sampler/SamplerZoneChoice.h"
#include "effects/FxSlotChain.h"
#include "engines/sampler/ZoneRoot.h"
#include "core/realtime/LiveSources.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/sampler/SamplerVoice.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr auto rl = std::memory_order_relaxed;

int sampleTypeOf (const SamplerPlaySet& set, const SF2Zone& z) noexcept
{
    const int s = z.sampleIndex;
    return s >= 0 && (size_t) s < set.headers.size() ? set.headers[(size_t) s].sampleType : 1;
}

/** How far a note's velocity lies outside a zone's velocity range: 0 inside it, otherwise twice
    the distance, plus one when the range lies above the velocity, so that of two layers as far
    away the one below is nearer. */
long long velocityReach (const SF2Zone& z, int vel) noexcept
{
    if (vel < z.velLo) return 2 * ((long long) z.velLo - vel) + 1;
    if (vel > z.velHi) return 2 * ((long long) vel - z.velHi);
    return 0;
}

/** The zone may sound for the key, its velocity range within `reach` of the note's velocity
    (0: the velocity inside it). A right half plays only where no left half does (the left one
    plays for both); alone, it plays as a mono zone. */
bool eligible (const SamplerEngine& layer, const SamplerPlaySet& set, const SF2Zone& z, int key, int vel, long long reach,
               bool leftHalves)
{
    const int solo = layer.soloLayer.load (rl);
    if (solo >= 0 && z.layerIndex != solo) return false;
    if (z.releaseMode != (layer.releasePending[(size_t) (key & 127)] != 0)) return false;
    if (key < z.keyLo || key > z.keyHi) return false;
    if (velocityReach (z, vel) > reach) return false;
    const int s = z.sampleIndex;
    if (s < 0 || (size_t) s >= set.samples.size()) return false;
    const auto& pb = set.samples[(size_t) s].playback;
    if (pb == nullptr || pb->getNumSamples() < 1 || pb->getNumChannels() < 1) return false;
    if (leftHalves && sampleTypeOf (set, z) == 2) return false;
    return true;
}

/** The reach of the velocity layer nearest the note among the zones that may sound for the key. */
long long nearestLayer (const SamplerEngine& layer, const SamplerPlaySet& set, int key, int vel)
{
    constexpr auto any = std::numeric_limits<long long>::max();
    long long nearest = any;
    for (const auto& z : set.zones)
        if (eligible (layer, set, z, key, vel, any, false))
            nearest = std::min (nearest, velocityReach (z, vel));
    return nearest;
}

/** A note-start offset as a whole number of semitones or cents (values past a million, and values
    that are not finite, are not played). */
int wholeOffset (float v) noexcept
{
    return std::isfinite (v) ? (int) std::nearbyint (std::clamp (v, -1.0e6f, 1.0e6f)) : 0;
}

bool needsEval (const ModAmounts& m) { return ! m.isZero() || ! m.hasDefaultKeyCurve(); }

/** The zone as it will play: header root and correction, note-start modulation, layer envelope.
    The left half of a stereo pair plays for both halves, from the centre at its own level. */
SF2Zone prepareZone (const SamplerEngine& layer, const SamplerPlaySet& set, const SF2Zone& z, int key, int vel, int& root)
{
    const int s = z.sampleIndex;
    const bool hasHeader = (size_t) s < set.headers.size();
    root = ZoneRoot::of (z, hasHeader ? set.headers[(size_t) s].rootKey : -1);

    SF2Zone c = z;
    // The envelope's hold and decay scaled by the key.
    if (z.keyToHold != 0.0f) c.hold *= std::exp2 (z.keyToHold * (float) (60 - key) / 1200.0f);
    if (z.keyToDecay != 0.0f) c.decay *= std::exp2 (z.keyToDecay * (float) (60 - key) / 1200.0f);
    if (hasHeader)
    {
        c.pitchCorr = set.headers[(size_t) s].pitchCorrection + z.pitchCorr;
        if (set.headers[(size_t) s].sampleType == 4)
            c.pan = 0.0f;
    }

    ModSources src;
    const auto& ctx = layer.fxChain.context;
    src.timbre = ctx.timbre.load (rl);
    src.pressure = ctx.pressure.load (rl);
    src.bend = ctx.pitchbend.load (rl);
    src.wheel = ctx.modWheel.load (rl);
    src.velocity = std::clamp ((float) vel / 127.0f, 0.0f, 1.0f);
    src.setKey ((float) key);
    for (size_t i = 0; i < 4; ++i)
    {
        src.lfo[i] = LfoLiveSource::value[i].load (rl);
        src.env[i] = EnvLiveSource::value[i].load (rl);
    }
    if (needsEval (layer.zoneVolumeMod)) c.atten -= layer.zoneVolumeMod.offset (src);
    if (needsEval (layer.zonePanMod)) c.pan = std::clamp (c.pan + layer.zonePanMod.offset (src), -1.0f, 1.0f);
    if (needsEval (layer.zoneCoarseMod)) c.coarse += wholeOffset (layer.zoneCoarseMod.offset (src));
    if (needsEval (layer.zoneFineMod)) c.fine += wholeOffset (layer.zoneFineMod.offset (src));

    const auto& e = layer.env;
    if (e.enabled.load (rl))
    {
        c.attack = std::max (0.001f, e.attack.load (rl) + layer.adsrAtkMod.offset (src));
        c.hold = std::max (0.0f, e.hold.load (rl) + layer.adsrHoldMod.offset (src));
        c.decay = std::max (0.001f, e.decay.load (rl) + layer.adsrDecMod.offset (src));
        const float level = std::clamp (e.sustain.load (rl) + layer.adsrSusMod.offset (src), 0.0f, 1.0f);
        c.sustain = level > 0.0001f ? std::clamp (-20.0f * std::log10 (level), 0.0f, 100.0f) : 144.0f;
        c.release = std::max (0.001f, e.release.load (rl) + layer.adsrRelMod.offset (src));
    }
    return c;
}

void loopOf (const SamplerPlaySet::Sample& smp, int F, int& a, int& b)
{
    a = std::clamp (smp.loopStart, 0, F - 1);
    b = smp.loopEnd <= a ? a + 1 : std::min (F, smp.loopEnd);
}
} // namespace

void SamplerZoneChoice::configure (SamplerEngine& layer, const SamplerPlaySet* set, OndavellVoice& voice, int key, int velocity)
{
    if (! layer.zonesReady.load (std::memory_order_acquire) || set == nullptr || set->zones.empty())
    {
        voice.releaseSample();
        return;
    }
    if (! choose (layer, *set, voice, key, velocity, true) && ! choose (layer, *set, voice, key, velocity, false))
        voice.releaseSample();
}

bool SamplerZoneChoice::choose (SamplerEngine& layer, const SamplerPlaySet& set, OndavellVoice& voice, int key, int vel, bool testVel)
{
    // The left half of a stereo pair plays for both (a right half on its own still plays: a key
    // the bank maps never falls silent).
    const bool simultaneous = layer.layersSimultaneous.load (rl);
    // Without the velocity test the zones of the velocity layer nearest the note are eligible.
    const long long reach = testVel ? 0 : nearestLayer (layer, set, key, vel);
    bool leftHalves = false;
    for (const auto& z : set.zones)
        if (sampleTypeOf (set, z) == 4 && eligible (layer, set, z, key, vel, reach, false))
            leftHalves = true;
    int n = 0;
    for (const auto& z : set.zones)
        if (eligible (layer, set, z, key, vel, reach, leftHalves)) ++n;
    if (n == 0) return false;

    int choice = 0;
    if (n >= 2 && ! simultaneous)
    {
        auto& rr = layer.roundRobin[(size_t) (key & 127)];
        choice = rr % n;
        rr = (uint8_t) (choice + 1 == n ? 0 : choice + 1);
    }

    // Primary zone first (loading it removes any extra layer), then the others.
    int count = 0;
    const SF2Zone* primary = nullptr;
    for (const auto& z : set.zones)
        if (eligible (layer, set, z, key, vel, reach, leftHalves) && count++ == choice) { primary = &z; break; }
    if (primary == nullptr) return false;

    int root = 60;
    SF2Zone c = prepareZone (layer, set, *primary, key, vel, root);
    const auto& smp = set.samples[(size_t) primary->sampleIndex];
    const int F = smp.playback->getNumSamples();
    int a, b;
    loopOf (smp, F, a, b);
    const int r = std::clamp (smp.smpStart, 0, F - 1);
    const int e = smp.smpEnd <= 0 ? F : (smp.smpEnd <= r ? r + 1 : std::min (F, smp.smpEnd));
    voice.loadSample (smp.playback, root, smp.sampleRate, r, e, smp.hasLoop, a, b, c);
    voice.sampleIndex = smp.index >= 0 ? smp.index : primary->sampleIndex;
    voice.layerIndex = primary->layerIndex;
    voice.setOneShot (primary->releaseMode);   // release-trigger notes never get a note-off
    layer.lastNote.store (key, rl);
    layer.lastCoarse.store (c.coarse, rl);
    layer.lastFine.store (c.pitchCorr + c.fine, rl);

    if (simultaneous)
    {
        for (const auto& z : set.zones)
        {
            if (&z == primary || ! eligible (layer, set, z, key, vel, reach, leftHalves)) continue;
            int rootE = 60;
            SF2Zone ce = prepareZone (layer, set, z, key, vel, rootE);
            const auto& se = set.samples[(size_t) z.sampleIndex];
            int ae, be;
            loopOf (se, se.playback->getNumSamples(), ae, be);
            voice.addExtraLayer (se.playback, rootE, se.sampleRate, se.hasLoop, ae, be, ce);
        }
    }
    return true;
}
