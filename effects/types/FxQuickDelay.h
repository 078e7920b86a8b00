#pragma once
#include "effects/FxEffect.h"
#include "effects/FxSharedState.h"

/** Quick Delay (type 18, "ping-pong"): a stereo echo on the Delay's two shared lines, so a slot
    switched between Delay and Quick Delay keeps its echoes. "MODE" (`modRate` rounded, halves to
    even) 0 "NORMAL" or 1 "PING-PONG", where each line's echo feeds the other side and the spread
    (`modFb`, -1..1) takes the input away from one side. Thread: see FxEffect. */
class FxQuickDelay final : public FxEffect
{
public:
    static constexpr const char* modeNames[2] = { "NORMAL", "PING-PONG" };

    /** Works on the slot's shared memory. Thread: message. */
    explicit FxQuickDelay (FxSharedState& s) : shared (s) {}
    void reset() noexcept override {}
    void process (FxBlockContext& block) noexcept override;

    /** True when a "MODE" value (with its modulation) selects ping-pong. Thread: any. */
    static bool isPingPong (float mode) noexcept;

private:
    FxSharedState& shared;
};
