/*
 * Chooses at compile time whether every "Cmd" is replaced or kept.
 */
#include "ui/midi/ShortcutText.h"

namespace Seq
{
juce::String shortcutText (const juce::String& keys)
{
#if JUCE_MAC
    return keys;
#else
    return keys.replace ("Cmd", "Ctrl");
#endif
}
} // namespace Seq
