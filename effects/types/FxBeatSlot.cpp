/*
 * Connects a slot's stored values to the beat-slot effect it owns. build creates the effect and
 * restores its state, and matches reports when the slot no longer fits it. process works out the
 * modulated values, sends those that differ from the ones in sent, passes on transport and notes,
 * and then renders. Values are sent before rendering, so a change is heard in the same block.
 */
#include "effects/types/FxBeatSlot.h"
#include "effects/FxMath.h"
#include "effects/FxSlotParams.h"
#include <algorithm>
#include <cmath>
#include <cstring>

FxBeatSlot::FxBeatSlot (std::unique_ptr<BeatSlotsFx::Effect> e, int k, int gen)
    : effect (std::move (e)), kind (k), generation (gen), dryL ((size_t) kDryPiece), dryR ((size_t) kDryPiece)
{
    // Outside the 0..1 range of the values, so the first block sends every parameter.
    sent.fill (-1.0f);
}

std::unique_ptr<FxEffect> FxBeatSlot::build (const FxSlotParams& p, double sampleRate, int)
{
    const int kind = BeatSlotsFx::kindOfType (p.type.load());
    auto e = BeatSlotsFx::make (kind);
    if (e == nullptr)
        return nullptr;
    e->setSampleRate (sampleRate);
    // Read before the state: if the number moves on afterwards, matches turns false instead of
    // missing the change.
    const int gen = p.bsStateGeneration.load();
    if (e->hasState())
    {
        // A rebuild for a new rate carries what the live object holds now.
        auto* live = p.bsEffect.load();
        // A live effect of another kind is passed over, since its state would not belong to this
        // kind.
        const auto state = (live != nullptr && live->kind() == kind) ? live->getState() : p.bsState;
        if (state.getSize() > 0)
            e->setState (state);
    }
    return std::make_unique<FxBeatSlot> (std::move (e), kind, gen);
}

bool FxBeatSlot::matches (const FxSlotParams& p) const
{
    if (BeatSlotsFx::kindOfType (p.type.load()) != kind)
        return false;
    // The generation counts only for kinds with state; the others stay valid whatever its number.
    return ! effect->hasState() || p.bsStateGeneration.load() == generation;
}

void FxBeatSlot::reset() noexcept
{
    sent.fill (-1.0f);   // every value is sent again on the next block
}

void FxBeatSlot::process (FxBlockContext& b) noexcept
{
    constexpr auto r = std::memory_order_relaxed;
    const auto& p = b.params;
    // After a type change the slot's values belong to another kind, so this effect leaves the
    // audio untouched until it is replaced.
    if (b.n <= 0 || effect == nullptr || effect->kind() != BeatSlotsFx::kindOfType (p.type.load (r)))
        return;
    const auto& in = BeatSlotsFx::info (kind);
    const int count = in.paramCount;

    float v[16] {};
    for (int j = 0; j < count; ++j)
        v[j] = fxmath::clampf (p.bs[(size_t) j].load (r), 0.0f, 1.0f);
    for (int k = 0; k < 4; ++k)
    {
        // An index outside 0..count - 1 means the knob has no target; stepped parameters take no
        // modulation.
        const int at = BeatSlotsFx::knobParam (kind, k, v);
        if (at >= 0 && at < count && in.params[at].isContinuous())
            v[at] = fxmath::clampf (v[at] + b.evalKnob (k), 0.0f, 1.0f);
    }
    // Added to the already clamped knob result: 0.8 with knob +0.5 stops at 1.0, and -0.3 here
    // then gives 0.7.
    for (int j = 0; j < count; ++j)
        if (j != in.mixParam && in.params[j].isContinuous() && ! p.bsMod[(size_t) j].isZero())
            v[j] = fxmath::clampf (v[j] + b.evalMod (p.bsMod[(size_t) j]), 0.0f, 1.0f);
    if (in.mixParam >= 0)
        v[in.mixParam] = b.wet;
    for (int j = 0; j < count; ++j)
        if (v[j] != sent[(size_t) j] || std::isnan (v[j]) || std::isnan (sent[(size_t) j]))
        {
            effect->setParam (j, v[j]);
            sent[(size_t) j] = v[j];
        }

    const double bpm = std::max ((double) b.bpm, 1.0);
    // Beats to samples: beat 4 at 120 bpm and 48000 Hz is 96000. Without a usable song position
    // the running position stands in.
    const double position = (b.playing && b.ppqPosition >= 0.0) ? b.ppqPosition * 60.0 / bpm * b.sampleRate
                                                                : b.runningPosition;
    effect->transport (b.playing);
    if (b.noteOnCount > b.lastNoteOnCount)
        effect->noteOn();

    float* right = b.stereo ? b.right : nullptr;
    const float w = b.wet;
    // A kind with its own mix parameter has already received the mix, so blending here as well
    // would apply it twice.
    if (in.mixParam >= 0 || w >= 0.999f)
        effect->process (b.left, right, b.n, bpm, position);
    else
    {
        const float d = 1.0f - w;
        // The dry copies hold kDryPiece samples, so 10000 samples run as 4096, 4096 and 1808, with
        // the position moved along by the offset.
        for (int offset = 0; offset < b.n; offset += kDryPiece)
        {
            const int len = std::min (kDryPiece, b.n - offset);
            float* l = b.left + offset;
            float* rr = right != nullptr ? right + offset : nullptr;
            std::memcpy (dryL.data(), l, sizeof (float) * (size_t) len);
            if (rr != nullptr) std::memcpy (dryR.data(), rr, sizeof (float) * (size_t) len);
            effect->process (l, rr, len, bpm, position + offset);
            for (int i = 0; i < len; ++i) l[i] = l[i] * w + dryL[(size_t) i] * d;
            if (rr != nullptr)
                for (int i = 0; i < len; ++i) rr[i] = rr[i] * w + dryR[(size_t) i] * d;
        }
    }
    b.copyLeftToRightIfMono();
}
