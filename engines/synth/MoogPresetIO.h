#pragma once
#include "core/modulation/ModEnvData.h"
#include "core/modulation/ModLfoData.h"
#include "core/xml/XmlLecture.h"
#include <juce_core/juce_core.h>

class MoogEngine;

/** The XML form of a synth layer, and the synth-layer engine preset file that holds it with its
    effect chain and the global modulation block (their forms are ChainModulationXml's).

    Readers report what they could not load (a wavetable, a noise recording, a slot's saved state,
    an unknown effect type) as lines added to `problems`, which may be null; they never refuse an
    element. Thread: message (or a preview renderer's own thread for its private processor); the
    loaders read files. */
namespace MoogPresetIO
{
/** Adds to `element` (created and named by the caller) the layer's 77 attributes, its 49
    modulation groups (groups 2 to 15 only when in use) and the `SynthVoiceFx` child. */
void writeParams (juce::XmlElement* element, const MoogEngine& engine);

/** Sets every parameter of the layer from `element`: absent attributes take the reader's
    defaults, `fmSource`, `maxPoly` and `osc2Waveform` are clamped, a real that is not finite
    reads as its default; loads the noise recording and the wavetables; reads every group and,
    when present, the `SynthVoiceFx` child (first child of that tag in any case).
    A non-empty `wtPath` / `wt2Path` that cannot be resolved or loaded leaves the oscillator
    without a table, keeps the text for the next save and is reported; a `noiseFile` that cannot
    be loaded keeps its name while generated noise plays and is reported. */
void readParams (const juce::XmlElement& element, MoogEngine& engine, juce::StringArray* problems = nullptr);

/** Writes an engine preset file: root `MoogEnginePreset` with `name`, the layer's parameters,
    its `MasterFxChain` and the `Modulation` block, in the framework's default text form (XML
    declaration, CR LF line ends), through a temporary file beside `file` moved into place; a
    failed write leaves the old file whole. */
juce::Result saveEnginePreset (const juce::File& file, const juce::String& name, const MoogEngine& engine,
                               const ModEnvData* envelopes, const ModLfoData* lfoRecords);

/** Reads an engine preset file into the layer, its chain and the modulation records. A missing,
    oversized (over 64 MB), unparsable, too deeply nested or cut-off file changes nothing and the
    result says why. The root's tag is not checked. */
juce::Result loadEnginePreset (const juce::File& file, MoogEngine& engine, ModEnvData* envelopes,
                               ModLfoData* lfoRecords, double sampleRate, int blockSize,
                               juce::StringArray* problems = nullptr);
} // namespace MoogPresetIO
