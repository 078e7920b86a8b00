// The whole-instrument service: presets written and read, packs, resets and snapshots. Every switch of the whole state resets the edit layers to
// the first ones, loads the macro block and then fades to the new state; its completion reaches
// the pages only while the service still exists.
#include "instrument/InstrumentService.h"
#include "core/modulation/MacroManager.h"
#include "core/settings/PluginSettings.h"
#include "core/files/LegalFileName.h"
#include "instrument/PluginProcessor.h"
#include "engines/dna/DNAEngine.h"
#include "engines/sampler/SamplerEngine.h"
#include "instrument/document/PresetFile.h"
#include "instrument/operations/Resets.h"
#include "library/EditionPreset.h"
#include "library/FichiersIllustration.h"
#include "library/OvakpackFormat.h"
#include "library/PluginPresetMeta.h"
#include "state/DnaModele.h"

namespace
{
const char* const resetQuestion =
    "This will remove the SF2 loaded on L1, L2, L3 and L4, reset their FX, ADSR, mod matrix and mixer, reset the "
    "synth (all knobs, modulation routings, LFOs and envelopes), clear the arpeggiator and the global routing matrix "
    "(total MPE reset) back to defaults. Every sampler and synth layer ends up disabled except Synth L1. This cannot "
    "be undone. Continue?";

/** Writes the tree beside the target under a temporary name and moves it into place. */
bool writeWhole (const juce::XmlElement& tree, const juce::File& target)
{
    // Refused before a temporary file is created; an empty target is also what a name without a
    // legal file form leads to.
    if (target == juce::File() || target.isDirectory())
        return false;
    // If writing the tree fails, the move is skipped and the previous target stays as it was. The
    // temporary file is removed when this object goes out of scope.
    juce::TemporaryFile temp (target);
    return tree.writeTo (temp.getFile()) && temp.overwriteTargetFileWithTemporary();
}

/** Whether a preset of the presets folder has artwork already. */
bool hasArtwork (const juce::File& presetsFolder, const juce::String& name)
{
    for (const auto* ext : FichiersIllustration::extensions)
        if (FichiersIllustration::fichier (presetsFolder, name, ext).existsAsFile())
            return true;
    return false;
}
} // namespace

InstrumentService::InstrumentService (OndavellProcessor& p) : processor (p) {}

InstrumentService::~InstrumentService() = default;

// Keeps the text before telling the listener, so a callback that reads the stored status finds the
// new one.
void InstrumentService::setStatus (const juce::String& text)
{
    statusText = text;
    if (onStatus)
        onStatus (text);
}

// Goes through the editor's callback when there is one, so that its pages follow, and otherwise
// sets the processor's value directly. Only the direct path limits the number here: layer 7
// becomes 3.
void InstrumentService::editLayer (bool synth, int layer)
{
    if (switchEditLayer)
        switchEditLayer (synth, layer);
    else
        (synth ? processor.editSynthLayer : processor.editLayer).exchange (juce::jlimit (0, 3, layer));
}

//==============================================================================
juce::File InstrumentService::presetsFolder()
{
    return PluginSettings::getMainPresetsFolder();
}

juce::File InstrumentService::presetFileFor (const juce::File& folder, const juce::String& name)
{
    return EditionPreset::fichierPour (folder, legalFileName (name));
}

// Saves over a preset without losing its favourite mark, tags, comment and designer, which are
// read back from the file the name leads to. A name without a legal file leaves the metadata at
// its defaults, and savePreset then reports the failure.
bool InstrumentService::savePresetNamed (const juce::String& name)
{
    PluginPresetMeta meta;
    if (const auto file = presetFileFor (presetsFolder(), name); file != juce::File())
        meta.load (file);
    return savePreset (name, meta.fav, meta.tags, meta.comment, meta.designer);
}

bool InstrumentService::savePreset (const juce::String& name, bool fav, const juce::String& tags,
                                    const juce::String& comment, const juce::String& designer)
{
    const auto file = presetFileFor (presetsFolder(), name);
    // The document keeps the takes and library attributes of the file it replaces.
    const auto written = file == juce::File() ? juce::Result::fail ("no legal file name")
                                              : PresetFile::ecrire (processor, file, name);
    if (written.failed())
    {
        setStatus ("Save failed: " + name + " (" + written.getErrorMessage() + ")");
        return false;
    }
    // Set only after a successful write, so a failed save leaves the current preset unchanged.
    processor.presetFacade = file.getFullPathName();

    PluginPresetMeta meta;
    // Loaded before the four fields are replaced, so that anything else the metadata holds is
    // written back with them.
    meta.load (file);
    meta.fav = fav;
    meta.tags = tags;
    meta.comment = comment;
    meta.designer = designer;
    meta.save (file);

    // A typed name that had to change to become a file name says how.
    juce::String changes;
    const auto note = legalFileNameNote (legalFileName (name, &changes), changes);
    setStatus ("Saved: " + name + (note.isEmpty() ? juce::String() : " (" + note + ")"));
    // Called last, when the file, its metadata, the current preset and the status are all up to
    // date.
    if (presetSaved)
        presetSaved (file);
    return true;
}

