#pragma once
// A busy effect chain for the editor benchmarks: eight slots of mixed types, every one on, and a
// depth on every source of every modulation record, so every knob draws its rings.
#include "effects/FxSlotChain.h"

namespace fxchainbench
{
/** Eight slots of mixed types, every one on, every modulation record given a depth on every source. */
void remplirChaineMixte (FxSlotChain& chain);
} // namespace fxchainbench
