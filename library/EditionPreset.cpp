/*
 * Carries out a preset edit as a chain of file operations that starts with the document itself.
 * Until the document has moved, a problem stops the edit with a warning and an empty result. After
 * that nothing is rolled back: each later step runs even if an earlier one failed, and the
 * failures are collected in `echecs` for a single warning. An edit without a new name skips the
 * moves and shares the last steps.
 */
#include "library/EditionPreset.h"
#include "library/DemoTakes.h"
#include "library/FichiersBibliotheque.h"
#include "core/xml/XmlLecture.h"
#include "library/FichiersIllustration.h"
#include "library/PackStore.h"
#include "library/TagStore.h"

namespace
{
void avertirSi (const EditionPreset::Avertir& avertir, const juce::String& titre, const juce::String& texte)
{
    // Calling an empty std::function throws, so a caller without a callback is tested for here.
    if (avertir)
        avertir (titre, texte);
}

// Moves a companion file when it exists; false only when it exists and could not be moved.
bool deplacer (const juce::File& from, const juce::File& to)
{
    if (from == juce::File() || to == juce::File() || ! from.existsAsFile())
        return true;
    return from.moveFileTo (to);
}

// Sets the document's root `name`; an unreadable document is left untouched.
bool renommerDocument (const juce::File& document, const juce::String& name)
{
    auto root = XmlLecture::parseFile (document);
    // Counts as success, so a document that cannot be parsed adds nothing to the final warning.
    if (root == nullptr)
        return true;
    root->setAttribute ("name", name);
    return FichiersBibliotheque::ecrire (*root, document);
}
} // namespace

juce::File EditionPreset::fichierPour (const juce::File& folder, const juce::String& name)
{
    if (! FichiersBibliotheque::estNomSimple (name))
        return {};
    // The suffix is appended to the name because withFileExtension would take ".2" for an
    // extension and turn "Pad v1.2" into "Pad v1.xml".
    return folder.getChildFile (name + ".xml");
}

juce::File EditionPreset::appliquer (const juce::File& presetFile, const juce::String& newName,
                                     const PluginPresetMeta& meta, const juce::String& pack,
                                     const Avertir& avertir)
{
    const auto folder = presetFile.getParentDirectory();
    const auto old = presetFile.getFileNameWithoutExtension();
    auto result = presetFile;
    juce::StringArray echecs;   // what could not be written, for one warning at the end

    if (newName != old)
    {
        const auto target = fichierPour (folder, newName);
        if (target == juce::File())
        {
            avertirSi (avertir, titreRenommer, "A preset cannot be called \"" + newName + "\". Nothing was changed.");
            return {};
        }
        // moveFileTo replaces a file at its target, so this test has to come before the move.
        if (target.exists())
        {
            avertirSi (avertir, titreRenommer, "A preset called \"" + newName + "\" already exists. Nothing was changed.");
            return {};
        }
        if (! presetFile.existsAsFile() || ! presetFile.moveFileTo (target))
        {
            avertirSi (avertir, titreRenommer, "Could not rename the preset file. Nothing was changed.");
            return {};
        }

        // The new sidecar first, carrying the old one's other attributes; the old one goes only
        // once the new one is written.
        const auto oldSidecar = PluginPresetMeta::sidecarFor (presetFile);
        if (meta.save (target, presetFile))
        {
            // When both names lead to the same sidecar, deleting the old one would remove what was
            // just written.
            if (oldSidecar != PluginPresetMeta::sidecarFor (target))
                oldSidecar.deleteFile();
        }
        else
            echecs.add ("the preset's details (the old ones were kept)");

        bool compagnons = deplacer (presetFile.withFileExtension ("mid"), target.withFileExtension ("mid"));
        // deplacer stands to the left of && so that it runs for each file; the other way round,
        // one failed move would skip all the moves after it.
        for (const auto* ext : FichiersIllustration::extensions)
            compagnons = deplacer (FichiersIllustration::fichier (folder, old, ext),
                                   FichiersIllustration::fichier (folder, newName, ext)) && compagnons;
        for (int slot = 0; slot < 5; ++slot)
            compagnons = deplacer (PresetPreviewRenderer::previewWavFileFor (presetFile, slot),
                                   PresetPreviewRenderer::previewWavFileFor (target, slot)) && compagnons;
        if (! compagnons)
            echecs.add ("some companion files, which keep the old name");

        // Works on `target`, since the document has already left its old path.
        if (! renommerDocument (target, newName))
            echecs.add ("the name inside the preset file");
        // Clears the entry under the old name; the entry under the new name is set further down,
        // in the step shared with plain edits.
        if (! PackStore::setPack (folder, old, {}))
            echecs.add ("the pack assignment");
        result = target;
    }
    else if (! meta.save (result))
    {
        echecs.add ("the preset's details");
    }

    // Without a rename newName equals the old name, so this line serves both cases. The clearing
    // above may already have added the same text, hence addIfNotAlreadyThere.
    if (! PackStore::setPack (folder, newName, pack))
        echecs.addIfNotAlreadyThere ("the pack assignment");

    if (! TagStore::learn (juce::StringArray::fromTokens (meta.tags, ",", {})))
        echecs.add ("the learned tags");

    if (! echecs.isEmpty())
        avertirSi (avertir, titreEditer, "Some changes could not be saved: " + echecs.joinIntoString ("; ") + ".");
    return result;
}
