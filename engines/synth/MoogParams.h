#pragma once
#include "core/realtime/Handover.h"
#include "core/modulation/ModAmounts.h"
#include "core/params/ParamDesc.h"
#include "engines/synth/NoiseSample.h"
#include "engines/synth/Wavetable.h"
#include <atomic>

/** Rows of the synth layer's parameter table (MoogParams::desc), named after their stored ids. */
namespace SynthIdx
{
enum : int
{
    filterCutoff = 0, filterReso, fltEnvAmt,
    ampAttack, ampDecay, ampSustain, ampRelease, fltAttack, fltDecay, fltSustain, fltRelease,
    layerGain, gainVca, pan, glideMs, tuneSemis, fineCents, fmDepth,
    unisonVoices, unisonDetune, unisonSpread,
    wtPosition, wtWarp, osc1Level, osc1Pan,
    wt2Position, osc2Level, osc2Semis, osc2Fine, wt2Warp, osc2Pan,
    subLevel, subSemis,
    noiseLevel, noiseTuneSemis, noiseFineCents, noiseFilterCutoffHz, noiseFilterReso,
    pressureThreshold, pressureCurve, pressureSmoothMs,
    analogDrift, filterDrive, filterBassComp,
    trackBoostDb, trackBoostQ, trackBoostSemis, trackReso, trackResoDrive, trackResoSemis,
    count
};
} // namespace SynthIdx

/** The parameter record of one synth layer: its stored fields, the per-block values the layer
    computes for its voices, the published wavetables and noise recording, and one modulation
    record per modulatable parameter. Every value is written once, in a row of the table (its
    stored name, default, init value, range); the constructor takes them from there. Editors and
    codecs write the fields (atomic stores) at any time; the audio thread reads them once per
    block. Thread: any (fields); see the slots. */
struct MoogParams
{
    /** Every field from its row (resetToDefaults). Thread: any. */
    MoogParams() noexcept;
    MoogParams (const MoogParams&) = delete;
    MoogParams& operator= (const MoogParams&) = delete;

    /** Every stored field and modulation record to its default; the routing offsets to 0.
        Does not touch the wavetables or the noise recording. Thread: message. */
    void resetToDefaults() noexcept;
    /** Every stored field to the init sound's value and every modulation record to its default;
        the per-block values stay. Does not touch the wavetables, the noise recording or the voice
        count (the layer's synth holds it: stored (maxPolyphonyAttribute())). Thread: message. */
    void resetToInit() noexcept;

    std::atomic<bool> enabled;
    std::atomic<int> waveform;
    std::atomic<float> filterCutoff;
    std::atomic<float> filterReso;
    std::atomic<float> fltEnvAmt;
    std::atomic<float> ampAttack;
    std::atomic<float> ampDecay;
    std::atomic<float> ampSustain;
    std::atomic<float> ampRelease;
    std::atomic<float> fltAttack;
    std::atomic<float> fltDecay;
    std::atomic<float> fltSustain;
    std::atomic<float> fltRelease;
    std::atomic<float> layerGain;
    std::atomic<float> gainVca;
    std::atomic<float> pressureThreshold;
    std::atomic<float> pressureCurve;
    std::atomic<float> pressureSmoothMs;
    std::atomic<float> routeCutoff;   ///< routing offsets, written per block by the road
    std::atomic<float> routeVca;
    std::atomic<float> routeTune;
    std::atomic<float> routeReso;
    std::atomic<float> routeEnvAmt;
    std::atomic<float> routeFine;
    std::atomic<float> pan;
    std::atomic<float> glideMs;
    std::atomic<bool> mono;
    std::atomic<bool> legato;
    std::atomic<bool> velEnabled;
    std::atomic<float> tuneSemis;
    std::atomic<float> fineCents;
    std::atomic<float> lastNoteHz;    ///< glide start point (not stored)
    std::atomic<float> effGlideMs;    ///< per-block results of the layer (not stored)
    std::atomic<float> effTuneSemis;
    std::atomic<float> effFineCents;
    std::atomic<int> unisonVoices;
    std::atomic<float> unisonDetune;
    std::atomic<float> unisonSpread;
    std::atomic<float> analogDrift;
    std::atomic<float> filterDrive;
    std::atomic<int> filterType;
    std::atomic<float> filterBassComp;
    std::atomic<float> fmDepth;
    std::atomic<int> fmSource;
    /** Oscillator 1's current table (`wtPath` is its path). Published by the layer's loader;
        the layer acquires it at the top of each block, voices read get(). */
    PublishedSlot<Wavetable> wavetable1;
    std::atomic<float> wtPosition;
    std::atomic<int> wtWarpMode;
    std::atomic<float> wtWarp;
    std::atomic<float> osc1Level;
    std::atomic<float> osc1Pan;
    std::atomic<bool> wtSpectral;
    std::atomic<bool> osc2Enabled;
    std::atomic<int> osc2Waveform;
    PublishedSlot<Wavetable> wavetable2;       ///< oscillator 2's current table (`wt2Path`)
    std::atomic<float> wt2Position;
    std::atomic<int> wt2WarpMode;
    std::atomic<float> wt2Warp;
    std::atomic<float> osc2Level;
    std::atomic<float> osc2Pan;
    std::atomic<int> osc2Semis;
    std::atomic<float> osc2Fine;
    std::atomic<bool> subEnabled;
    std::atomic<int> subWave;
    std::atomic<float> subLevel;
    std::atomic<int> subOctave;
    std::atomic<int> subSemis;
    std::atomic<bool> noiseEnabled;
    std::atomic<float> noiseLevel;
    std::atomic<bool> noiseDirectOut;
    std::atomic<bool> noiseMono;
    std::atomic<float> noiseTuneSemis;
    std::atomic<float> noiseFineCents;
    std::atomic<bool> noiseKeytrack;
    std::atomic<bool> noiseOneShot;
    std::atomic<int> noiseColor;
    std::atomic<bool> noiseFilterEnabled;
    std::atomic<int> noiseFilterType;
    std::atomic<float> noiseFilterCutoffHz;
    std::atomic<float> noiseFilterReso;
    /** The loaded noise recording, published like the tables; replaced ones are freed on the
        message thread once the audio thread acknowledged a newer one. */
    PublishedSlot<NoiseSample> noiseSample;
    juce::String noiseFile;                    ///< name inside `Noises` (message thread only)
    std::atomic<float> trackBoostDb;
    std::atomic<float> trackBoostQ;
    std::atomic<float> trackBoostSemis;
    std::atomic<float> trackReso;
    std::atomic<float> trackResoDrive;
    std::atomic<float> trackResoSemis;

