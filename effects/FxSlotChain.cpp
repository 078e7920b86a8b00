/*
 * Runs audio through the slots in series and keeps each slot's built objects in step with its
 * settings. The message thread compares type and settings with the latest object, then builds,
 * publishes or withdraws; the audio thread picks up the result at its next block. The two sides
 * meet in the atomic slot settings and in each frame's published objects. Until an object arrives,
 * its slot leaves the audio as it is.
 */
#include "effects/FxSlotChain.h"
#include "effects/FxEffectRegistry.h"
#include "effects/FxPrebuilt.h"
#include "core/realtime/ConstructionPrivee.h"
#include <algorithm>
#include <cmath>
#include "effects/FxSlotParams.h"

// The pointer table lets the header index and walk the slots while FxSlotParams is incomplete
// there; stepping through the array itself would need the size of a record.
FxSlotChain::Slots::Slots() : storage (new FxSlotParams[count])
{
    for (size_t j = 0; j < count; ++j)
        items[j] = &storage[j];
}

// Defined here because freeing the array needs the complete FxSlotParams.
FxSlotChain::Slots::~Slots() = default;

FxSlotChain::FxSlotChain()
{
    // A private processor's chains are not polled: its owner runs syncBuiltEffects itself.
    if (! ConstructionPrivee::active())
        PollTicker::join (handoverPoll, 100);
}

FxSlotChain::~FxSlotChain()
{
    // Leaves the poll first, so that no later tick syncs a chain that is being taken apart.
    PollTicker::leave (handoverPoll);
    // Members are destroyed in reverse order, so the slots outlive the frames; the pointers are
    // cleared before the objects they name are freed.
    for (auto& s : slots)
        s.bsEffect.store (nullptr);
}

void FxSlotChain::prepare (double sr, int bs)
{
    sampleRate = sr > 0.0 ? sr : 44100.0;
    maxBlock.store (std::max (bs, 1));
    // Each slot builds only the effect of the type it holds now; others are built when it changes.
    for (size_t j = 0; j < (size_t) numSlots; ++j)
        dsp[j].prepare (sampleRate, maxBlock.load(), slots[j].type.load());
    // Objects built for the old rate are replaced by ones built for the new rate.
    for (int j = 0; j < numSlots; ++j)
    {
        // A null from makeBuilt is published as well: it withdraws the object made for the old
        // rate, and the slot passes audio through.
        const int type = slots[(size_t) j].type.load();
        if (FxEffectRegistry::get (type).home == FxEffectHome::messageThread)
            publishBuilt ((size_t) j, type, makeBuilt (type, slots[(size_t) j]));
        else if (dsp[(size_t) j].latestBuilt() != nullptr)
            publishBuilt ((size_t) j, 0, nullptr);
    }
}

