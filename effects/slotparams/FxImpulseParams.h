#pragma once
#include <juce_core/juce_core.h>
#include <atomic>

/** The convolution reverb's impulse file and pre-delay.
    Part of FxSlotParams (defaults, ranges and names are in its visitor).
    Thread: `irFile` on the message thread only; `irPreDelay` any (atomic loads). */
struct FxImpulseParams
{
    juce::String irFile;                    ///< message thread only
    std::atomic<float> irPreDelay;
};
