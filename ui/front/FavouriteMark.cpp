/*
 * Remembers the favourite mark of one sound by its path, so that repeated questions about it do
 * not read the sidecar again.
 */
#include "ui/front/FavouriteMark.h"
#include "library/PluginPresetMeta.h"

bool FavouriteMark::isFavourite (const juce::File& f)
{
    if (! f.getFullPathName().equalsIgnoreCase (readFor))
    {
        readFor = f.getFullPathName();
        favourite = false;
        if (f != juce::File())
        {
            PluginPresetMeta meta;
            meta.load (f);
            favourite = meta.fav;
        }
    }
    return favourite;
}

bool FavouriteMark::toggle (const juce::File& f)
{
    if (f == juce::File())
        return false;
    PluginPresetMeta meta;
    meta.load (f);
    // The sidecar is loaded in full before this, so save receives what load read with just the
    // mark changed.
    meta.fav = ! isFavourite (f);
    // The mark flips only once the sidecar is written.
    if (! meta.save (f))
        return false;
    favourite = meta.fav;
    readFor = f.getFullPathName();
    return true;
}
