#pragma once

class OndavellProcessor;

/** The init patch: the editor's reset commands put one layer pair, or the whole instrument, back
    to the sound a user starts from. The init values are fixed constants of these operations, not
    the constructors' values nor the document readers' defaults.

    The audio thread keeps rendering and nothing fades: voices are stopped through each engine's
    own request, tables and recordings are let go through their published slots, and every value
    the audio thread reads is stored on its own (one block may hear a mix of old and new values).
    The tuning, macros, DNA instrument, songs, key and velocity zones and the strips' modulation
    records are kept by every reset.

    Thread: message (or the thread that drives a private processor). Allocates only where an
    emptied layer publishes its empty play set. */
namespace Resets
{
/** Synth layer `layer` (0..3, not checked) to the init synth sound: voices stopped, the init table
    stored, noise recording and both wavetables dropped, every modulation record cleared, names
    emptied, its effect chain emptied (no runtime reset), its strip back to full level; whether the
    layer is switched on is left as it was. */
void resetMoogLayer (OndavellProcessor& processor, int layer);

/** Layer pair `layer` (0..3; any other index changes nothing): the sampler layer emptied (bank,
    bank path, zones, kept missing zones) with its start settings and its strip on at full level,
    its per-preset effect memory and load problems dropped, then the synth layer of the same index
    through resetMoogLayer and switched off. Does not raise the state-change counter: the caller
    does, after refreshing what it shows. */
void resetLayer (OndavellProcessor& processor, int layer);

/** The whole instrument: the four layer pairs (only synth layer 1 left on), the physical engines
    and layer models (0, 1, 2, 3), the DNA play values and switch, the FM engine, the global
    envelopes, LFOs and arpeggiator, the routes (each keeps its `enabled` switch), the master chain
    (emptied, cleared, rebuilt), the master, group, physical and DNA strips, the global
    performance block; carried unknown elements dropped. Switching DNA off writes `dnaOn` to the
    settings file only for the application's own processor and only when the switch was on.
    Raises the state-change counter by one, last. */
void resetAllLayers (OndavellProcessor& processor);
} // namespace Resets
