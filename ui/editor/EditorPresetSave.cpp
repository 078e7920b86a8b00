// The preset bar's work on the whole instrument: save, export with samples, pack export, new
// preset, and the RESET button.
#include "ui/editor/PluginEditor.h"
#include "core/modulation/MacroManager.h"
#include "core/settings/PluginSettings.h"
#include "instrument/PluginProcessor.h"
#include "library/EditionPreset.h"
#include "library/OvakpackFormat.h"
#include "library/PluginPresetMeta.h"
#include "instrument/document/PresetFile.h"
#include "ui/kit/Dialogs.h"

namespace
{
const char* const resetTooltip =
    "Erase everything: L1-L4 SF2s + synth params, FX, ADSR, LFO/env, mod routings, arpeggiator and routing matrix "
    "back to defaults. All samplers and synths end up disabled except Synth L1.";

const char* const resetQuestion =
    "This will remove the SF2 loaded on L1, L2, L3 and L4, reset their FX, ADSR, mod matrix and mixer, reset the "
    "synth (all knobs, modulation routings, LFOs and envelopes), clear the arpeggiator and the global routing matrix "
    "(total MPE reset) back to defaults. Every sampler and synth layer ends up disabled except Synth L1. This cannot "
    "be undone. Continue?";

/** Writes the tree beside the target under a temporary name and moves it into place. */
bool writeWhole (const juce::XmlElement& tree, const juce::File& target)
{
    // An empty target or a folder is refused before a temporary file is made for it.
    if (target == juce::File() || target.isDirectory())
        return false;
    // The old target stays intact until the whole tree is on disk: if writeTo fails, the && skips
    // the replacement. The temporary file sits in the target's folder and is removed when temp
    // goes out of scope.
    juce::TemporaryFile temp (target);
    return tree.writeTo (temp.getFile()) && temp.overwriteTargetFileWithTemporary();
}
} // namespace

juce::File OndavellEditor::presetsFolder()
{
    return PluginSettings::getMainPresetsFolder();
}

juce::File OndavellEditor::presetFileFor (const juce::File& folder, const juce::String& name)
{
    // The name is trimmed, then stripped of characters a file name cannot hold: " A/B " becomes
    // "AB". Different typed names can therefore lead to the same file.
    return EditionPreset::fichierPour (folder, juce::File::createLegalFileName (name.trim()));
}

bool OndavellEditor::savePreset (const juce::String& name, bool fav, const juce::String& tags, const juce::String& comment,
                                 const juce::String& designer)
{
    const auto file = presetFileFor (presetsFolder(), name);
    // The MOD page edits copies of the envelopes and LFOs. Without this push the preset would be
    // written with the processor's older values.
    pushModulationToProcessor();
    // The document keeps the takes and library attributes of the file it replaces.
    const auto written = file == juce::File() ? juce::Result::fail ("no legal file name")
                                              : PresetFile::ecrire (processor, file, name);
    if (written.failed())
    {
        statusLabel.setText ("Save failed: " + name, juce::dontSendNotification);
        return false;
    }
    // Set only once the write has succeeded, so a failed save leaves the previous preset current.
    processor.presetFacade = file.getFullPathName();

    PluginPresetMeta meta;
    // Loaded before the four assignments so that whatever else the sidecar holds is kept when an
    // existing preset is saved again.
    meta.load (file);
    meta.fav = fav;
    meta.tags = tags;
    meta.comment = comment;
    meta.designer = designer;
    meta.save (file);

    statusLabel.setText ("Saved: " + name, juce::dontSendNotification);
    for (auto* panel : { bankPanelView, overlayView })
        if (panel != nullptr)
            panel->refreshMyPresets();
    return true;
}

