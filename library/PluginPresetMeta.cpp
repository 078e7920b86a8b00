/*
 * Moves a preset's library record between its fields and a sidecar file. load replaces all the
 * fields or none, and save merges them into an existing root so that attributes it does not know
 * survive. The sidecar lock guards the file access in both.
 */
#include "library/PluginPresetMeta.h"
#include "library/FichiersBibliotheque.h"
#include "core/settings/PluginSettings.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlAttributes.h"

juce::File PluginPresetMeta::sidecarFor (const juce::File& presetFile)
{
    return presetFile.withFileExtension ("pmeta");
}

void PluginPresetMeta::load (const juce::File& presetFile)
{
    // The lock covers only the file read; the parsed tree belongs to this call, so the fields are
    // filled without it.
    std::unique_ptr<juce::XmlElement> root;
    {
        const std::lock_guard<std::recursive_mutex> lock (FichiersBibliotheque::verrou (FichiersBibliotheque::Sorte::sidecar));
        root = FichiersBibliotheque::lire (sidecarFor (presetFile));
    }
    if (root == nullptr)
        return;

    // Whatever the root's tag: a readable sidecar replaces every field.
    const XmlLecture::Index a (*root);
    fav = a.getFlag ("fav", false);
    stars = a.getInt ("stars", 0);
    tags = a.getString ("tags");
    comment = a.getString ("comment");
    notes = a.getString ("notes");
    designer = a.getString ("designer");
    recadrage = a.getString ("recadrage");
}

bool PluginPresetMeta::save (const juce::File& presetFile, const juce::File& keepFrom) const
{
    // Reading and writing under one lock keeps a change made by another holder of it from being
    // overwritten with an older root.
    const std::lock_guard<std::recursive_mutex> lock (FichiersBibliotheque::verrou (FichiersBibliotheque::Sorte::sidecar));

    // On a rename the root comes from the old preset's sidecar, and the result replaces whatever
    // sidecar the new name already had. The old sidecar stays on disk.
    auto root = FichiersBibliotheque::lire (sidecarFor (keepFrom));
    if (root == nullptr)
        root = std::make_unique<juce::XmlElement> ("PluginPresetMeta");

    root->setAttribute ("fav", fav ? "1" : "0");
    root->setAttribute ("stars", stars);
    root->setAttribute ("tags", tags);
    root->setAttribute ("comment", comment);
    root->setAttribute ("notes", notes);
    root->setAttribute ("designer", designer);
    if (recadrage.isNotEmpty())
        root->setAttribute ("recadrage", recadrage);
    else
        root->removeAttribute ("recadrage");

    return FichiersBibliotheque::ecrire (*root, sidecarFor (presetFile));
}

juce::String PluginPresetMeta::designerParDefaut()
{
    return PluginSettings::loadXml()->getStringAttribute ("designer");
}

void PluginPresetMeta::completerDesigner()
{
    if (designer.isEmpty())
        designer = designerParDefaut();
}
