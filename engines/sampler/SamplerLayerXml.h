#pragma once
#include "engines/sampler/SampleFinder.h"
#include <juce_core/juce_core.h>

class SamplerEngine;

/** The XML form of one sampler layer: seven children (`Sampler`, `SamplerEnv`, `SamplerEdits`,
    `ImportedZones`, `ModMatrix`, `MasterFxChain`, `SamplerVoiceFx`) under an element the caller
    owns. Each child but `Sampler` has a codec of its own (SamplerEnvXml, SamplerEditsXml,
    ImportedZonesXml, SamplerModMatrixXml, FxChainXml, SamplerVoiceFxXml); this one writes and
    reads the `Sampler` settings and the bank, and puts the children in their order. Moved sample
    files are found below the product's `Samples` folder (SampleFinder).

    What could not be loaded is never lost: a bank that is missing or fails to load keeps its
    path in the layer (nothing loaded) and is written back; imported zones whose file is missing
    or undecodable are kept as elements in the layer and written back at the end of
    `ImportedZones` until the layer is emptied.

    Thread: message (or a preview renderer's own thread for its private processor); the readers
    read files. */
namespace SamplerLayerXml
{
/** Appends the seven children to `layer` (not null) in their stored order. Thread: message. */
void writeLayerXml (juce::XmlElement* layer, const SamplerEngine& engine);

/** Reads the children of `layer` into `engine` (normally empty). `missingBank` receives the path
    of a SoundFont that was not found (absent, a folder, or not an absolute path);
    `missingSamples` is raised once per imported zone that could not be loaded (file not found or
    not decodable). Neither is cleared. Other problems (a bank that fails to load, a bank whose
    preset changed its zones) are added to `problems`. All three may be null. `finder` (may be
    null: a private one is used) is shared by the loads of one document. The layer's samples are
    baked and its lists published once, when the whole element has been read. */
void readLayerXml (const juce::XmlElement* layer, SamplerEngine& engine, juce::String* missingBank,
                   int* missingSamples, double sampleRate, int blockSize, juce::StringArray* problems = nullptr,
                   SampleFinder* finder = nullptr);

/** Reads the older single-sampler layout, whose layer elements sit directly under `root`, into
    `engine` (normally empty), in the order `ModMatrix`, `SamplerEnv`, `Sampler`, `SamplerEdits`,
    `ImportedZones`, `MasterFxChain`, `SamplerVoiceFx`; an absent element leaves its part as it
    was. `Sampler` gives only `gain`, `outputGain`, `pressureSmooth`, `pressureThreshold`,
    `pressureCurve`, `velEnabled` and the bank (a missing bank is kept, not reported); slots are
    read with FxChainXml::readOlderSlot. Missing samples are counted as by readLayerXml. */
void readOlderLayout (const juce::XmlElement& root, SamplerEngine& engine, int* missingSamples, double sampleRate,
                      int blockSize, juce::StringArray* problems = nullptr, SampleFinder* finder = nullptr);
} // namespace SamplerLayerXml
