/*
 * Maps a slot's type number to the way its effect is made, set up and measured for latency. A
 * constant table holds one row per type, and every query goes through get(), which turns an
 * unknown number into the empty row 0. A row offers at most one of two routes: a factory that
 * makes the effect from the slot's shared state, or a build function that needs the slot's
 * settings, the sample rate and the block size. Asking for the route a row lacks gives null, so
 * callers must check the result. The only state that changes here is the counter of factory calls.
 */
#include "effects/FxEffectRegistry.h"
#include "effects/FxSlotDsp.h"
#include "effects/beatslots/BeatSlotsFx.h"
#include "effects/types/FxAutoPan.h"
#include "effects/types/FxBeatSlot.h"
#include "effects/types/FxBassWidth.h"
#include "effects/types/FxBbdChorus.h"
#include "effects/types/FxChorus.h"
#include "effects/types/FxCloudSeed.h"
#include "effects/types/FxConvReverb.h"
#include "effects/types/FxCompressor.h"
#include "effects/types/FxDelay.h"
#include "effects/types/FxDistortion.h"
#include "effects/types/FxEq3.h"
#include "effects/types/FxFilter.h"
#include "effects/types/FxFlanger.h"
#include "effects/types/FxGuitarAmp.h"
#include "effects/types/FxHarmonizer.h"
#include "effects/types/FxLimiter.h"
#include "effects/types/FxMultiband.h"
#include "effects/types/FxNotch.h"
#include "effects/types/FxPhaser.h"
#include "effects/types/FxPitchShift.h"
#include "effects/types/FxQuickDelay.h"
#include "effects/types/FxQuickDist.h"
#include "effects/types/FxRetroColor.h"
#include "effects/types/FxReverb.h"
#include "effects/types/FxSkFilter.h"
#include "effects/types/FxStereoWidth.h"
#include "effects/types/FxUtility.h"
#include "effects/types/FxWah.h"
#include "effects/types/FxZavAv.h"
#include "effects/FxSlotParams.h"

