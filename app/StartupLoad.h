#pragma once
#include <juce_core/juce_core.h>

class OndavellProcessor;

/** The preset file of --load (a path from the working folder) applied to `processor` before the
    run shows anything; an unreadable file is reported ("status: Invalid preset file" and the
    reason), changes nothing and returns false. Thread: message. */
bool loadAtStartup (OndavellProcessor& processor, const juce::String& path);
