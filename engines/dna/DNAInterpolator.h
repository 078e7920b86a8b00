#pragma once
#include "engines/dna/DNAInstrument.h"

/** The record of a played note from the nearest anchor zones of a layer, and the blend of two
    records. Thread: any (the audio thread at note start); no allocation. */
class DNAInterpolator
{
public:
    /** Fills `out` for `note` from the usable zones of `layer` (any layer when null), re-pitched to
        the note; false (out untouched) when no usable zone exists. */
    static bool interpolerNote (const DNAInstrument& instrument, const juce::String* layer, int note, DNAParams& out);

    /** Blends a (x = 0) towards b (x = 1) field by field. */
    static void melanger (const DNAParams& a, const DNAParams& b, float x, DNAParams& out);

    /** The usable zones of a layer (null: any) nearest below-or-at and above-or-at the note
        (first in zone order on equal notes); -1 where there is none. */
    static void voisins (const DNAInstrument& instrument, const juce::String* layer, int note, int& lo, int& hi);

    /** Centre of a velocity layer for the layer choice: 127 for the top layer, else (min + max) / 2. */
    static float centre (const DNAInstrument& instrument, size_t layerIndex);
    /** The layers around velocity V (0..127) among those with a usable zone; -1 where none. */
    static void couchesAutour (const DNAInstrument& instrument, float V, int& below, int& above);
};

/** The notes a grid cell plays and the cell a played note falls in (the DNA editor's questions).
    Thread: message (on the editor's copy of the instrument). */
struct DNARegion
{
    int playLow = 0, playHigh = 127, spanLow = 0, spanHigh = 127;

    static bool deCase (const DNAInstrument& instrument, int zoneIndex, DNARegion& region);

    struct Cellule { int anchor = -1, other = -1; float weight = 1.0f; };
    static Cellule noteJouee (const DNAInstrument& instrument, int note, float velocity);
};
