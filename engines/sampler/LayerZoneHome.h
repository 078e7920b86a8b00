#pragma once

class SamplerEngine;
struct LoadedSample;
struct SF2Sample;
struct SF2Zone;

/** Which child of a stored layer a zone is written in: `SamplerEdits` for a bank zone (or one
    whose sample was replaced or has no file of its own), `ImportedZones` for a zone playing an
    audio file (either half of a stereo pair included: each keeps its half). Thread: message. */
namespace LayerZoneHome
{
enum class Home { edits, imported };

/** The child `z` of `engine`'s zone list is written in. */
Home of (const SamplerEngine& engine, const SF2Zone& z);

/** True when the zone's sample index names a loaded sample of the layer. */
bool validSample (const SamplerEngine& engine, const SF2Zone& z);

/** True when the sample was read from a regular file that is still there. */
bool fileBacked (const LoadedSample& s);

/** The bank's header of sample `sampleIndex`, or null. */
const SF2Sample* bankHeader (const SamplerEngine& engine, int sampleIndex);
} // namespace LayerZoneHome
