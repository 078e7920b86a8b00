#pragma once
#include "effects/FxEffect.h"
#include "effects/proeq/ProEqMoteur.h"

/** Zav AV (type 37): the 24-band equaliser of the slot's `proEq` settings. Knob 0's modulation
    moves OUTPUT (dB) and knob 1's SCALE; the block's 14 sources reach each band's modulation.
    The engine lives in the slot's runtime state: a re-prepared slot builds a new one (joining the
    linear-phase worker on the message thread), and the old one leaves the worker when the state
    is freed on the message thread. Thread: see FxEffect. */
class FxZavAv final : public FxEffect
{
public:
    void prepare (double sampleRate, int maxBlock) override;
    void reset() noexcept override;
    void process (FxBlockContext& block) noexcept override;

    /** Latency in samples of these settings: 1024, 2048 or 4096 in phase modes 1..3, else 0
        (a stored phase outside 0..3 counts as 0). Thread: any. */
    static int latency (const FxSlotParams& params) noexcept;

    ProEq::Moteur moteur;
};
