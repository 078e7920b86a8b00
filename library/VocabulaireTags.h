#pragma once
#include <juce_core/juce_core.h>

/** The fixed tag vocabulary: one short word list per family (0 type, 1 genre, 2 style,
    3 characteristics), the synonym table that turns free tags into their canonical spelling, and
    the in-house designer names that are never tags. Static operations over constant tables built
    once, on first use. Thread: any. */
class VocabulaireTags
{
public:
    VocabulaireTags() = delete;

    /** The fixed list of a family (clamped to 0..3). */
    static const juce::StringArray& liste (int famille);

    /** The canonical form of a free tag: synonyms first, then the fixed lists' spelling, else the
        tag trimmed with its first character upper-cased. Empty for an empty tag or a designer name. */
    static juce::String canonique (const juce::String& tag);

    /** "Plim Trap" when the trimmed, lower-cased tag is "plim" or "plim trap"; else empty. */
    static juce::String designerCache (const juce::String& tag);

    /** The caption of a family in the explorer's menus ("TYPES", "GENRES", "STYLES",
        "CHARACTERISTICS"), clamped to 0..3. */
    static juce::String nomFamille (int famille);
};