namespace
{
// Relaxed order is enough because the number stands alone: no other data is published through it.
std::atomic<int> made { 0 };

// Has the same signature as own and wah, so effects with different constructors fit one plain
// function pointer in the table.
template <typename T>
std::unique_ptr<FxEffect> withShared (FxSharedState& s) { return std::make_unique<T> (s); }

template <typename T>
std::unique_ptr<FxEffect> own (FxSharedState&) { return std::make_unique<T>(); }

// The flag is a template argument because a plain function pointer cannot carry a value:
// wah<false> and wah<true> are two separate functions.
template <bool autoWah>
std::unique_ptr<FxEffect> wah (FxSharedState&) { return std::make_unique<FxWah> (autoWah); }

constexpr FxEffectDescriptor inSlot (std::unique_ptr<FxEffect> (*make) (FxSharedState&)) noexcept
{
    return { FxEffectHome::slot, make, nullptr, nullptr, false };
}

/** A slot-resident effect on the slot's shared memory. */
template <typename T>
constexpr FxEffectDescriptor onSharedMemory() noexcept
{
    // The final true marks a row whose effect is constructed with the slot's FxSharedState; rows
    // made by inSlot hold false there, as their factories ignore that argument.
    return { FxEffectHome::slot, withShared<T>, nullptr, nullptr, true };
}
std::unique_ptr<FxEffect> buildConvReverb (const FxSlotParams& p, double sampleRate, int)
{
    // follow() runs before the object is handed out, so the effect has already seen the slot's
    // settings when the caller receives it.
    auto e = std::make_unique<FxConvReverb> (sampleRate);
    e->follow (p);
    return e;
}

std::unique_ptr<FxEffect> buildCloudSeed (const FxSlotParams& p, double sampleRate, int maxBlock)
{
    // Read once, so the reverb and the object that wraps it are given the same mode even if the
    // setting changes during the build.
    const int mode = p.csMode.load();
    auto reverb = FxCloudSeed::buildReverb (sampleRate, mode);
    // The null travels out through FxEffectRegistry::build, so a type with a build function can
    // still yield no object.
    if (reverb == nullptr)
        return nullptr;
    return std::make_unique<FxCloudSeed> (std::move (reverb), mode, maxBlock);
}

/** A row with the starting values its type brings. */
constexpr FxEffectDescriptor startingAt (FxEffectDescriptor d, void (*values) (FxSlotParams&)) noexcept
{
    // Works on a copy of the row and changes this one member, so it can wrap any other row helper
    // and keep its home, factories and latency function.
    d.startingValues = values;
    return d;
}

void zavAvStart (FxSlotParams& p)
{
    p.proEq.remettre();
    p.mix = 1.0f;
}

void phaserStart (FxSlotParams& p)
{
    // These fields are shared between types: eqMidFreq also serves Wah Wah, Auto Wah and Notch.
    // Without a fresh value here, a slot coming from Notch would start at 1000 instead of 600.
    p.modRate = 0.5f; p.modDepth = 0.6f; p.eqMidFreq = 600.0f; p.modFb = 0.4f; p.delaySync = false;
    p.mix = 0.5f;
}

void wahWahStart (FxSlotParams& p)
{
    p.modRate = 1.5f; p.modDepth = 0.8f; p.eqMidFreq = 800.0f; p.delaySync = false;
    p.mix = 1.0f;
}

void autoWahStart (FxSlotParams& p)
{
    // modRate and delaySync are left alone, so a slot that was Wah Wah keeps its 1.5 rate.
    p.mbTime = 0.5f; p.modDepth = 0.7f; p.eqMidFreq = 350.0f;
    p.mix = 1.0f;
}

void notchStart (FxSlotParams& p)
{
    p.modRate = 0.3f; p.modDepth = 0.7f; p.eqMidFreq = 1000.0f; p.delaySync = false;
    p.mix = 1.0f;
}

void guitarAmpStart (FxSlotParams& p)
{
    p.junoMode = 0; p.distDrive = 3.0f; p.eqLowGain = 0.0f; p.eqMidGain = 0.0f; p.eqHighGain = 0.0f;
    p.filtMode = 1; p.revRoom = 0.0f; p.mbOutGain = 0.0f;
    p.mix = 1.0f;
}

void bassWidthStart (FxSlotParams& p)
{
    p.widthAmount = 0.6f; p.filtCutoff = 200.0f;
    p.mix = 1.0f;
}

constexpr FxEffectDescriptor pendingInSlot = { FxEffectHome::slot, nullptr, nullptr, nullptr };
// One row serves types 23 to 36. The build function is not passed the type number, so the slot's
// settings are all it has to tell them apart.
constexpr FxEffectDescriptor beatSlot = { FxEffectHome::messageThread, nullptr, &FxBeatSlot::build, nullptr };

// The position in the table is the type number, and chain files store that number. Add new types
// at the end: a row inserted earlier would make a saved 38 select something other than Phaser.
const FxEffectDescriptor table[kFxSlotTypeCount] = {
    { FxEffectHome::none, nullptr, nullptr, nullptr },    // 0 None
    inSlot (own<FxReverb>),                               // 1 Reverb
    onSharedMemory<FxDelay>(),                            // 2 Delay
    onSharedMemory<FxChorus>(),                           // 3 Chorus
    onSharedMemory<FxFlanger>(),                          // 4 Flanger
    onSharedMemory<FxPitchShift>(),                       // 5 Pitch Shift
    onSharedMemory<FxHarmonizer>(),                       // 6 Harmonizer
    { FxEffectHome::messageThread, nullptr, buildConvReverb, nullptr },   // 7 Conv Reverb
    inSlot (own<FxCompressor>),                           // 8 Compressor
    inSlot (own<FxLimiter>),                              // 9 Limiter
    inSlot (own<FxStereoWidth>),                          // 10 Stereo Width
    inSlot (own<FxFilter>),                               // 11 Filter
    { FxEffectHome::messageThread, nullptr, buildCloudSeed, nullptr },   // 12 Cloud Seed
    onSharedMemory<FxDistortion>(),                       // 13 Distortion
    inSlot (own<FxMultiband>),                            // 14 Multiband
    inSlot (own<FxBbdChorus>),                            // 15 BBD Chorus
    inSlot (own<FxEq3>),                                  // 16 EQ
    inSlot (own<FxSkFilter>),                             // 17 SK Filter
    onSharedMemory<FxQuickDelay>(),                       // 18 Quick Delay
    onSharedMemory<FxQuickDist>(),                        // 19 Quick Dist
    inSlot (own<FxAutoPan>),                              // 20 Auto Pan
    onSharedMemory<FxRetroColor>(),                       // 21 Retro Color
    inSlot (own<FxUtility>),                              // 22 Utility
    beatSlot, beatSlot, beatSlot, beatSlot, beatSlot, beatSlot, beatSlot,    // 23-29 Slots Delay .. Slots Flanger
    beatSlot, beatSlot, beatSlot, beatSlot, beatSlot,                        // 30-34 Half Time .. Slots EQ
    beatSlot,                                                                // 35 Shaper
    beatSlot,                                                                // 36 Sub Bass
    startingAt ({ FxEffectHome::slot, own<FxZavAv>, nullptr, &FxZavAv::latency }, zavAvStart),   // 37 Zav AV
    startingAt (inSlot (own<FxPhaser>), phaserStart),     // 38 Phaser
    startingAt (inSlot (wah<false>), wahWahStart),        // 39 Wah Wah
    startingAt (inSlot (wah<true>), autoWahStart),        // 40 Auto Wah
    startingAt (inSlot (own<FxNotch>), notchStart),       // 41 Notch
    startingAt (onSharedMemory<FxGuitarAmp>(), guitarAmpStart),   // 42 Guitar Amp
    startingAt (inSlot (own<FxBassWidth>), bassWidthStart),   // 43 Bass Width
};
} // namespace