    // Modulation records, in their stored order.
    ModAmounts cutoffMod, resoMod, envAmtMod, gainMod, fmMod,
               ampAtkMod, ampDecMod, ampSusMod, ampRelMod,
               fltAtkMod, fltDecMod, fltSusMod, fltRelMod,
               volumeMod, panMod, glideMod, tuneMod, fineMod,
               wtPosMod, wtWarpMod, wt2PosMod, osc1LevelMod, osc2LevelMod, osc1PanMod, osc2PanMod,
               osc2SemisMod, wt2WarpMod, osc2FineMod, subLevelMod, subTuneMod,
               noiseLevelMod, noiseTuneMod, noiseFineMod, noiseFilterCutoffMod, noiseFilterResoMod,
               uniDetuneMod, uniSpreadMod, pressThreshMod, pressCurveMod, pressSmoothMod, driftMod,
               ladderDriveMod, bassCompMod,
               suiviBoostDbMod, suiviLargeurMod, suiviBoostStMod, suiviResoMod, suiviResoDriveMod, suiviResoStMod;

    static constexpr int numModRecords = 49;

    /** The layer's knob parameters: every modulatable value (one row per modulation record) and
        the unison voice count, in SynthIdx order. A row's id is the field's stored attribute name
        and its default the field's default. The `trackBoostQ` row is the width knob's scale:
        0..1 where the field holds Q = 10^(1 - 2 x width), so 0 is Q 10, 0.5 Q 1 and 1 Q 0.1.
        Thread: any. */
    static constexpr int numValues = SynthIdx::count;
    /** Row i, clamped to 0..numValues - 1. Thread: any. */
    static const ParamDesc& desc (int i) noexcept;
    /** Row i bound to this record's field (whole-number fields rounded on write, the width row
        through its mapping) and to its modulation record (none for the voice count).
        Thread: message (allocates); the reads and writes it returns: any. */
    ParamRef ref (int i);

    /** One attribute of the layer's element, in stored order: a knob row's field, a setting, one of
        the three texts (the wavetable paths and the noise recording's name) or the voice count the
        layer's synth holds. `desc` names it and gives its default (a file without it reads
        `absent`, the init sound stores `init`); the three values are the field's own (the width row
        is stored as the bell's Q). A whole number read from a file is held to the row's range when
        `clamped`. Thread: any (constant data). */
    struct Stored
    {
        enum Kind { real, whole, flag, text, polyphony };
        Kind kind = real;
        const ParamDesc* desc = nullptr;
        std::atomic<float> MoogParams::* realField = nullptr;
        std::atomic<int> MoogParams::* wholeField = nullptr;
        std::atomic<bool> MoogParams::* flagField = nullptr;
        double defaultValue = 0.0, absent = 0.0, init = 0.0;
        bool clamped = false;
    };
    /** The attributes in stored order. Thread: any. */
    static int numStored() noexcept;
    /** Attribute i, clamped to 0..numStored() - 1. Thread: any. */
    static const Stored& stored (int i) noexcept;
    /** The position of the voice count among the stored attributes. */
    static int maxPolyphonyAttribute() noexcept;
    /** The stored name of a whole-number setting or a switch, from its attribute's row
        (&MoogParams::waveform: "waveform"); empty for a field that is not stored. Thread: any. */
    static const char* storedName (std::atomic<int> MoogParams::* field) noexcept;
    static const char* storedName (std::atomic<bool> MoogParams::* field) noexcept;

    /** Row i's modulation record (null for the voice count). Thread: any. */
    ModAmounts* amountsOf (int i) noexcept;

    /** Record i (0..48) in stored order, and the prefix under which the codec stores it. Thread: any. */
    ModAmounts& modRecord (int index) noexcept;
    static const char* modRecordName (int index) noexcept;

    /** Path of oscillator 1's / 2's most recently loaded table; when the oscillator has no table,
        the stored path of a table that a preset named but that could not be found or loaded (so
        the next save keeps it); empty otherwise. Thread: message. */
    juce::String wtPath() const;
    juce::String wt2Path() const;

    /** The stored path of a table that could not be found or loaded, per oscillator (0, 1);
        cleared whenever a table is published to that oscillator. Message thread only. */
    juce::String unresolvedWtPath[2];
};
