#pragma once
#include "engines/fm/FmBanque.h"
#include <vector>

class FmParams;

/** The engine's own 32 factory voices ("Factory" bank): written as parameter values and packed
    once per process into the same 128-byte voices as a bank read from a file. */
struct FmUsine
{
    /** One operator of a factory voice (values of the operator parameters of the same meaning). */
    struct Op
    {
        float coarse = 1, fine = 0, level = 99, vel = 0;
        float r[4] { 99, 99, 99, 99 };
        float l[4] { 99, 99, 99, 0 };
        float detune = 0, rs = 0, ams = 0, bp = 39, ld = 0, rd = 0;
        int lc = 0, rc = 0;
    };

    /** One factory voice. */
    struct V
    {
        const char* nom = nullptr; ///< at most 10 characters
        int algo = 1;
        float feedback = 0;
        Op ops[6];                 ///< operator 1 first
        int lfoWave = 4;
        float lfoSpeed = 35, lfoDelay = 0, lfoPmd = 0, lfoAmd = 0, lfoPms = 3;
        float pegR[4] { 99, 99, 99, 99 };
        float pegL[4] { 50, 50, 50, 50 };
        int transpose = 0;
    };

    /** The 32 definitions in bank order (a new vector per call). Thread: any (allocates). */
    static std::vector<V> voix();

    /** The factory bank, built once on first use and shared read-only. Thread: any (the first
        call allocates and builds; later calls only return the reference). */
    static const FmBanque& banque();

    /** Packs parameter values into a 128-byte voice named `nom` (values rounded, halves to even,
        limited to 0..127). Thread: any. */
    static FmBanque::Voix emballer (const FmParams& p, const juce::String& nom);
};
