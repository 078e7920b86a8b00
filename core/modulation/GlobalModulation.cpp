/*
 * Turns a block's notes, controllers and host position into modulation values. processBlock runs
 * the stages in order: note triggers, channel averages, routes, envelopes, then LFOs, with some
 * stages reading what the previous block left behind. writeChainContexts then hands the results to
 * the effect chains, so it belongs after processBlock. The live values are shared by the whole
 * process, and liveWriter holds the id of the one instance that currently publishes them.
 */
#include "core/modulation/GlobalModulation.h"
#include "core/realtime/LiveSources.h"
#include "core/modulation/FxChainContext.h"
#include <algorithm>
#include <cmath>

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;

/** Id of the instance that writes the process-wide live values; 0 when none has yet. */
std::atomic<uint64_t> liveWriter { 0 };
// Ids start at 1 because 0 in liveWriter means that nobody holds it.
std::atomic<uint64_t> nextInstanceId { 1 };
} // namespace

GlobalModulation::GlobalModulation() : instanceId (nextInstanceId.fetch_add (1))
{
    for (auto& v : synthRouteOffsets) v.store (0.0f);
}

GlobalModulation::~GlobalModulation()
{
    // A copy is passed because a failed exchange overwrites its first argument. The slot is freed
    // only if this instance still holds it.
    uint64_t self = instanceId;
    liveWriter.compare_exchange_strong (self, 0);
}

bool GlobalModulation::isLiveWriter() const noexcept
{
    return liveWriter.load() == instanceId;
}

void GlobalModulation::prepare (double sampleRate)
{
    envEngine.prepare (sampleRate);
    lfoEngine.prepare (sampleRate);
    routingDepth.fill (0.0f);
    // The shared LFO values are cleared only when this instance holds the slot or nobody does, so
    // preparing one instance does not blank the values of another.
    const uint64_t w = liveWriter.load();
    if (w == instanceId || w == 0)
        for (size_t i = 0; i < 4; ++i)
        {
            LfoLiveSource::value[i].store (0.0f, relaxed);
            LfoLiveSource::routingDepth[i].store (0.0f, relaxed);
            LfoLivePhase::value[i].store (0.0f, relaxed);
        }
}

// Counts held notes from the MIDI stream, across blocks and channels. This count decides
// triggering and is separate from noteCount, which blockAverages takes from the channel table.
void GlobalModulation::scanNoteOns (const juce::MidiBuffer& midi, bool legato) noexcept
{
    for (const auto meta : midi)
    {
        const auto m = meta.getMessage();
        if (m.isNoteOn())  // velocity above 0
        {
            lastPlayedNote.store (m.getNoteNumber(), relaxed);
            lastPlayedVelocity.store (m.getVelocity(), relaxed);
            noteOnCounter.fetch_add (1, relaxed);
            // The post-increment yields the count before this note, so 0 means that it starts a
            // new phrase.
            const int previouslyHeld = heldNoteCount++;
            // With legato on, the first of two overlapping notes triggers and the second skips the
            // restarts. Its number, velocity and count have already been stored above.
            if (legato && previouslyHeld > 0)
                continue;
            for (int l = 0; l < ModLfoEngine::numLfos; ++l)
                lfoEngine.restart (l, modLfos[(size_t) l]);
            // The first note of a phrase retriggers each envelope; an overlapping one retriggers
            // only those whose trig is set.
            for (int e = 0; e < ModEnvEngine::numEnvs; ++e)
                if (previouslyHeld == 0 || modEnvs[(size_t) e].trig.load (relaxed) != 0)
                    envEngine.retrigger (e);
        }
        else if (m.isNoteOff())  // includes note-on with velocity 0
            heldNoteCount = std::max (0, heldNoteCount - 1);
        else if (m.isController() && (m.getControllerNumber() == 123 || m.getControllerNumber() == 120))
            heldNoteCount = 0;
    }
}

