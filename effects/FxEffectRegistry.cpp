#include "effects/FxEffectRegistry.h"
#include "effects/FxSlotDsp.h"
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

namespace
{
std::atomic<int> made { 0 };

template <typename T>
std::unique_ptr<FxEffect> withShared (FxSharedState& s) { return std::make_unique<T> (s); }

template <typename T>
std::unique_ptr<FxEffect> own (FxSharedState&) { return std::make_unique<T>(); }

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
    return { FxEffectHome::slot, withShared<T>, nullptr, nullptr, true };
}
std::unique_ptr<FxEffect> buildConvReverb (const FxSlotParams& p, double sampleRate, int)
{
    auto e = std::make_unique<FxConvReverb> (sampleRate);
    e->follow (p);
    return e;
}

std::unique_ptr<FxEffect> buildCloudSeed (const FxSlotParams& p, double sampleRate, int maxBlock)
{
    const int mode = p.csMode.load();
    auto reverb = FxSlotDsp::creerCloudSeed (sampleRate, mode);
    if (reverb == nullptr)
        return nullptr;
    return std::make_unique<FxCloudSeed> (std::move (reverb), mode, maxBlock);
}

constexpr FxEffectDescriptor pendingInSlot = { FxEffectHome::slot, nullptr, nullptr, nullptr };
constexpr FxEffectDescriptor beatSlot = { FxEffectHome::messageThread, nullptr, &FxBeatSlot::build, nullptr };

const FxEffectDescriptor table[kFxSlotTypeCount] = {
    { FxEffectHome::none, nullptr, nullptr, nullptr },   // 0 None
    inSlot (own<FxReverb>),                              // 1 Reverb
    onSharedMemory<FxDelay>(),                      // 2 Delay
    onSharedMemory<FxChorus>(),                     // 3 Chorus
    onSharedMemory<FxFlanger>(),                    // 4 Flanger
    onSharedMemory<FxPitchShift>(),                 // 5 Pitch Shift
    onSharedMemory<FxHarmonizer>(),                 // 6 Harmonizer
    { FxEffectHome::messageThread, nullptr, buildConvReverb, nullptr },   // 7 Conv Reverb
    inSlot (own<FxCompressor>),                          // 8 Compressor
    inSlot (own<FxLimiter>),                             // 9 Limiter
    inSlot (own<FxStereoWidth>),                         // 10 Stereo Width
    inSlot (own<FxFilter>),                              // 11 Filter
    { FxEffectHome::messageThread, nullptr, buildCloudSeed, nullptr },    // 12 Cloud Seed
    onSharedMemory<FxDistortion>(),                 // 13 Distortion
    inSlot (own<FxMultiband>),                           // 14 Multiband
    inSlot (own<FxBbdChorus>),                           // 15 BBD Chorus
    inSlot (own<FxEq3>),                                 // 16 EQ
    inSlot (own<FxSkFilter>),                            // 17 SK Filter
    onSharedMemory<FxQuickDelay>(),                 // 18 Quick Delay
    onSharedMemory<FxQuickDist>(),                  // 19 Quick Dist
    inSlot (own<FxAutoPan>),                             // 20 Auto Pan
    onSharedMemory<FxRetroColor>(),                 // 21 Retro Color
    inSlot (own<FxUtility>),                             // 22 Utility
    beatSlot, beatSlot, beatSlot, beatSlot, beatSlot, beatSlot, beatSlot,    // 23-29 Slots Delay .. Slots Flanger
    beatSlot, beatSlot, beatSlot, beatSlot, beatSlot,                        // 30-34 Half Time .. Slots EQ
    beatSlot,                                                                // 35 Shaper
    beatSlot,                                                                // 36 Sub Bass
    { FxEffectHome::slot, own<FxZavAv>, nullptr, &FxZavAv::latency },   // 37 Zav AV
    inSlot (own<FxPhaser>),                              // 38 Phaser
    inSlot (wah<false>),                                 // 39 Wah Wah
    inSlot (wah<true>),                                  // 40 Auto Wah
    inSlot (own<FxNotch>),                               // 41 Notch
    onSharedMemory<FxGuitarAmp>(),                  // 42 Guitar Amp
    inSlot (own<FxBassWidth>),                           // 43 Bass Width
};
} // namespace

const FxEffectDescriptor& FxEffectRegistry::get (int type) noexcept
{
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

int FxEffectRegistry::latencySamples (int type, const FxSlotParams& params) noexcept
{
    const auto& d = get (type);
    return d.latency != nullptr ? d.latency (params) : 0;
}
