#pragma once
#include "sequencing/ArpData.h"
#include <array>

/** The twelve built-in arpeggiator patterns. A pattern is identified by its index in the list
    (the ARP page's preset menu item is 100 + index). Thread: any. */
namespace ArpPresets
{
struct Factory
{
    const char* name;               ///< the menu text
    void (*apply) (ArpData&);       ///< sets the pattern's fields and all 32 steps
};

constexpr int numFactory = 12;

/** The list, built on first use. Each apply sets synced on, swing 0, retrigger off, the pattern's
    own fields and all 32 steps (the motif repeated); it leaves enabled, rateHz, latch and the four
    modulation records as they were. */
const std::array<Factory, numFactory>& factory();
} // namespace ArpPresets
