/*
 * Saves and loads presets for whichever layer is being edited, working directly on the processor
 * that the service hands out. Layer operations first turn the stored edited-layer value into an
 * array index, then pass the layer or the processor to the preset and bundle helpers. Loads tell
 * the pages to read the processor again only after the new data is in place. A failed synth save
 * is told through the asks, while library operations report on the status line.
 */
#include "instrument/LayerPresetFiles.h"
#include "instrument/InstrumentService.h"
#include "instrument/PluginProcessor.h"
#include "core/files/LegalFileName.h"
#include "core/settings/PluginSettings.h"
#include "engines/common/ChainModulationXml.h"
#include "engines/synth/MoogEngine.h"
#include "engines/synth/MoogPresetIO.h"
#include "instrument/operations/LayerBundle.h"

namespace
{
// Clamps the stored value, so -1 gives 0 and 6 gives 3, and the result can index a four-layer
// array without a further check.
size_t layerIndex (const std::atomic<int>& edited) { return (size_t) juce::jlimit (0, 3, edited.load()); }
} // namespace

void LayerPresetFiles::pagesReread (bool updateSynthPresetName)
{
    // The hook may be empty, and calling an empty std::function throws.
    if (service.stateReloaded)
        service.stateReloaded (updateSynthPresetName);
}

juce::File LayerPresetFiles::saveSynthPreset (const juce::String& name)
{
    auto& processor = service.getProcessor();
    const auto s = layerIndex (processor.editSynthLayer);
    const auto folder = PluginSettings::getSynthPresetsFolder();
    const auto fileName = legalFileName (name);

    const auto file = folder.getChildFile (fileName + ".xml");
    auto result = juce::Result::ok();
    // With an empty legal name the path would end in just ".xml". Each later step runs only while
    // the result is still ok, so the first error is the one shown and no later step is tried.
    if (fileName.isEmpty())
        result = juce::Result::fail ("\"" + name + "\" is not a usable file name");
    if (result.wasOk())
        result = folder.createDirectory();
    if (result.wasOk())
        result = MoogPresetIO::saveEnginePreset (file, name, processor.synthLayers[s], processor.modEnvs.data(),
                                                 processor.modLfos.data());
    if (result.failed())
    {
        if (auto* asks = service.getAsks())
            asks->message ("Synth preset", "The synth preset \"" + name + "\" could not be saved.\n\n"
                                               + result.getErrorMessage());
        return {};
    }
    processor.engineName[s] = name;
    return file;
}

juce::Result LayerPresetFiles::loadSynthPreset (const juce::File& file)
{
    auto& processor = service.getProcessor();
    const auto s = layerIndex (processor.editSynthLayer);
    auto& layer = processor.synthLayers[s];
    // The audio thread empties the held notes and stops every voice at the top of the layer's
    // next block, so no voice plays across the change; stopping them here would take the lock
    // that the synthesiser holds while it renders.
    layer.demanderSilence();
    // JUCE reports a rate of 0 until one has been set, so a preset loaded before that is read at
    // 44100 instead.
    const double rate = processor.getSampleRate() > 0.0 ? processor.getSampleRate() : 44100.0;
    const auto result = MoogPresetIO::loadEnginePreset (file, layer, processor.modEnvs.data(), processor.modLfos.data(),
                                                        rate, processor.getBlockSize());
    processor.engineName[s] = file.getFileNameWithoutExtension();
    pagesReread (false);
    return result;
}

void LayerPresetFiles::synthPresetRenamed (const juce::String& name)
{
    auto& processor = service.getProcessor();
    processor.engineName[layerIndex (processor.editSynthLayer)] = name;
}

bool LayerPresetFiles::saveLibraryLayer (const juce::File& folder, const juce::String& name)
{
    auto& processor = service.getProcessor();
    const auto fileName = legalFileName (name);
    juce::String why;
    bool ok = fileName.isNotEmpty();
    // The export is reached only with a usable name and an existing folder; the reason collected
    // here ends up in the status line on failure.
    if (! ok)
        why = "no name to save it under";
    else if (const auto made = folder.createDirectory(); made.failed())
        ok = false, why = "the folder " + folder.getFullPathName() + " cannot be made (" + made.getErrorMessage() + ")";
    else
        ok = LayerBundle::exportLayer (processor, folder, fileName, (int) layerIndex (processor.editLayer), &why);
    service.setStatus (ok ? "Layer saved: " + name : "Layer save failed: " + name + " (" + why + ")");
    return ok;
}

bool LayerPresetFiles::loadLibraryLayer (const juce::File& bundle)
{
    auto& processor = service.getProcessor();
    const int n = (int) layerIndex (processor.editLayer);
    const auto shownName = bundle.getFileNameWithoutExtension();
    if (! LayerBundle::importLayer (processor, bundle, n))
    {
        service.setStatus ("Layer load failed: " + shownName);
        return false;
    }
    ++processor.stateChangeCounter;
    // Compares the raw stored value with the clamped index: a stored 2 matches and sampler layer 2
    // is selected again, while a stored 5 differs from its clamped 3 and skips this.
    if (processor.editLayer.load() == n)
        service.editLayer (false, n);
    pagesReread (true);
    service.setStatus ("Layer loaded: " + shownName);
    return true;
}

void LayerPresetFiles::addPhysicalPresetExtra (juce::XmlElement& root)
{
    auto& processor = service.getProcessor();
    ChainModulationXml::writeModulation (&root, processor.modEnvs.data(), processor.modLfos.data());
}

void LayerPresetFiles::readPhysicalPresetExtra (const juce::XmlElement& root)
{
    auto& processor = service.getProcessor();
    // The envelopes and LFOs belong to the processor, not to one layer, so no layer index is
    // involved.
    ChainModulationXml::readModulation (root, processor.modEnvs.data(), processor.modLfos.data());
    pagesReread (false);
}
