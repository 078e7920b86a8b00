/*
 * Renames a preset, moves it to the Trash or replaces its macro block. The first two explain a
 * refusal through why, while replaceMacros returns only a bool.
 */
#include "library/MyPresetEdits.h"
#include "library/DemoTakes.h"
#include "library/EditionPreset.h"
#include "library/FichiersBibliotheque.h"
#include "library/PackStore.h"
#include "library/PluginPresetMeta.h"
#include "core/system/SystemeFichiers.h"
#include "core/files/LegalFileName.h"

namespace MyPresetEdits
{
juce::File rename (const juce::File& preset, const juce::String& typed, juce::String& why)
{
    juce::String changes;
    const auto name = legalFileName (typed, &changes);
    if (name.isEmpty() || ! FichiersBibliotheque::estNomSimple (name))
    {
        why = "\"" + typed.trim() + "\" cannot be a file name" + (changes.isEmpty() ? "" : " (" + changes + ")") + ".";
        return {};
    }
    const auto folder = preset.getParentDirectory();
    const auto target = EditionPreset::fichierPour (folder, name);
    // Ignoring case lets "bass" become "Bass" where the file system finds the old file under the
    // new name.
    if (target.exists() && ! target.getFullPathName().equalsIgnoreCase (preset.getFullPathName()))
    {
        why = "A preset called \"" + name + "\" already exists.";
        return {};
    }
    // The sidecar and pack are looked up under the old name, before the move, because appliquer is
    // handed both.
    PluginPresetMeta meta;
    meta.load (preset);
    const auto pack = PackStore::packOf (folder, preset.getFileNameWithoutExtension());
    juce::String warning;
    const auto moved = EditionPreset::appliquer (preset, name, meta, pack,
                                                 [&warning] (const juce::String&, const juce::String& text) { warning << text << "\n"; });
    if (moved == juce::File())
        why = warning.trim().isNotEmpty() ? warning.trim() : "\"" + preset.getFileName() + "\" could not be renamed.";
    else
        why = legalFileNameNote (name, changes);
    return moved;
}

bool moveToTrash (const juce::File& preset, juce::String& why)
{
    // The preset goes first: if it cannot be moved, its sidecar and previews stay where they are.
    juce::Array<juce::File> items { preset, PluginPresetMeta::sidecarFor (preset) };
    for (int slot = 0; slot < 5; ++slot)
        items.add (PresetPreviewRenderer::previewWavFileFor (preset, slot));
    for (const auto& item : items)
    {
        // A preset need not have a sidecar or all five previews, so an absent file is no failure.
        if (! item.existsAsFile())
            continue;
        juce::String reason;
        if (! SystemeFichiers::corbeille (item, &reason))
        {
            why = "\"" + item.getFileName() + "\" could not be moved to the Trash: " + reason;
            return false;
        }
    }
    return true;
}

bool replaceMacros (const juce::File& preset, const juce::XmlElement& macros)
{
    auto root = juce::parseXML (preset);
    if (root == nullptr)
        return false;
    for (auto* child : root->getChildIterator())
        if (child->getTagName().equalsIgnoreCase ("Macros"))
        {
            root->removeChildElement (child, true);
            // The loop must stop here, because the iterator would otherwise step on from the
            // deleted child.
            break;
        }
    // The root takes ownership of its children, hence the copy. It becomes the last child, also
    // when there was no "Macros" element to remove.
    root->addChildElement (new juce::XmlElement (macros));
    return FichiersBibliotheque::ecrire (*root, preset);
}
} // namespace MyPresetEdits
