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
    record per modulatable parameter. Editors and codecs write the fields (atomic stores) at any
    time; the audio thread reads them once per block. Thread: any (fields); see the slots. */
struct MoogParams
{
    MoogParams() = default;
    MoogParams (const MoogParams&) = delete;
    MoogParams& operator= (const MoogParams&) = delete;

    /** Every stored field and modulation record to its default; the routing offsets to 0.
        Does not touch the wavetables or the noise recording. Thread: message. */
    void resetToDefaults() noexcept;

    std::atomic<bool> enabled { true };
    std::atomic<int> waveform { 0 };
    std::atomic<float> filterCutoff { 0.65f };
    std::atomic<float> filterReso { 0.25f };
    std::atomic<float> fltEnvAmt { 0.5f };
    std::atomic<float> ampAttack { 0.01f };
    std::atomic<float> ampDecay { 0.1f };
    std::atomic<float> ampSustain { 0.8f };
    std::atomic<float> ampRelease { 0.3f };
    std::atomic<float> fltAttack { 0.005f };
    std::atomic<float> fltDecay { 0.4f };
    std::atomic<float> fltSustain { 0.15f };
    std::atomic<float> fltRelease { 0.3f };
    std::atomic<float> layerGain { 0.5f };
    std::atomic<float> gainVca { 0.5f };
    std::atomic<float> pressureThreshold { 0.0f };
    std::atomic<float> pressureCurve { 1.0f };
    std::atomic<float> pressureSmoothMs { 25.0f };
    std::atomic<float> routeCutoff { 0.0f };   ///< routing offsets, written per block by the road
    std::atomic<float> routeVca { 0.0f };
    std::atomic<float> routeTune { 0.0f };
    std::atomic<float> routeReso { 0.0f };
    std::atomic<float> routeEnvAmt { 0.0f };
    std::atomic<float> routeFine { 0.0f };
    std::atomic<float> pan { 0.0f };
    std::atomic<float> glideMs { 0.0f };
    std::atomic<bool> mono { false };
    std::atomic<bool> legato { false };
    std::atomic<bool> velEnabled { true };
    std::atomic<float> tuneSemis { 0.0f };
    std::atomic<float> fineCents { 0.0f };
    std::atomic<float> lastNoteHz { 0.0f };    ///< glide start point (not stored)
    std::atomic<float> effGlideMs { 0.0f };    ///< per-block results of the layer (not stored)
    std::atomic<float> effTuneSemis { 0.0f };
    std::atomic<float> effFineCents { 0.0f };
    std::atomic<int> unisonVoices { 1 };
    std::atomic<float> unisonDetune { 12.0f };
    std::atomic<float> unisonSpread { 0.6f };
    std::atomic<float> analogDrift { 0.3f };
    std::atomic<float> filterDrive { 1.0f };
    std::atomic<int> filterType { 0 };
    std::atomic<float> filterBassComp { 0.0f };
    std::atomic<float> fmDepth { 0.0f };
    std::atomic<int> fmSource { 0 };
    /** Oscillator 1's current table (`wtPath` is its path). Published by the layer's loader;
        the layer acquires it at the top of each block, voices read get(). */
    PublishedSlot<Wavetable> wavetable1;
    std::atomic<float> wtPosition { 0.0f };
    std::atomic<int> wtWarpMode { 0 };
    std::atomic<float> wtWarp { 0.5f };
    std::atomic<float> osc1Level { 1.0f };
    std::atomic<float> osc1Pan { 0.0f };
    std::atomic<bool> wtSpectral { true };
    std::atomic<bool> osc2Enabled { false };
    std::atomic<int> osc2Waveform { 5 };
    PublishedSlot<Wavetable> wavetable2;       ///< oscillator 2's current table (`wt2Path`)
    std::atomic<float> wt2Position { 0.0f };
    std::atomic<int> wt2WarpMode { 0 };
    std::atomic<float> wt2Warp { 0.5f };
    std::atomic<float> osc2Level { 0.5f };
    std::atomic<float> osc2Pan { 0.0f };
    std::atomic<int> osc2Semis { 0 };
    std::atomic<float> osc2Fine { 0.0f };
    std::atomic<bool> subEnabled { false };
    std::atomic<int> subWave { 0 };
    std::atomic<float> subLevel { 0.5f };
    std::atomic<int> subOctave { -1 };
    std::atomic<int> subSemis { 0 };
    std::atomic<bool> noiseEnabled { false };
    std::atomic<float> noiseLevel { 0.3f };
    std::atomic<bool> noiseDirectOut { false };
    std::atomic<bool> noiseMono { false };
    std::atomic<float> noiseTuneSemis { 0.0f };
    std::atomic<float> noiseFineCents { 0.0f };
    std::atomic<bool> noiseKeytrack { false };
    std::atomic<bool> noiseOneShot { false };
    std::atomic<int> noiseColor { 0 };
    std::atomic<bool> noiseFilterEnabled { false };
    std::atomic<int> noiseFilterType { 0 };
    std::atomic<float> noiseFilterCutoffHz { 20000.0f };
    std::atomic<float> noiseFilterReso { 0.3f };
    /** The loaded noise recording, published like the tables; replaced ones are freed on the
        message thread once the audio thread acknowledged a newer one. */
    PublishedSlot<NoiseSample> noiseSample;
    juce::String noiseFile;                    ///< name inside `Noises` (message thread only)
    std::atomic<float> trackBoostDb { 0.0f };
    std::atomic<float> trackBoostQ { 1.0f };
    std::atomic<float> trackBoostSemis { 0.0f };
    std::atomic<float> trackReso { 0.0f };
    std::atomic<float> trackResoDrive { 0.0f };
    std::atomic<float> trackResoSemis { 0.0f };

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
