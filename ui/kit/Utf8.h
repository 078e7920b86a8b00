#pragma once
#include <juce_core/juce_core.h>

/** A text written in the source as UTF-8 (a literal with accents, arrows or dots, raw or as
    "\xc2\xb7" escapes), read as UTF-8. Every such literal goes through here on its way to a
    juce::String: the String constructor from a plain char pointer reads one character a byte,
    so "›" would show as "â€º". Thread: any (allocates). */
inline juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}
