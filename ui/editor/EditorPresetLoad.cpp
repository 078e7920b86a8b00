// Whole-instrument presets seen from the editor: the state and snapshot producers, the loaders of
// preset files and packs, and the compare and history appliers. Every switch resets the edit
// layers to the first ones, loads the macro block and then fades to the new state; the completion
// refreshes the pages only while the editor still exists.
#include "ui/editor/PluginEditor.h"
#include "core/modulation/MacroManager.h"
#include "core/settings/PluginSettings.h"
#include "instrument/PluginProcessor.h"
#include "library/OvakpackFormat.h"
#include "state/DnaModele.h"
#include "instrument/document/PresetFile.h"
#include "ui/kit/Dialogs.h"
#include "ui/library/Illustration.h"

std::unique_ptr<juce::XmlElement> OndavellEditor::getStateXml() const
{
    return processor.createStateXml ("Preset");
}

std::unique_ptr<juce::XmlElement> OndavellEditor::getCompareSnapshot()
{
    // The MOD page edits working copies: the processor takes them before the state is read.
    pushModulationToProcessor();
    auto tree = processor.createStateXml ("Preset");
    if (tree != nullptr)
        MacroManager::get().saveToXml (*tree);
    return tree;
}

std::unique_ptr<juce::XmlElement> OndavellEditor::getHistorySnapshot()
{
    auto tree = getCompareSnapshot();
    if (tree != nullptr)
        DnaModele::ajouter (*tree, processor.dnaEngine);
    return tree;
}

void OndavellEditor::basculerVers (const juce::XmlElement& tree, std::function<void()> completion)
{
    if (processor.editSynthLayer.load() != 0)
        switchEditSynthLayer (0);
    if (processor.editLayer.load() != 0)
        switchEditLayer (0);
    // Names, values and mappings are in place before the state applies.
    MacroManager::get().loadFromXml (tree);
    if (smoothApplier)
        smoothApplier (tree, std::move (completion));
    else
        processor.applyStateXmlSmooth (tree, std::move (completion));
}

void OndavellEditor::apresChargement (const juce::String& status)
{
    refreshAllFromState (true);
    MacroManager::get().reapplyAllMappings();
    if (status.isNotEmpty())
        statusLabel.setText (status, juce::dontSendNotification);
}

void OndavellEditor::chargerPreset (const juce::File& file, const juce::String& statusPrefix)
{
    if (! file.existsAsFile())
        return;
    juce::String reason;
    const auto tree = PresetFile::lire (file, reason);
    if (tree == nullptr)
    {
        // An unreadable file never becomes the current preset.
        statusLabel.setText ("Invalid preset file", juce::dontSendNotification);
        return;
    }
    processor.presetFacade = file.getFullPathName();
    const auto status = statusPrefix + file.getFileNameWithoutExtension();
    juce::Component::SafePointer<OndavellEditor> self (this);
    basculerVers (*tree, [self, status]
    {
        if (self != nullptr)
            self->apresChargement (status);
    });
}

void OndavellEditor::loadPresetFromFile (const juce::File& file)
{
    chargerPreset (file, "Imported: ");
}

void OndavellEditor::loadPresetFromList (const juce::File& file)
{
    chargerPreset (file, "Preset: ");
}

void OndavellEditor::loadOvakpackFile (const juce::File& packFile)
{
    juce::File packFolder;
    const auto tree = OvakpackFormat::importPresetFile (packFile, packFolder);
    if (tree == nullptr)
    {
        Dialogs::get().message ("Import failed", "Could not read this .ovakpack (corrupt or wrong format).");
        return;
    }
    const bool incomplete = tree->getStringAttribute ("ovakpackIncomplete") == "1";
    // A pack has no preset file of its own.
    processor.presetFacade.clear();
    const auto name = packFile.getFileNameWithoutExtension();
    juce::Component::SafePointer<OndavellEditor> self (this);
    basculerVers (*tree, [self, name, packFolder, incomplete]
    {
        if (self == nullptr)
            return;
        self->apresChargement ("Preset: " + name);
        // The pack's folder keeps its samples: the artwork is read from it, nothing is deleted.
        const auto presets = PluginSettings::getMainPresetsFolder();
        if (Illustration::trouver (presets, name) == juce::File())
            for (const char* candidate : { "artwork.jpg", "artwork.png" })
            {
                const auto image = packFolder.getChildFile (candidate);
                if (image.existsAsFile())
                {
                    Illustration::poser (presets, name, image);
                    break;
                }
            }
        if (incomplete)
            Dialogs::get().message ("Preset partially loaded",
                                    "Some samples or SF2s referenced by this .ovakpack were missing when it was exported, "
                                    "so this preset may sound incomplete.");
    });
}

void OndavellEditor::applySnapshot (const juce::XmlElement& tree)
{
    juce::Component::SafePointer<OndavellEditor> self (this);
    basculerVers (tree, [self]
    {
        if (self != nullptr)
            self->apresChargement ({});
    });
}

void OndavellEditor::applyHistorySnapshot (const juce::XmlElement& tree, std::function<void()> done)
{
    const auto dna = DnaModele::appliquer (tree, processor.dnaEngine);
    if (dna.erreur.isNotEmpty())
        statusLabel.setText ("Cannot save the settings: " + dna.erreur, juce::dontSendNotification);

    const auto copy = DnaModele::sans (tree);
    const auto current = getCompareSnapshot();
    if (current != nullptr && current->isEquivalentTo (copy.get(), false))
    {
        if (done)
            done();
        return;
    }
    const int oldSynth = processor.editSynthLayer.load(), oldSampler = processor.editLayer.load();
    juce::Component::SafePointer<OndavellEditor> self (this);
    basculerVers (*copy, [self, oldSynth, oldSampler, done = std::move (done)]
    {
        if (self == nullptr)
            return;
        self->apresChargement ({});
        if (oldSynth != 0)
            self->switchEditSynthLayer (oldSynth);
        if (oldSampler != 0)
            self->switchEditLayer (oldSampler);
        if (done)
            done();
    });
}
