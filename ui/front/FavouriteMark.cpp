#include "ui/front/FavouriteMark.h"
#include "library/PluginPresetMeta.h"

bool FavouriteMark::estAime (const juce::File& f)
{
    if (! f.getFullPathName().equalsIgnoreCase (aimePour))
    {
        aimePour = f.getFullPathName();
        aime = false;
        if (f != juce::File())
        {
            PluginPresetMeta meta;
            meta.load (f);
            aime = meta.fav;
        }
    }
    return aime;
}

bool FavouriteMark::basculer (const juce::File& f)
{
    if (f == juce::File())
        return false;
    PluginPresetMeta meta;
    meta.load (f);
    meta.fav = ! estAime (f);
    // The mark flips only once the sidecar is written.
    if (! meta.save (f))
        return false;
    aime = meta.fav;
    aimePour = f.getFullPathName();
    return true;
}
