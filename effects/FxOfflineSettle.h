#pragma once
#include <juce_core/juce_core.h>

class FxSlotChain;

/** For offline renders and tests, where no audio thread runs: brings every object the chain's
    settings call for into use before the first real block. Repeats the hand-over and passes
    silent blocks through the chain (which lets engines switch to their loaded responses) until
    `FxSlotChain::builtEffectsInUse` holds, a slot reports a failure, or the time is up.
    Thread: the thread that renders the chain, with no other thread processing it. */
namespace FxOfflineSettle
{
/** True when everything is in use; otherwise `reason` says what is missing or failed. */
bool waitUntilInUse (FxSlotChain& chain, int timeoutMs, juce::String& reason);
} // namespace FxOfflineSettle
