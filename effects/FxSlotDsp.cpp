/*
 * Runs one slot's effect on the audio thread with objects that the message thread publishes. A
 * block first takes up the newest state and built object, then picks the effect from one of them
 * by its type's home, announces type changes, smooths the mix and processes in place.
 */
#include "effects/FxSlotDsp.h"
#include "effects/FxEffectRegistry.h"
#include "effects/FxMath.h"
#include "effects/types/FxQuickDist.h"
#include <algorithm>
#include <cmath>
#include "effects/FxSlotParams.h"

float FxSlotDsp::quickDistShape (int mode, float x, float gain, float driveDb) noexcept
{
    return FxQuickDist::shape (mode, x, gain, driveDb);
}

void FxSlotDsp::prepare (double sampleRate, int maxBlock, int type)
{
    preparedRate = sampleRate > 0.0 ? sampleRate : 44100.0;
    // Publishes a whole new state, because the audio thread may still be using the old one.
    state.publish (std::make_unique<FxSlotState> (preparedRate, maxBlock, type));
}

void FxSlotDsp::buildSlotEffect (int type)
{
    if (auto* st = state.latestPublished())
        st->build (type);
}

void FxSlotDsp::publishBuilt (int type, std::unique_ptr<FxEffect> effect)
{
    // Withdrawals count as a generation too.
    ++builtGeneration;
    if (effect == nullptr)
    {
        built.publish (nullptr);
        return;
    }
    auto b = std::make_unique<FxBuiltEffect>();
    b->type = type;
    b->effect = std::move (effect);
    built.publish (std::move (b));
}

void FxSlotDsp::collectGarbage()
{
    state.collectGarbage();
    built.collectGarbage();
}

void FxSlotDsp::acknowledge() noexcept
{
    // Both objects are taken up before the reset request, so a reset reaches the newest ones.
    auto* st = state.acquire();
    auto* be = built.acquire();
    if (resetRequest.take())
    {
        if (st != nullptr) st->reset();
        if (be != nullptr && be->effect != nullptr) be->effect->reset();
    }
}

FxEffect* FxSlotDsp::effectFor (FxSlotState& st, const FxBuiltEffect* be, int type) noexcept
{
    switch (FxEffectRegistry::get (type).home)
    {
        case FxEffectHome::slot: return st.effectFor (type);
        case FxEffectHome::messageThread:
            // The type setting can change before the hand-over replaces the object; the mismatch
            // gives null, so the old effect is never run as the new type.
            return (be != nullptr && be->type == type) ? be->effect.get() : nullptr;
        case FxEffectHome::none: break;
    }
    return nullptr;
}

void FxSlotDsp::processBlock (float* left, float* right, int n, const FxSlotParams& p, bool stereo,
                              const ModSources& sources, float bpm) noexcept
{
    // Precedes the enabled test, so that a switched-off slot still lets go of old objects and
    // serves resets.
    acknowledge();
    auto* st = state.get();
    if (st == nullptr || left == nullptr || ! p.enabled.load (std::memory_order_relaxed))
        return;
    n = std::max (n, 0);
    const FxBuiltEffect* be = built.get();
    auto& fs = st->frame;
    const int type = p.type.load (std::memory_order_relaxed);

    auto* now = effectFor (*st, be, type);
    if (type != fs.lastType)
    {
        // Switching from type 3 to 5 while 5 is unbuilt stores 3 in `unannouncedFrom`; once 5
        // arrives, it is told of the change from 3 to 5. A value of -1 means nothing is pending.
        if (auto* old = effectFor (*st, be, fs.lastType)) old->typeChanged (fs.lastType, type);
        if (now != nullptr) now->typeChanged (fs.lastType, type);
        // An effect still being built hears of the change when it arrives.
        fs.unannouncedFrom = now != nullptr ? -1 : fs.lastType;
        fs.lastType = type;
    }
    else if (now != nullptr && fs.unannouncedFrom >= 0)
    {
        now->typeChanged (fs.unannouncedFrom, type);
        fs.unannouncedFrom = -1;
    }

    FxBlockContext ctx (p, fs, sources, st->sampleRate, bpm, left, right, n, stereo);
    ctx.noteOnCount = noteOnCount;
    ctx.ppqPosition = ppqPosition;
    ctx.playing = isPlaying;
    ctx.runningPosition = runningPosition;
    ctx.lastNoteOnCount = lastNoteOnCount;
    // Advanced after the copy, so the effect sees the position at the start of its block.
    runningPosition += n;
    lastNoteOnCount = noteOnCount;

    const float m = fxmath::clampf (p.mix.load (std::memory_order_relaxed) + ctx.evalMix(), 0.0f, 1.0f);
    // A negative value marks a mix not set yet, which starts at its target without a glide.
    if (fs.mixSmoothed < 0.0f)
        fs.mixSmoothed = m;
    else if (st->sampleRate > 0.0)
    {
        // A 15 ms glide with a capped step: 480 samples at 48000 Hz give k of about 0.49 but a
        // limit of 0.08, so a jump from 0 to 1 moves 0.08 in that block. A full swing takes at
        // least 125 ms.
        const double k = 1.0 - std::exp (-1000.0 * n / (15.0 * st->sampleRate));
        const float limit = (float) (8.0 * n / st->sampleRate);
        fs.mixSmoothed += std::clamp ((float) (k * (m - fs.mixSmoothed)), -limit, limit);
    }
    ctx.wet = fs.mixSmoothed;
    ctx.dry = 1.0f - fs.mixSmoothed;

    if (now != nullptr)
        now->process (ctx);
}
