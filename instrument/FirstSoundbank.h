#pragma once

class SamplerEngine;

/** The first start's SoundFont: the first bank of the product's Soundbank folder (by name, the
    extension `.sf2` in any of its usual cases), loaded into an empty sampler layer. The processor
    runs it once, at its first prepareToPlay, unless a restored state or a start-up preset took
    the check's place. Thread: message (audio stopped). Reads files and allocates. */
struct FirstSoundbank
{
    /** Loads the folder's first bank into `layer` (the caller checks that it has no preset yet);
        a bank that cannot be read leaves the layer empty, as an empty folder does. */
    static void loadInto (SamplerEngine& layer);
};
