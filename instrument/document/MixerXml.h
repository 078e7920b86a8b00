#pragma once
#include <juce_core/juce_core.h>

class OndavellProcessor;

/** The `Mixer` block of the whole-instrument document: levels, pans, switches, groups, names and
    zones of the sampler and synth layers, the physical layers' and the DNA strip's levels and
    pans, the master (with the `niveauDb` trim and its `niveauPour` label) and the two groups, with
    the modulation record of every level and pan.
    Thread: the caller of createStateXml / applyStateXml; atomic stores, the trim label under its lock. */
namespace MixerXml
{
/** The lowest and highest master trim read from a document, in dB. */
constexpr float minLevelDb = -48.0f, maxLevelDb = 24.0f;

/** Appends `Mixer` to `root`. */
void write (juce::XmlElement& root, const OndavellProcessor& p);

/** Reads the first `Mixer` child of `root` (any case): the DNA strip and the trim are set also
    when there is none (1.0, 0, neutral records, trim 0 and no label); every other member keeps
    its value then. With an element: absent attributes take their construction values, reals that
    are not finite too; `niveauDb` is held in -48..+24 dB; the older `samplerVolume` /
    `samplerMuted` and `synthVolume` / `synthPan` / `synthMuted` / `synthGroup` names fill layer 0
    when `layerVolume0` / `moogVolume0` are absent. */
void read (const juce::XmlElement& root, OndavellProcessor& p);
} // namespace MixerXml
