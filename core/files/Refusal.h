#pragma once
#include <juce_core/juce_core.h>

/** The way a reader that answers true or false gives its reason: `reason` goes to `error` when the
    caller asked for it, and the answer is false. Thread: any. */
inline bool refuseWith (juce::String* error, const juce::String& reason)
{
    if (error != nullptr)
        *error = reason;
    return false;
}
