/*
 * Plays both sides of the hand-over on one thread: each round syncs the chain, runs a silent block
 * so that published objects are picked up, then asks whether everything is in use.
 */
#include "effects/FxOfflineSettle.h"
#include "effects/FxSlotChain.h"

bool FxOfflineSettle::waitUntilInUse (FxSlotChain& chain, int timeoutMs, juce::String& reason)
{
    const int block = juce::jmax (1, juce::jmin (chain.getBlockSize(), 4096));
    juce::AudioBuffer<float> silence (2, block);
    const auto start = juce::Time::getMillisecondCounter();
    for (;;)
    {
        chain.syncBuiltEffects();
        silence.clear();
        chain.processBlock (silence);
        if (chain.builtEffectsInUse (reason))
            return true;
        // A failure (a refused or unreadable file) will not mend itself by waiting.
        for (int j = 0; j < FxSlotChain::numSlots; ++j)
            if (const auto* b = chain.dsp[(size_t) j].latestBuilt())
                if (b->effect != nullptr && b->effect->failure().isNotEmpty())
                    return false;
        // Unsigned subtraction keeps the elapsed time right across a wrap of the counter. The test
        // comes after a full round, so a timeout of 0 still gets one try.
        if (juce::Time::getMillisecondCounter() - start > (juce::uint32) timeoutMs)
        {
            reason = "Gave up after " + juce::String (timeoutMs / 1000.0, 1) + " s: " + reason;
            return false;
        }
        juce::Thread::sleep (2);
    }
}