void FxSlotChain::processBlock (juce::AudioBuffer<float>& buffer)
{
    const int n = buffer.getNumSamples();
    const int channels = buffer.getNumChannels();
    if (n <= 0 || channels <= 0)
        return;
    juce::ScopedNoDenormals noDenormals;
    constexpr auto r = std::memory_order_relaxed;

    ModSources src;
    src.timbre = context.timbre.load (r);
    src.pressure = context.pressure.load (r);
    src.bend = context.pitchbend.load (r) * 0.5f + 0.5f;   // handed on in 0..1
    src.velocity = context.velocity.load (r);
    src.wheel = context.modWheel.load (r);
    src.keyTrack = context.keyTrack.load (r);
    // A tracking value of 0 gives key 60, 0.5 gives 90, and 2 is held at 127. Clamping lets a NaN
    // through, hence the finite test after it.
    src.key = std::clamp (60.0f * src.keyTrack + 60.0f, 0.0f, 127.0f);
    if (! std::isfinite (src.key)) src.key = 60.0f;
    for (size_t i = 0; i < 4; ++i)
    {
        src.lfo[i] = context.lfo[i].load (r);
        src.env[i] = context.env[i].load (r);
    }
    double tempo = context.bpm.load (r);
    if (! std::isfinite (tempo)) tempo = 120.0;
    const float bpm = (float) std::clamp (tempo, 1.0, 999.0);
    const int notes = context.noteCount.load (r);
    const double ppq = context.ppqPosition.load (r);
    const bool playing = context.isPlaying.load (r);

    // Any write pointer marks the buffer as not clear, which is what a processed buffer is.
    float* left = buffer.getWritePointer (0);
    float* right = channels > 1 ? buffer.getWritePointer (1) : nullptr;
    const bool stereo = channels > 1;
    const int prepared = maxBlock.load (r);
    // Prepared for 512, a block of 1200 runs as 512, 512 and 176. Before the first prepare
    // `maxBlock` is 0 and the block is taken whole, since a chunk of 0 would never advance the
    // loop.
    const int chunk = prepared > 0 ? std::min (prepared, n) : n;

    std::array<juce::int64, numSlots> ticks {};
    std::array<bool, numSlots> ran {};
    for (int offset = 0; offset < n; offset += chunk)
    {
        const int len = std::min (chunk, n - offset);
        for (size_t j = 0; j < (size_t) numSlots; ++j)
        {
            auto& d = dsp[j];
            if (slots[j].type.load (r) == 0)
            {
                // An empty slot still has to take up what was published, a withdrawal included, so
                // that its old object can be let go; pending resets are served here too.
                d.acknowledge();
                continue;
            }
            d.noteOnCount = notes;
            d.ppqPosition = ppq;
            d.isPlaying = playing;
            const auto t0 = juce::Time::getHighResolutionTicks();
            d.processBlock (left + offset, right != nullptr ? right + offset : nullptr, len,
                            slots[j], stereo, src, bpm);
            // Summed over the chunks, so the cost below is that of the whole block.
            ticks[j] += juce::Time::getHighResolutionTicks() - t0;
            ran[j] = true;
        }
    }
    for (size_t j = 0; j < (size_t) numSlots; ++j)
    {
        if (! ran[j])
        {
            // An emptied slot drops to 0 at once instead of fading out through the average.
            slotCostMs[j].store (0.0f, r);
            continue;
        }
        const float ms = (float) (juce::Time::highResolutionTicksToSeconds (ticks[j]) * 1000.0);
        // From 0, a steady cost of 1 ms reads 0.1 after one block and 0.19 after two.
        slotCostMs[j].store (0.9f * slotCostMs[j].load (r) + 0.1f * ms, r);
    }
}

int FxSlotChain::latence() const noexcept
{
    // Counts from the settings alone, so an enabled slot adds its latency even while its object is
    // still being built.
    int total = 0;
    for (const auto& s : slots)
        if (s.enabled.load (std::memory_order_relaxed))
            total += FxEffectRegistry::latencySamples (s.type.load (std::memory_order_relaxed), s);
    return total;
}

void FxSlotChain::reset() noexcept
{
    for (auto& d : dsp)
        d.reset();
}

std::unique_ptr<FxEffect> FxSlotChain::makeBuilt (int type, const FxSlotParams& params)
{
    // At least 1, as in FxPrebuilt, whose pool hands out objects only when the block sizes are
    // equal.
    const int block = std::max (maxBlock.load(), 1);
    // A custom builder has the last word: when it returns null, neither the pool nor the registry
    // is tried.
    if (builder)
        return builder (type, params, sampleRate, block);
    if (auto ready = FxPrebuilt::takeBuilt (type, params, sampleRate, block))
        return ready;
    return FxEffectRegistry::build (type, params, sampleRate, block);
}

void FxSlotChain::publishBuilt (size_t j, int type, std::unique_ptr<FxEffect> effect)
{
    // The slot's `bsEffect` names the new object before the old one can be freed (both on this thread).
    slots[j].bsEffect.store (effect != nullptr ? effect->beatSlotEffect() : nullptr);
    dsp[j].publishBuilt (type, std::move (effect));
}

