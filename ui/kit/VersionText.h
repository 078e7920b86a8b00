#pragma once
#include <juce_core/juce_core.h>

/** The program's version as the player reads it (after "Settings..." in the preset bar's menu,
    on the front panel's header band). Thread: any. */
juce::String versionText();