const FxEffectDescriptor& FxEffectRegistry::get (int type) noexcept
{
    // Chain files keep a type as read, so any integer can arrive here; -1, for example, gives row
    // 0, which has no factory.
    return table[(type >= 0 && type < kFxSlotTypeCount) ? type : 0];
}

bool FxEffectRegistry::isAvailable (int type) noexcept
{
    const auto& d = get (type);
    return d.createInSlot != nullptr || d.build != nullptr;
}

std::unique_ptr<FxEffect> FxEffectRegistry::createInSlot (int type, FxSharedState& shared)
{
    const auto& d = get (type);
    if (d.createInSlot == nullptr)
        return nullptr;
    // Counted before the factory runs; in build() this means a call that ends in null is counted
    // too.
    made.fetch_add (1, std::memory_order_relaxed);
    return d.createInSlot (shared);
}

std::unique_ptr<FxEffect> FxEffectRegistry::build (int type, const FxSlotParams& params, double sampleRate, int maxBlock)
{
    const auto& d = get (type);
    if (d.build == nullptr)
        return nullptr;
    made.fetch_add (1, std::memory_order_relaxed);
    return d.build (params, sampleRate, maxBlock);
}

int FxEffectRegistry::objectsMade() noexcept
{
    return made.load (std::memory_order_relaxed);
}

void FxEffectRegistry::applyStartingValues (FxSlotParams& slot)
{
    // The slot must already hold its new type. Beat-slot rows carry no starting values, so at most
    // one of the two steps below acts; a type with neither, such as 1, keeps the slot's current
    // settings.
    const int type = slot.type.load();
    if (isBeatSlotType (type))
        BeatSlotsFx::applyDefaults (slot);
    if (const auto values = get (type).startingValues)
        values (slot);
}

int FxEffectRegistry::latencySamples (int type, const FxSlotParams& params) noexcept
{
    const auto& d = get (type);
    // Only row 37 has a latency function; the rest report 0. The row is chosen by the type
    // argument, not by the type stored in params.
    return d.latency != nullptr ? d.latency (params) : 0;
}