void FxSlotChain::syncBuiltEffects()
{
    for (size_t j = 0; j < (size_t) numSlots; ++j)
    {
        auto& d = dsp[j];
        const auto& p = slots[j];
        // Read once, so that the whole pass works on one type; a change made meanwhile is met by
        // the next pass.
        const int type = p.type.load();
        const auto* current = d.latestBuilt();
        d.buildSlotEffect (type);
        if (FxEffectRegistry::get (type).home == FxEffectHome::messageThread)
        {
            const bool fits = current != nullptr && current->type == type && current->effect != nullptr
                              && current->effect->matches (p);
            if (! fits)
            {
                // With nothing to build and nothing published, nothing is done; otherwise each
                // poll would publish another null for an unavailable type.
                if (auto e = makeBuilt (type, p))
                    publishBuilt (j, type, std::move (e));
                else if (current != nullptr)
                    publishBuilt (j, 0, nullptr);
            }
            else
            {
                // A fitting object is kept and told the settings, so it can take up finished work
                // without being rebuilt.
                current->effect->follow (p);
            }
        }
        else if (current != nullptr)
        {
            publishBuilt (j, 0, nullptr);
        }
        // Comes last, because it may free the replaced object that `current` still points to.
        d.collectGarbage();
    }
}

// The block size argument is ignored; `maxBlock` stays as the last prepare set it.
void FxSlotChain::reloadConvIRs (double sr, int)
{
    if (sr > 0.0)
        sampleRate = sr;
    syncBuiltEffects();
}

bool FxSlotChain::builtEffectsInUse (juce::String& reason) const
{
    reason.clear();
    for (size_t j = 0; j < (size_t) numSlots; ++j)
    {
        const auto& p = slots[j];
        const int type = p.type.load();
        const auto slotName = "slot " + juce::String ((int) j + 1) + " (" + fxSlotTypeInfo (type).name + ")";
        if (! dsp[j].holdsSlotEffect (type))
        {
            reason = slotName + " is not built yet";
            return false;
        }
        // An unavailable type has no object to wait for, and waiting on it would never end.
        if (FxEffectRegistry::get (type).home != FxEffectHome::messageThread || ! FxEffectRegistry::isAvailable (type))
            continue;
        const auto* b = dsp[j].latestBuilt();
        if (b == nullptr || b->type != type || b->effect == nullptr || ! b->effect->matches (p))
        {
            reason = slotName + " is not built yet";
            return false;
        }
        // Asked before the in-use test, so that a lasting failure is reported as such and not as a
        // wait.
        const auto problem = b->effect->failure();
        if (problem.isNotEmpty())
        {
            reason = slotName + ": " + problem;
            return false;
        }
        // A switched-off slot takes up its object but never processes with it, so only an enabled
        // slot is asked whether the object is in use.
        if (! dsp[j].builtAcknowledged() || (p.enabled.load() && ! b->effect->isInUse()))
        {
            reason = slotName + " is not in use yet";
            return false;
        }
    }
    return true;
}

void FxSlotChain::setEffectBuilder (EffectBuilder b)
{
    // Objects that still match stay in place; the new builder serves the next build. An empty
    // function brings back the pool and the registry.
    builder = std::move (b);
}

void FxSlotChain::viderSlots() noexcept
{
    for (auto& slot : slots)
    {
        slot.enabled.store (false);   // off before the type goes, so no block plays a half-emptied slot
        // Only settings change here; built objects remain until a later syncBuiltEffects.
        slot.type.store (0);
        for (auto* m : { &slot.knobMod0, &slot.knobMod1, &slot.knobMod2, &slot.knobMod3,
                         &slot.extraMod, &slot.rcFollowMod, &slot.mixMod })
            m->reset();
        for (auto& m : slot.bsMod)
            m.reset();
    }
}
