#pragma once
#include "effects/FxSlotType.h"
#include "effects/slotparams/FxBeatSlotParams.h"
#include "effects/slotparams/FxCloudSeedParams.h"
#include "effects/slotparams/FxDelayParams.h"
#include "effects/slotparams/FxDriveParams.h"
#include "effects/slotparams/FxDynamicsParams.h"
#include "effects/slotparams/FxEqParams.h"
#include "effects/slotparams/FxFilterParams.h"
#include "effects/slotparams/FxImpulseParams.h"
#include "effects/slotparams/FxModulationParams.h"
#include "effects/slotparams/FxMultibandParams.h"
#include "effects/slotparams/FxPitchParams.h"
#include "effects/slotparams/FxRetroColorParams.h"
#include "effects/slotparams/FxReverbParams.h"
#include "effects/slotparams/FxSlotModRecords.h"
#include "effects/slotparams/FxSlotPart.h"
#include "effects/slotparams/FxUtilityParams.h"
#include "effects/slotparams/FxWidthParams.h"
#include "effects/slotparams/FxZavAvParams.h"
#include <juce_core/juce_core.h>
#include <atomic>

/** The user state of one effect slot: its type, on/off, wet/dry mix, the parameters of every type
    side by side (changing `type` changes no other field), the beat-slot values and the modulation
    records of the mix and knobs. Field names are the attribute names of the slot's XML form.

    The fields are declared by family in the small records under effects/slotparams/, which this
    record joins; an effect type reads the families it needs (through `slotPart`) without this
    header. The defaults, ranges and stored names of every field are here, in the visitors.

    Every scalar field is atomic: the editor writes, the audio thread loads each once per block.
    `bsState` and `irFile` are used on the message thread only.
    Thread: construction, copyFrom and resetToDefaults on the message thread; reads from any thread. */
struct FxSlotParams : FxReverbParams, FxDelayParams, FxModulationParams, FxPitchParams, FxImpulseParams,
                      FxDynamicsParams, FxWidthParams, FxFilterParams, FxCloudSeedParams, FxDriveParams,
                      FxMultibandParams, FxEqParams, FxRetroColorParams, FxUtilityParams, FxBeatSlotParams,
                      FxSlotModRecords, FxZavAvParams
{
    std::atomic<int> type;
    std::atomic<bool> enabled;
    std::atomic<float> mix;

    /** Defaults: type 0, off, mix 0.5 and each field's own default. Thread: message. */
    FxSlotParams();

    /** Every field and record back to its default; `bsEffect` is left alone. Thread: message. */
    void resetToDefaults();

    /** Copies every field and record of `other` (not `bsEffect`). Thread: message. */
    void copyFrom (const FxSlotParams& other);

    /** Visits every scalar field, in the order of the slot's XML form, as (name, field, default, lowest, highest);
        `bs` values appear as "bs0".."bs15". The range is the widest one the editor offers for
        the field. Used by the state codecs and the contract tests. Thread: any. */
    template <typename Self, typename Visitor>
    static void visitScalars (Self& s, Visitor&& v);

    /** Visits every modulation record as (attribute prefix, record). Thread: any. */
    template <typename Self, typename Visitor>
    static void visitModRecords (Self& s, Visitor&& v);

    JUCE_DECLARE_NON_COPYABLE (FxSlotParams)
};