// The order matters: the samples are exported, the state is read while the layers are in their
// exported form, then the layers are restored. Reading the state after the restore would describe
// the layers as they were before the export.
bool OndavellEditor::exportPresetWithSamples (const juce::String& name, const juce::File& folder)
{
    if (name.trim().isEmpty())
        return false;
    pushModulationToProcessor();
    const auto target = presetFileFor (folder, name);
    // The WAV folder sits beside the preset and shares its base name: a target called "Pad" gets
    // "Pad_Samples". The folder may already exist, in which case it is used again.
    const auto samples = target.getSiblingFile (target.getFileNameWithoutExtension() + "_Samples");
    if (target == juce::File() || ! (samples.isDirectory() || samples.createDirectory().wasOk()) || ! samples.isDirectory())
    {
        statusLabel.setText ("Export failed for: " + name, juce::dontSendNotification);
        return false;
    }

    std::array<SampleBundleExport::Result, 4> exported;
    for (size_t i = 0; i < 4; ++i)
    {
        auto& layer = processor.samplerLayers[i];
        // Emptied first so that indices left by an earlier export do not mix with this one's.
        layer.exportClearedIndices.clear();
        // All four layers write into the same folder, so each passes its own label, "L1" to "L4".
        exported[i] = layer.exportSamplesForBundle (samples, "L" + juce::String ((int) i + 1));
    }

    auto tree = processor.createStateXml (name);
    // The exported preset plays from the written WAV files alone, without any SoundFont.
    for (auto* layers : tree->getChildIterator())
        if (layers->getTagName().equalsIgnoreCase ("Layers"))
        {
            // In each child of the first Layers element, only the first Sampler is changed. The
            // inner break moves on to the next layer, and the later one ends the search after that
            // Layers element.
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

    // Restored before the write's result is looked at, so a failed export also gives the player's
    // layers back.
    for (size_t i = 0; i < 4; ++i)
        SampleBundleExport::restore (processor.samplerLayers[i], exported[i]);

    if (! ok)
    {
        statusLabel.setText ("Export failed for: " + name, juce::dontSendNotification);
        return false;
    }
    // The exported file gets a fresh sidecar with default values; the current preset's tags and
    // favourite flag are not copied to it.
    PluginPresetMeta().save (target);
    statusLabel.setText ("Exported: " + name + "_Samples/ + " + name + ".xml", juce::dontSendNotification);
    return true;
}

bool OndavellEditor::exportPresetPack (const juce::String& name, const juce::File& outFile)
{
    if (name.trim().isEmpty())
        return false;
    pushModulationToProcessor();
    auto tree = processor.createStateXml (name);
    // The macro block is added to the tree because loading a pack passes its tree through
    // basculerVers, which reads the macros from it.
    MacroManager::get().saveToXml (*tree);

    bool ok = false;
    {
        // The pack exporter works from a preset file, so the live state goes through a temporary
        // one. If that write fails the export is not tried, and the file is deleted in either
        // case.
        const auto temp = juce::File::createTempFile ("ovakpack_live_export");
        ok = tree->writeTo (temp) && OvakpackFormat::exportPresetFile (temp, outFile);
        temp.deleteFile();
    }

    if (ok)
        Dialogs::get().information ("Exported", "Saved to:\n" + outFile.getFullPathName());
    else
        Dialogs::get().message ("Error", "Could not export this preset - check it has valid samples/SF2s.");
    statusLabel.setText (ok ? "Exported .ovakpack: " + name : "Ovakpack export failed: " + name, juce::dontSendNotification);
    return ok;
}

// Resets without asking, unlike confirmResetAll. The path is cleared and the layers reset before
// the refreshes, so the pages and lists re-read the default state.
void OndavellEditor::newPreset()
{
    processor.presetFacade.clear();
    processor.resetAllLayers();
    refreshAllFromState (true);
    refreshPresetList();
    macroFace.artwork = {};
    macroPanel.repaint();
    statusLabel.setText ("New preset - everything reset", juce::dontSendNotification);
}

void OndavellEditor::confirmResetAll()
{
    // The answer can arrive after the editor has been closed, so the callback holds a SafePointer
    // and does nothing once the editor is gone or the reset is declined.
    juce::Component::SafePointer<OndavellEditor> safe (this);
    Dialogs::get().confirm ("Reset All", resetQuestion, "Reset", [safe] (bool reset)
    {
        if (safe == nullptr || ! reset)
            return;
        safe->processor.resetAllLayers();
        safe->refreshAllFromState (true);
        safe->refreshPresetList();
        safe->statusLabel.setText ("Everything reset - only Synth L1 active", juce::dontSendNotification);
    });
}

void OndavellEditor::construirePresets()
{
    resetAllButton.setTooltip (resetTooltip);
    resetAllButton.setEnabled (true);
    // A click only opens the question; the layers are touched in the dialog's callback.
    resetAllButton.onClick = [this] { confirmResetAll(); };
}
