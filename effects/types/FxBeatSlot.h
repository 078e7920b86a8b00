#pragma once
#include "effects/FxEffect.h"
#include "effects/beatslots/BeatSlotsFx.h"
#include <array>
#include <memory>
#include <vector>

/** The slot side of the beat-slot types 23..36: owns one `BeatSlotsFx::Effect` built on the
    message thread for the slot's kind (and, for a kind with state, for the slot's
    `bsStateGeneration`), and drives it every block: the slot's values with the knob and `bsMod`
    modulation of continuous parameters, the smoothed mix into the kind's own mix parameter, only
    the values that changed, the transport, one note-on per block in which more notes are held,
    and the song position in samples. Kinds without a mix parameter are mixed here, in pieces of
    at most 4,096 samples, unless the mix is full.
    Thread: construction and destruction on the message thread; the rest on the audio thread. */
class FxBeatSlot final : public FxEffect
{
public:
    static constexpr int kDryPiece = 4096;

    /** Takes the effect of `kind`; `generation` is the slot's `bsStateGeneration` it was built for. */
    FxBeatSlot (std::unique_ptr<BeatSlotsFx::Effect> effect, int kind, int generation);

    /** The registry's maker for types 23..36: `BeatSlotsFx::make`, the chain's rate, and for a
        kind with state the live effect's state (a rebuild for a new rate) or else `bsState`.
        Null when the kind is not built. Thread: message (allocates). */
    static std::unique_ptr<FxEffect> build (const FxSlotParams& params, double sampleRate, int maxBlock);

    void reset() noexcept override;
    void process (FxBlockContext& block) noexcept override;
    bool matches (const FxSlotParams& params) const override;
    void follow (const FxSlotParams&) override { if (effect != nullptr) effect->messageTick(); }
    BeatSlotsFx::Effect* beatSlotEffect() noexcept override { return effect.get(); }

private:
    std::unique_ptr<BeatSlotsFx::Effect> effect;
    const int kind;
    const int generation;
    std::array<float, 16> sent;
    std::vector<float> dryL, dryR;
};