GlobalModulation::Averages GlobalModulation::blockAverages (const GlobalModInput& in) noexcept
{
    Averages a;
    int m = 0;
    float bend01 = 0.0f;
    // Without a channel table m stays 0, and the result is the resting state below. Index 0, the
    // first channel, is not averaged.
    if (in.channels != nullptr)
        for (int ch = 1; ch < 16; ++ch)
        {
            const auto& c = in.channels[ch];
            if (c.note == -1) continue;
            ++m;
            a.timbre += c.cc74;
            a.pressure += c.pressure;
            a.velocity += c.velocity;
            // Bends are averaged on a 0 to 1 scale and mapped back afterwards: 0.5 and -0.5 become
            // 0.75 and 0.25, whose mean of 0.5 returns to 0.
            bend01 += c.pitchbend * 0.5f + 0.5f;
            // Key 60 is the centre: 90 gives 0.5, 0 gives -1, and keys above 120 are held at 1.
            a.keyTrack += std::clamp ((c.note - 60) / 60.0f, -1.0f, 1.0f);
        }
    noteCount = m;
    if (m > 0)
    {
        const float inv = 1.0f / (float) m;
        a.timbre *= inv; a.pressure *= inv; a.velocity *= inv; a.keyTrack *= inv;
        a.bend = (bend01 * inv - 0.5f) * 2.0f;
        // Remembered for the blocks after the last release, when velocity and key tracking keep
        // these values instead of falling to 0.
        heldKeyTrack = a.keyTrack;
        heldVelocity = a.velocity;
    }
    else
    {
        // No note held: expression rests (the bend at its centre), velocity and key track hold.
        a = Averages {};
        a.velocity = heldVelocity;
        a.keyTrack = heldKeyTrack;
    }
    return a;
}

void GlobalModulation::readHostPosition (juce::AudioPlayHead* playHead) noexcept
{
    // Without a play head or a position, the previous tempo, play state and song position stay in
    // force.
    if (playHead == nullptr) return;
    const auto pos = playHead->getPosition();
    if (! pos.hasValue()) return;
    // A missing tempo keeps the last one known, whereas a missing song position is replaced by -1
    // below.
    if (const auto bpm = pos->getBpm()) hostBpm = (float) *bpm;
    hostIsPlaying = pos->getIsPlaying();
    const auto ppq = pos->getPpqPosition();
    hostPpqPosition = ppq.hasValue() ? *ppq : -1.0;
}

