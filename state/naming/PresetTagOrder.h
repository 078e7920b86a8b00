#pragma once
#include <juce_core/juce_core.h>
#include <array>

/** The order of a preset's tags across an edit in the save dialog: the stored tags sorted into
    the four families (TYPE, GENRES, STYLES, CHARACTERISTICS) for the chip rows to tick, and, once
    the user has ticked and unticked, the text to store, in which the preset's tags keep their
    order, newly ticked tags follow in row and chip order, unticked tags go, and tags without a
    canonical form (a designer's name written as a tag) come back exactly as written.
    Thread: message. */
class PresetTagOrder
{
public:
    /** The stored tags of each family, canonical spelling, to tick in the rows. */
    using Families = std::array<juce::StringArray, 4>;

    /** Reads a stored tag text; `tagsAPart` and `ordreTags` are extended, not emptied. */
    Families load (const juce::String& tags);

    /** Forgets what earlier loads kept (before loading an assistant's answer). */
    void clear();

    /** The tag text for the ticked chips of the four rows (each in chip order), joined with ", ". */
    juce::String collect (const Families& ticked) const;

    juce::StringArray tagsAPart;   ///< tags without canonical form, as written
    juce::StringArray ordreTags;   ///< every tag in the order it was loaded
};