template <typename Self, typename V>
void FxSlotParams::visitScalars (Self& s, V&& v)
{
    v ("type", s.type, 0, 0, 43);
    v ("enabled", s.enabled, false, false, true);
    v ("mix", s.mix, 0.5f, 0.0f, 1.0f);
    v ("revRoom", s.revRoom, 0.5f, 0.0f, 1.0f);
    v ("revDamp", s.revDamp, 0.5f, 0.0f, 1.0f);
    v ("revWidth", s.revWidth, 1.0f, 0.0f, 1.0f);
    v ("delayMs", s.delayMs, 250.0f, 10.0f, 2000.0f);
    v ("delayFb", s.delayFb, 0.4f, 0.0f, 0.95f);
    v ("delaySync", s.delaySync, false, false, true);
    v ("delaySyncDiv", s.delaySyncDiv, 4, 0, 8);
    v ("modRate", s.modRate, 0.5f, 0.0f, 10.0f);
    v ("modDepth", s.modDepth, 0.5f, 0.0f, 1.0f);
    v ("modFb", s.modFb, 0.0f, -1.0f, 1.0f);
    v ("pitchSemis", s.pitchSemis, 7.0f, -24.0f, 24.0f);
    v ("harmSemis", s.harmSemis, 12.0f, -24.0f, 24.0f);
    v ("irPreDelay", s.irPreDelay, 0.0f, 0.0f, 100.0f);
    v ("compThresh", s.compThresh, -20.0f, -60.0f, 0.0f);
    v ("compRatio", s.compRatio, 4.0f, 1.0f, 20.0f);
    v ("compAttack", s.compAttack, 10.0f, 0.1f, 200.0f);
    v ("compRelease", s.compRelease, 100.0f, 10.0f, 2000.0f);
    v ("compMakeup", s.compMakeup, 0.0f, 0.0f, 24.0f);
    v ("limThresh", s.limThresh, -3.0f, -20.0f, 0.0f);
    v ("limRelease", s.limRelease, 100.0f, 10.0f, 1000.0f);
    v ("widthAmount", s.widthAmount, 1.0f, 0.0f, 2.0f);
    v ("filtCutoff", s.filtCutoff, 1000.0f, 0.0f, 20000.0f);
    v ("filtReso", s.filtReso, 0.5f, 0.0f, 1.0f);
    v ("filtMode", s.filtMode, 0, 0, 11);
    v ("csSize", s.csSize, 0.5f, 0.0f, 1.0f);
    v ("csDecay", s.csDecay, 0.4f, 0.0f, 1.0f);
    v ("csMod", s.csMod, 0.3f, 0.0f, 1.0f);
    v ("csDiffuse", s.csDiffuse, 0.6f, 0.0f, 1.0f);
    v ("csMode", s.csMode, 0, 0, 9);
    v ("distDrive", s.distDrive, 12.0f, 0.0f, 40.0f);
    v ("distTone", s.distTone, 0.6f, 0.0f, 1.0f);
    v ("mbDepth", s.mbDepth, 0.5f, 0.0f, 1.0f);
    v ("mbTime", s.mbTime, 0.5f, 0.0f, 1.0f);
    v ("mbInGain", s.mbInGain, 0.0f, -12.0f, 12.0f);
    v ("mbOutGain", s.mbOutGain, 0.0f, -20.0f, 20.0f);
    v ("junoMode", s.junoMode, 0, 0, 2);
    v ("eqLowGain", s.eqLowGain, 0.0f, -18.0f, 18.0f);
    v ("eqMidGain", s.eqMidGain, 0.0f, -15.0f, 15.0f);
    v ("eqMidFreq", s.eqMidFreq, 1000.0f, 50.0f, 10000.0f);
    v ("eqHighGain", s.eqHighGain, 0.0f, -18.0f, 18.0f);
    v ("rcLowHz", s.rcLowHz, 20.0f, 20.0f, 20000.0f);
    v ("rcHighHz", s.rcHighHz, 20000.0f, 20.0f, 20000.0f);
    v ("rcLowMode", s.rcLowMode, 0, 0, 1);
    v ("rcHighMode", s.rcHighMode, 0, 0, 1);
    v ("rcTone", s.rcTone, 0.0f, -1.0f, 1.0f);
    v ("rcToneMode", s.rcToneMode, 0, 0, 3);
    v ("rcWidth", s.rcWidth, 1.0f, 0.0f, 2.0f);
    v ("rcOutDb", s.rcOutDb, 0.0f, -24.0f, 24.0f);
    v ("rcFollowMs", s.rcFollowMs, 0.0f, 0.0f, 5000.0f);
    v ("utGainDb", s.utGainDb, 0.0f, -36.0f, 36.0f);
    v ("utBalance", s.utBalance, 0.0f, -1.0f, 1.0f);
    v ("utWidth", s.utWidth, 1.0f, 0.0f, 2.0f);
    v ("utBassHz", s.utBassHz, 0.0f, 0.0f, 500.0f);
    v ("utChannel", s.utChannel, 0, 0, 3);
    v ("utPhaseL", s.utPhaseL, false, false, true);
    v ("utPhaseR", s.utPhaseR, false, false, true);
    v ("utMono", s.utMono, false, false, true);
    v ("utMute", s.utMute, false, false, true);
    static const char* const bsNames[16] = { "bs0", "bs1", "bs2", "bs3", "bs4", "bs5", "bs6", "bs7",
                                             "bs8", "bs9", "bs10", "bs11", "bs12", "bs13", "bs14", "bs15" };
    for (size_t i = 0; i < 16; ++i)
        v (bsNames[i], s.bs[i], 0.0f, 0.0f, 1.0f);
    v ("bsStateGeneration", s.bsStateGeneration, 0, 0, 0x7fffffff);
}

template <typename Self, typename V>
void FxSlotParams::visitModRecords (Self& s, V&& v)
{
    v ("knobMod0", s.knobMod0);
    v ("knobMod1", s.knobMod1);
    v ("knobMod2", s.knobMod2);
    v ("knobMod3", s.knobMod3);
    static const char* const names[16] = { "bsMod0", "bsMod1", "bsMod2", "bsMod3", "bsMod4", "bsMod5",
                                            "bsMod6", "bsMod7", "bsMod8", "bsMod9", "bsMod10", "bsMod11",
                                            "bsMod12", "bsMod13", "bsMod14", "bsMod15" };
    for (size_t i = 0; i < 16; ++i)
        v (names[i], s.bsMod[i]);
    v ("extraMod", s.extraMod);
    v ("rcFollowMod", s.rcFollowMod);
    v ("mixMod", s.mixMod);
    v ("rcToneMod", s.rcToneMod);
    v ("rcWidthMod", s.rcWidthMod);
    v ("rcGainMod", s.rcGainMod);
}
