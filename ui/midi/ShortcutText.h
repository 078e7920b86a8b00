#pragma once
#include <juce_core/juce_core.h>

namespace Seq
{
/** A key as the player's keyboard names it: the page writes its shortcuts with "Cmd", which
    becomes "Ctrl" wherever the command key is Ctrl (every platform but macOS). Every menu,
    tooltip and status text of the MIDI page that names a key goes through here.
    Thread: any (allocates the new text). */
juce::String shortcutText (const juce::String& keys);
} // namespace Seq