// Writes a preset file with its samples in a folder beside it: a target named Pad gets
// Pad_Samples. The layers are changed for the export and put back afterwards, so the steps between
// exportSamplesForBundle and restore must keep their order and must not return early.
bool InstrumentService::exportPresetWithSamples (const juce::String& name, const juce::File& folder)
{
    if (name.trim().isEmpty())
        return false;
    const auto target = presetFileFor (folder, name);
    const auto samples = target.getSiblingFile (target.getFileNameWithoutExtension() + "_Samples");
    // An empty target is tested first, so no sample folder is created for it. A folder left by an
    // earlier export is used again.
    if (target == juce::File() || ! (samples.isDirectory() || samples.createDirectory().wasOk()) || ! samples.isDirectory())
    {
        setStatus ("Export failed for: " + name);
        return false;
    }

    // Holds, for each layer, what restore() needs to undo the export below.
    std::array<SampleBundleExport::Result, 4> exported;
    for (size_t i = 0; i < 4; ++i)
    {
        auto& layer = processor.samplerLayers[i];
        layer.exportClearedIndices.clear();
        exported[i] = layer.exportSamplesForBundle (samples, "L" + juce::String ((int) i + 1));
    }

    // Taken while the layers are still in their exported form; after restore() the state would
    // describe the original sounds again.
    auto tree = processor.createStateXml (name);
    // The exported preset plays from the written WAV files alone, without any SoundFont.
    for (auto* layers : tree->getChildIterator())
        if (layers->getTagName().equalsIgnoreCase ("Layers"))
        {
            for (auto* layer : layers->getChildIterator())
                for (auto* sampler : layer->getChildIterator())
                    if (sampler->getTagName().equalsIgnoreCase ("Sampler"))
                    {
                        sampler->setAttribute ("sf2", juce::String());
                        break;
                    }
            break;
        }
    const bool ok = writeWhole (*tree, target);

    // Done before the result of the write is looked at, so the layers come back after a failure
    // too.
    for (size_t i = 0; i < 4; ++i)
        SampleBundleExport::restore (processor.samplerLayers[i], exported[i]);

    if (! ok)
    {
        setStatus ("Export failed for: " + name);
        return false;
    }
    // The exported copy starts with default metadata instead of the favourite mark and tags of the
    // current preset.
    PluginPresetMeta().save (target);
    setStatus ("Exported: " + name + "_Samples/ + " + name + ".xml");
    return true;
}

bool InstrumentService::exportPresetPack (const juce::String& name, const juce::File& outFile)
{
    if (name.trim().isEmpty())
        return false;
    auto tree = processor.createStateXml (name);
    // The macro block is added separately, since the state is followed by it wherever a full
    // snapshot is needed, as in getCompareSnapshot.
    MacroManager::get().saveToXml (*tree);

    bool ok = false;
    {
        const auto temp = juce::File::createTempFile ("ovakpack_live_export");
        // The pack is built from a preset file on disk, so the live state goes through a temporary
        // one. A failed write skips the packing, and the temporary file is deleted either way.
        ok = tree->writeTo (temp) && OvakpackFormat::exportPresetFile (temp, outFile);
        temp.deleteFile();
    }

    // Without an answerer, as when no dialog can be shown, the status and the return value still
    // carry the result.
    if (answerer != nullptr)
    {
        if (ok)
            answerer->information ("Exported", "Saved to:\n" + outFile.getFullPathName());
        else
            answerer->message ("Error", "Could not export this preset - check it has valid samples/SF2s.");
    }
    setStatus (ok ? "Exported .ovakpack: " + name : "Ovakpack export failed: " + name);
    return ok;
}

// Shared by newPreset and resetInstrument. The layers are reset before the callback, so pages that
// refresh there read the defaults, and the status is set last so that it is the text that remains.
void InstrumentService::resetAll (bool asNewPreset, const juce::String& status)
{
    Resets::resetAllLayers (processor);
    if (instrumentReset)
        instrumentReset (asNewPreset);
    setStatus (status);
}

void InstrumentService::newPreset()
{
    // Cleared before the reset, so the callback already finds no current preset. resetInstrument
    // leaves the current preset's path alone.
    processor.presetFacade.clear();
    resetAll (true, "New preset - everything reset");
}

