#pragma once
#include <juce_core/juce_core.h>

class OndavellProcessor;

/** The layer bundle (`.ovak`): one numbered layer of the instrument as a ZIP archive holding
    "layer.xml" (root `OndavellLayer`: the sampler layer, the synth layer of the same number as
    `Moog` with its `engineName` and chain, and `LayerMixer`) followed by every sample the sampler
    layer plays as "samples/L<n>_<i>_<name>.wav" (24-bit), each entry deflated at level 6.

    Thread: message. Allocates, does file I/O. */
namespace LayerBundle
{
/** Most entries and unpacked bytes an import accepts (checked from the archive's directory
    before anything is extracted). */
constexpr int maxEntries = 4096;
constexpr juce::int64 maxUnpackedBytes = juce::int64 (1) << 30;

/** The target of an export: `name` in `folder`, with ".ovak" appended unless the name already
    ends with it (so "My.Layer" gives "My.Layer.ovak"). */
juce::File targetFor (const juce::File& folder, const juce::String& name);

/** Writes layer `layer` (0..3) of `processor` as a bundle named `name` in `folder`. The archive is
    written to a temporary file beside the target and moved over it: a failed export leaves an
    older bundle whole. True when the bundle was written completely. */
bool exportLayer (OndavellProcessor& processor, const juce::File& folder, const juce::String& name, int layer);

/** Replaces layer `layer` (0..3) from a bundle: the sampler layer (its samples are kept in
    `Samples/<bundle name>`), and the synth layer and mixer values as far as the bundle carries
    them; drops the layer's per-preset snapshots. False, with nothing changed, for a missing file,
    a damaged archive, an archive over the bounds or with an entry outside the unpack folder or a
    link, or a `layer.xml` that is missing or has another root. Missing sample files are counted
    in the layer's missing-sample count and do not fail the import. */
bool importLayer (OndavellProcessor& processor, const juce::File& bundle, int layer);
} // namespace LayerBundle
