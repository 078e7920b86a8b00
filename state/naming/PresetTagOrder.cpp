/*
 * Splits a stored tag text into four chip rows and later rebuilds the text from the ticked chips.
 * load appends to two lists that collect then reads, so a text meant to replace the earlier one
 * needs clear first.
 */
#include "state/naming/PresetTagOrder.h"
#include "library/TagStore.h"

PresetTagOrder::Families PresetTagOrder::load (const juce::String& tags)
{
    const auto learned = TagStore::learnedFamilies();
    Families families;
    for (auto piece : juce::StringArray::fromTokens (TagStore::normalize (tags), ",", {}))
    {
        piece = piece.trim();
        if (piece.isEmpty())
            continue;
        const auto c = TagStore::canonical (piece);
        if (c.isNotEmpty())
        {
            // The clamp keeps a family number outside 0 to 3 from indexing past the four rows.
            const auto family = juce::jlimit (0, 3, TagStore::familyOf (c, learned));
            if (! families[(size_t) family].contains (c, true))
                families[(size_t) family].add (c);
            if (! ordreTags.contains (c, true))
                ordreTags.add (c);
        }
        else
        {
            // Unlike canonical tags, a repeated piece enters ordreTags again; collect drops the
            // repeat.
            tagsAPart.addIfNotAlreadyThere (piece);
            ordreTags.add (piece);
        }
    }
    return families;
}

void PresetTagOrder::clear()
{
    tagsAPart.clear();
    ordreTags.clear();
}

juce::String PresetTagOrder::collect (const Families& ticked) const
{
    juce::StringArray lit;
    for (const auto& row : ticked)
        for (const auto& tag : row)
            if (! lit.contains (tag, true))
                lit.add (tag);

    juce::StringArray result;
    auto add = [&result] (const juce::String& tag)
    {
        if (! result.contains (tag, true))
            result.add (tag);
    };
    for (const auto& entry : ordreTags)
    {
        // An entry found neither in lit nor in tagsAPart was unticked, so it is dropped here.
        const auto index = lit.indexOf (entry, true);
        if (index >= 0)
            add (lit[index]);
        else if (tagsAPart.contains (entry))
            add (entry);
    }
    for (const auto& tag : lit)
        add (tag);
    return result.joinIntoString (", ");
}