// Asks first and resets only on OK. With no answerer nobody can agree, so nothing is reset.
void InstrumentService::confirmResetAll()
{
    if (answerer == nullptr)
        return;
    // The answer may arrive after the service is gone; the weak reference then reads null and the
    // reset is dropped.
    juce::WeakReference<InstrumentService> self (this);
    answerer->confirm ("Reset All", resetQuestion, "Reset", [self] (bool reset)
    {
        if (self != nullptr && reset)
            self->resetInstrument();
    });
}

void InstrumentService::resetInstrument()
{
    resetAll (false, "Everything reset - only Synth L1 active");
}

//==============================================================================
void InstrumentService::switchTo (const juce::XmlElement& tree, std::function<void()> completion)
{
    // Moves the edit layers only when they are not on the first one already, which spares the
    // pages a needless switch.
    if (processor.editSynthLayer.load() != 0)
        editLayer (true, 0);
    if (processor.editLayer.load() != 0)
        editLayer (false, 0);
    // Names, values and mappings are in place before the state applies.
    MacroManager::get().loadFromXml (tree);
    // The completion is handed to one of the two appliers only. The tree belongs to the caller,
    // and loadPreset's is destroyed when that function returns, so work done later cannot rely on
    // this reference.
    if (smoothApplier)
        smoothApplier (tree, std::move (completion));
    else
        processor.applyStateXmlSmooth (tree, std::move (completion));
}

// The common end of every switch, run from its completion. The pages reload first, then the macro
// mappings are applied again on the new state. An empty status, as the snapshots pass, leaves the
// shown text alone.
void InstrumentService::afterLoad (const juce::String& status)
{
    if (stateReloaded)
        stateReloaded (true);
    MacroManager::get().reapplyAllMappings();
    if (status.isNotEmpty())
        setStatus (status);
}

// Reads the file completely before changing anything, so a missing or unreadable one leaves the
// sound and the current preset as they were. A missing file is ignored without a status.
void InstrumentService::loadPreset (const juce::File& file, const juce::String& statusPrefix)
{
    if (! file.existsAsFile())
        return;
    juce::String reason;
    const auto tree = PresetFile::lire (file, reason);
    if (tree == nullptr)
    {
        // An unreadable file never becomes the current preset.
        setStatus ("Invalid preset file");
        return;
    }
    // Set before the switch starts, so the new preset counts as current while the sound is still
    // fading to it.
    processor.presetFacade = file.getFullPathName();
    const auto status = statusPrefix + file.getFileNameWithoutExtension();
    juce::WeakReference<InstrumentService> self (this);
    // The status and the file are captured by value because the completion can run after this
    // function has returned. For Warm.xml chosen in the list the status is "Preset: Warm".
    switchTo (*tree, [self, status, file]
    {
        if (self == nullptr)
            return;
        self->afterLoad (status);
        if (self->presetLoaded)
            self->presetLoaded (file, file.getFileNameWithoutExtension());
    });
}

void InstrumentService::loadPresetFromFile (const juce::File& file)
{
    loadPreset (file, "Imported: ");
}

void InstrumentService::loadPresetFromList (const juce::File& file)
{
    loadPreset (file, "Preset: ");
}

void InstrumentService::loadOvakpackFile (const juce::File& packFile)
{
    juce::File packFolder;
    const auto tree = OvakpackFormat::importPresetFile (packFile, packFolder);
    if (tree == nullptr)
    {
        if (answerer != nullptr)
            answerer->message ("Import failed", "Could not read this .ovakpack (corrupt or wrong format).");
        return;
    }
    // Read now and captured as a flag, since the tree no longer exists when a later completion
    // runs.
    const bool incomplete = tree->getStringAttribute ("ovakpackIncomplete") == "1";
    // A pack has no preset file of its own.
    processor.presetFacade.clear();
    const auto name = packFile.getFileNameWithoutExtension();
    juce::WeakReference<InstrumentService> self (this);
    switchTo (*tree, [self, name, packFolder, incomplete]
    {
        if (self == nullptr)
            return;
        self->afterLoad ("Preset: " + name);
        // The empty file tells the listener that only a name goes with this sound, matching the
        // cleared current preset.
        if (self->presetLoaded)
            self->presetLoaded ({}, name);
        // The pack's folder keeps its samples: the artwork is read from it, nothing is deleted.
        const auto presets = PluginSettings::getMainPresetsFolder();
        // Artwork already present for this name is kept. Otherwise the first image found is
        // installed, the jpg being tried before the png.
        if (self->installArtwork && ! hasArtwork (presets, name))
            for (const char* candidate : { "artwork.jpg", "artwork.png" })
            {
                const auto image = packFolder.getChildFile (candidate);
                if (image.existsAsFile())
                {
                    self->installArtwork (presets, name, image);
                    break;
                }
            }
        // The preset is loaded all the same; this warning comes after the pages have been updated.
        if (incomplete && self->answerer != nullptr)
            self->answerer->message ("Preset partially loaded",
                                     "Some samples or SF2s referenced by this .ovakpack were missing when it was exported, "
                                     "so this preset may sound incomplete.");
    });
}

