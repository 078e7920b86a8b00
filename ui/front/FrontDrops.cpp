/*
 * Sorts dropped files into a preset to load, a pack to import or a refusal in words, and supplies
 * the text shown when no sound is current. Choosing only inspects the files; loading or importing
 * is left to the caller.
 */
#include "ui/front/FrontDrops.h"

namespace
{
bool endsWith (const juce::String& f, const char* extension) { return f.endsWithIgnoreCase (extension); }

/** Why a dropped preset cannot be loaded; empty when it can. */
juce::String whyNotPreset (const juce::File& f)
{
    // The tests go from the file to its XML to its root element, so the reason given is the first
    // that applies. Nothing below the root is checked.
    if (! f.existsAsFile())
        return "the file is not there";
    juce::XmlDocument doc (f);
    const auto racine = doc.getDocumentElement();
    if (racine == nullptr)
        return "it is not XML (" + doc.getLastParseError() + ")";
    if (! racine->hasTagName ("OndavellPreset"))
        return "it is not a preset (its root element is " + racine->getTagName() + ")";
    return {};
}
} // namespace

FrontDrops::Choice FrontDrops::choisir (const juce::StringArray& fichiers, bool loadsPresets, bool importsPacks)
{
    Choice c;
    // The whole list is searched for a preset before any pack is considered: a pack followed by a
    // preset gives the preset. The first .xml settles the choice even when it is refused, and
    // later files are not tried.
    for (const auto& f : fichiers)
        if (endsWith (f, ".xml"))
        {
            const juce::File fichier (f);
            const auto why = whyNotPreset (fichier);
            // A fault in the file is reported ahead of a missing loader.
            if (why.isEmpty() && loadsPresets)
                c.preset = fichier;
            else
                c.refusal = fichier.getFileName() + " was not loaded: " + (why.isNotEmpty() ? why : juce::String ("nothing loads presets here")) + ".";
            return c;
        }
    for (const auto& f : fichiers)
        if (endsWith (f, ".ovakpack"))
        {
            const juce::File fichier (f);
            if (fichier.existsAsFile() && importsPacks)
                c.paquet = fichier;
            else
                c.refusal = fichier.getFileName() + " was not imported: " + (fichier.existsAsFile() ? "nothing imports packs here" : "the file is not there") + ".";
            return c;
        }
    // An empty list leaves the preset, the pack and the refusal all empty.
    if (! fichiers.isEmpty())
        c.refusal = juce::File (fichiers[0]).getFileName() + " was not taken: the panel takes presets (.xml) and packs (.ovakpack).";
    return c;
}

juce::String FrontDrops::welcomeNotice (bool noSounds) const
{
    // A refusal comes before both welcome texts, whether or not there are sounds.
    if (dropRefusal.isNotEmpty())
        return dropRefusal;
    if (noSounds)
        return "No sounds yet. Drop a preset (.xml) or a pack (.ovakpack) here, click the name above to get sounds "
               "from the catalogue, or open EXPERT to build a sound.";
    return "Step through the sounds with the arrows above, or click the name to browse them. Drop a preset or a pack "
           "here to play it.";
}