void GlobalModulation::processBlock (const GlobalModInput& in) noexcept
{
    const int n = in.numSamples;

    if (in.midi != nullptr)
        scanNoteOns (*in.midi, in.legato);

    // Block averages and the routing sources.
    current = blockAverages (in);
    currentWheel = in.modWheel;
    // Sounding notes take the slot even from another instance, so the shared values follow
    // whichever instance with held notes stored its id last.
    if (noteCount > 0)
        liveWriter.store (instanceId);
    // An instance without notes can claim the slot only when it is free, which the expected value
    // 0 expresses.
    uint64_t none = 0;
    const bool writer = liveWriter.load() == instanceId || liveWriter.compare_exchange_strong (none, instanceId);

    if (writer)
    {
        const bool held = noteCount > 0;
        MpeLiveSource::cc74.store (current.timbre, relaxed);
        MpeLiveSource::pressure.store (current.pressure, relaxed);
        MpeLiveSource::pitchbend.store (current.bend, relaxed);
        // The shared velocity and key track drop to 0 when no note is held, unlike the values in
        // current, which keep the last average for routing and chains.
        MpeLiveSource::velocity.store (held ? current.velocity : 0.0f, relaxed);
        MpeLiveSource::modWheel.store (in.modWheel, relaxed);
        MpeLiveSource::keyTrack.store (held ? current.keyTrack : 0.0f, relaxed);
    }

    routeSources[RoutingMatrix::srcNone] = 0.0f;
    routeSources[RoutingMatrix::srcModWheel] = in.modWheel;
    routeSources[RoutingMatrix::srcExpression] = in.expression;
    routeSources[RoutingMatrix::srcBreath] = in.breath;
    routeSources[RoutingMatrix::srcPressure] = current.pressure;
    routeSources[RoutingMatrix::srcVelocity] = current.velocity;
    // Route sources take the bend on a 0 to 1 scale, so a centred bend of 0 enters as 0.5.
    routeSources[RoutingMatrix::srcPitchBend] = current.bend * 0.5f + 0.5f;
    routeSources[RoutingMatrix::srcTimbre] = current.timbre;
    routeSources[RoutingMatrix::srcCustomCC] = 0.0f;
    for (size_t i = 0; i < 4; ++i)
        routeSources[RoutingMatrix::srcMacro1 + i] = in.macros[i];
    routeSources[RoutingMatrix::srcMacro5] = 0.0f;

    // Routes.
    routeSlots.evaluate (routeSources.data(), n, in.sampleRate, routeSums.data());
    // Copies consecutive sums starting at dstSynthCutoff, so the order of the offsets must match
    // the order of those destinations in the matrix. The LFO depths below depend on their order in
    // the same way.
    for (size_t i = 0; i < synthRouteOffsets.size(); ++i)
        synthRouteOffsets[i].store (routeSums[RoutingMatrix::dstSynthCutoff + i], relaxed);
    for (size_t i = 0; i < 4; ++i)
        routingDepth[i] = routeSums[RoutingMatrix::dstLfo1Depth + i];

    // Envelopes, against the block the previous block left.
    envEngine.processBlock (n, modEnvs.data(), noteCount > 0, globalModBlock.data());

    // Placed before the LFOs because they are given hostBpm, which must already hold this block's
    // tempo.
    readHostPosition (in.playHead);

    // LFOs, against this block's values and the LFO outputs of the previous block.
    const auto previousLfo = lfoEngine.outputs();
    ModSources s;
    s.timbre = current.timbre;
    s.pressure = current.pressure;
    s.bend = current.bend;
    s.velocity = current.velocity;
    s.wheel = in.modWheel;
    s.keyTrack = current.keyTrack;
    // Undoes the scaling in blockAverages: a key track of 0.5 gives key 90. With the clamp, a
    // single key above 120 comes back as 120.
    s.key = current.keyTrack * 60.0f + 60.0f;
    for (int i = 0; i < 4; ++i)
    {
        s.lfo[(size_t) i] = previousLfo[(size_t) i];
        s.env[(size_t) i] = envEngine.level (i);
    }
    lfoEngine.processBlock (n, modLfos.data(), hostBpm, s, routingDepth.data());

    // The global modulation block.
    globalModBlock[0] = current.timbre;
    globalModBlock[1] = current.pressure;
    globalModBlock[2] = current.bend;
    globalModBlock[3] = current.velocity;
    // Slots 4 to 7 take the LFO outputs from before this block's update, while slots 9 to 12 take
    // the envelope levels just computed. Slot 8, between them, is the wheel. The envelopes read
    // this array on the next call, so filling it earlier would change their timing.
    for (size_t i = 0; i < 4; ++i)
    {
        globalModBlock[4 + i] = previousLfo[i];
        globalModBlock[9 + i] = envEngine.level ((int) i);
    }
    globalModBlock[8] = in.modWheel;
    globalModBlock[13] = current.keyTrack;

    // Uses the decision made earlier in the block. The LFO values published here are this block's,
    // one block ahead of those in globalModBlock.
    if (writer)
        for (size_t i = 0; i < 4; ++i)
        {
            EnvLiveSource::value[i].store (envEngine.level ((int) i), relaxed);
            LfoLiveSource::value[i].store (lfoEngine.outputs()[i], relaxed);
            LfoLiveSource::routingDepth[i].store (routingDepth[i], relaxed);
            LfoLivePhase::value[i].store (lfoEngine.phases()[i], relaxed);
        }
}

void GlobalModulation::writeChainContexts (FxChainContext* const* chains, int numChains) const noexcept
{
    for (int c = 0; c < numChains; ++c)
    {
        auto* ctx = chains[c];
        // Null entries are allowed in the list and are skipped.
        if (ctx == nullptr) continue;
        ctx->timbre.store (current.timbre, relaxed);
        ctx->pressure.store (current.pressure, relaxed);
        ctx->pitchbend.store (current.bend, relaxed);
        ctx->velocity.store (current.velocity, relaxed);
        ctx->modWheel.store (currentWheel, relaxed);
        ctx->keyTrack.store (current.keyTrack, relaxed);
        ctx->noteCount.store (noteCount, relaxed);
        for (size_t i = 0; i < 4; ++i)
        {
            // Chains receive the LFO outputs of the block just processed, not the earlier ones
            // kept in globalModBlock.
            ctx->lfo[i].store (lfoEngine.outputs()[i], relaxed);
            ctx->env[i].store (envEngine.level ((int) i), relaxed);
        }
        ctx->bpm.store (hostBpm, relaxed);
        ctx->ppqPosition.store (hostPpqPosition, relaxed);
        ctx->isPlaying.store (hostIsPlaying, relaxed);
    }
}
