#pragma once
#include "engines/sampler/SfzImporter.h"
#include <juce_core/juce_core.h>
#include <memory>

class SamplerEngine;
struct PerVoiceFxParams;

/** The XML form of one sampler layer: seven children (`Sampler`, `SamplerEnv`, `SamplerEdits`,
    `ImportedZones`, `ModMatrix`, `MasterFxChain`, `SamplerVoiceFx`) under an element the caller
    owns, plus the services its reader needs: re-applying the saved zone and loop edits to a
    freshly loaded bank, finding moved sample files below the product's `Samples` folder and
    reading a root note from a file name.

    What could not be loaded is never lost: a bank that is missing or fails to load keeps its
    path in the layer (nothing loaded) and is written back; imported zones whose file is missing
    or undecodable are kept as elements in the layer and written back at the end of
    `ImportedZones` until the layer is emptied.

    Thread: message (or a preview renderer's own thread for its private processor); the readers
    read files. */
namespace SamplerLayerXml
{
/** Finds sample files below a folder by exact name: shallowest first, then the first full path
    in sorted order; depth 4, 20,000 entries, no symbolic links. The index is built at most once,
    on the first look-up, so one finder serves a whole document or bundle load. */
class SampleFinder
{
public:
    /** Searches below `Produits::sousDossier ("Samples")`. */
    SampleFinder();
    explicit SampleFinder (const juce::File& root);
    ~SampleFinder();

    /** Where `file` is now: itself when it names a regular file, else the file of the same name
        below the root, else `file` unchanged. */
    juce::File locate (const juce::File& file);

    /** The regular file named `name` below the root, or an empty File. */
    juce::File locateName (const juce::String& name);

private:
    juce::File root;
    std::unique_ptr<SfzImporter::NameIndex> index;
};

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

/** Applies a `SamplerEdits` element to a layer whose bank and preset are loaded: rebuilds the
    zone list when `presetZones` matches the preset's zone count, edits zones in place by `i`
    when `presetZones` is absent, and skips zone edits (reporting it) when `presetZones` is present
    but differs; loops and played ranges are applied in every case. One publication at the end. */
void applySamplerEditsXml (const juce::XmlElement& edits, SamplerEngine& engine,
                           juce::StringArray* problems = nullptr, SampleFinder* finder = nullptr);

/** Appends the layer's `SamplerVoiceFx` element (per-voice filter and drive) to `parent`. */
void writeVoiceFx (juce::XmlElement& parent, const PerVoiceFxParams& fx);

/** Reads a `SamplerVoiceFx` element: every attribute (absent: its default); the three "All"
    groups only when their Cc74 attribute is present (else only the four plain depths change);
    the two key-track groups always. */
void readVoiceFx (const juce::XmlElement& element, PerVoiceFxParams& fx);

/** Appends the layer's `SamplerEnv` element to `parent`. */
void writeEnv (juce::XmlElement& parent, const SamplerEngine& engine);

/** Reads a `SamplerEnv` element: the six values, absent ones at their defaults. */
void readEnv (const juce::XmlElement& element, SamplerEngine& engine);

/** Where a sample file is now (one-off look-up; see SampleFinder). Thread: message/worker. */
juce::File retrouverSample (const juce::File& file);

/** The MIDI note named in `text` (an upper-case note letter not preceded by a letter, an
    optional '#' or 'b', one octave digit; C4 = 60), the first position that gives one below 128,
    or -1. Thread: any. */
int parseRootNoteFromName (const juce::String& text);
} // namespace SamplerLayerXml
