#pragma once
#include "core/modulation/ModAmounts.h"
#include <array>

/** The modulation records of a slot: the four knobs, the beat-slot values, the extra, follow and
    mix records and Retro Color's tone, width and gain records.
    Part of FxSlotParams (its visitModRecords names them). Thread: any. */
struct FxSlotModRecords
{
    ModAmounts knobMod0, knobMod1, knobMod2, knobMod3;
    std::array<ModAmounts, 16> bsMod;
    ModAmounts extraMod, rcFollowMod, mixMod;
    ModAmounts rcToneMod, rcWidthMod, rcGainMod;

    /** The record driven by knob position k (0..3); k outside gives knobMod0. Thread: any. */
    const ModAmounts& knobMod (int k) const noexcept
    {
        switch (k)
        {
            case 1: return knobMod1;
            case 2: return knobMod2;
            case 3: return knobMod3;
            default: return knobMod0;
        }
    }
};