//==============================================================================
std::unique_ptr<juce::XmlElement> InstrumentService::getStateXml() const
{
    // The processor's state alone, without the macro block that getCompareSnapshot adds.
    return processor.createStateXml ("Preset");
}

// The state together with the macro block, which are the two parts switchTo loads back.
std::unique_ptr<juce::XmlElement> InstrumentService::getCompareSnapshot()
{
    // Pages that edit working copies hand them over before the state is read.
    auto tree = processor.createStateXml ("Preset");
    if (tree != nullptr)
        MacroManager::get().saveToXml (*tree);
    return tree;
}

// Adds the DNA settings to the compare snapshot. They are kept apart because applyHistorySnapshot
// applies them directly and removes them before comparing and switching.
std::unique_ptr<juce::XmlElement> InstrumentService::getHistorySnapshot()
{
    auto tree = getCompareSnapshot();
    if (tree != nullptr)
        DnaModele::ajouter (*tree, processor.dnaEngine);
    return tree;
}

// Unlike applyHistorySnapshot, this leaves the edit layers on the first ones. The done callback is
// not called if the service is destroyed before the switch completes.
void InstrumentService::applySnapshot (const juce::XmlElement& tree, std::function<void()> done)
{
    juce::WeakReference<InstrumentService> self (this);
    switchTo (tree, [self, done = std::move (done)]
    {
        if (self == nullptr)
            return;
        self->afterLoad ({});
        if (done)
            done();
    });
}

// Restores one history step: the DNA settings at once, then the rest through a smooth switch, but
// only if the rest differs from the current state.
void InstrumentService::applyHistorySnapshot (const juce::XmlElement& tree, std::function<void()> done)
{
    const auto dna = DnaModele::appliquer (tree, processor.dnaEngine);
    // The error is shown, and the rest of the step is still applied.
    if (dna.erreur.isNotEmpty())
        setStatus ("Cannot save the settings: " + dna.erreur);
    if (dna.zonesWritten > 0 && dnaSettingsApplied)
        dnaSettingsApplied();

    // Without its DNA part the tree has the same content as a compare snapshot, so the two can be
    // compared.
    const auto copy = DnaModele::sans (tree);
    const auto current = getCompareSnapshot();
    // A step that changed only DNA settings ends here, with no fade and with done called before
    // returning. Attribute order counts in this comparison, so a mere difference in order leads to
    // the full switch.
    if (current != nullptr && current->isEquivalentTo (copy.get(), false))
    {
        if (done)
            done();
        return;
    }
    // Remembered before switchTo moves both to the first layer. With synth layer 2 being edited,
    // the switch sets 0 and the completion goes back to 2; a remembered 0 needs no second move.
    const int oldSynth = processor.editSynthLayer.load(), oldSampler = processor.editLayer.load();
    juce::WeakReference<InstrumentService> self (this);
    switchTo (*copy, [self, oldSynth, oldSampler, done = std::move (done)]
    {
        if (self == nullptr)
            return;
        self->afterLoad ({});
        if (oldSynth != 0)
            self->editLayer (true, oldSynth);
        if (oldSampler != 0)
            self->editLayer (false, oldSampler);
        if (done)
            done();
    });
}

//==============================================================================
juce::File InstrumentService::currentPresetFile() const
{
    const auto& path = processor.presetFacade;
    // The stored path may be empty, and juce::File expects an absolute one, so anything else gives
    // an empty file.
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

void InstrumentService::toggleFavourite()
{
    const auto file = currentPresetFile();
    if (! file.existsAsFile())
        return;
    PluginPresetMeta meta;
    meta.load (file);
    meta.fav = ! meta.fav;
    // If the change cannot be saved the pages are not notified, and they go on showing what the
    // file holds.
    if (! meta.save (file))
        return;
    if (presetMetaChanged)
        presetMetaChanged (file);
}

void InstrumentService::onPresetRenamed (const juce::File& oldFile, const juce::File& newFile)
{
    // Only a rename of the current preset matters here. Case is ignored because the same path may
    // have been stored with different capitals.
    if (processor.presetFacade.equalsIgnoreCase (oldFile.getFullPathName()))
        processor.presetFacade = newFile.getFullPathName();
}
