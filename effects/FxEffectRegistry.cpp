#include "effects/FxEffectRegistry.h"
#include "effects/FxSlotDsp.h"
#include "effects/types/FxChorus.h"
#include "effects/types/FxCloudSeed.h"
#include "effects/types/FxConvReverb.h"
#include "effects/types/FxCompressor.h"
#include "effects/types/FxDelay.h"
#include "effects/types/FxDistortion.h"
#include "effects/types/FxFilter.h"
#include "effects/types/FxFlanger.h"
#include "effects/types/FxHarmonizer.h"
#include "effects/types/FxLimiter.h"
#include "effects/types/FxMultiband.h"
#include "effects/types/FxPitchShift.h"
#include "effects/types/FxQuickDist.h"
#include "effects/types/FxReverb.h"
#include "effects/types/FxStereoWidth.h"

namespace
{
template <typename T>
std::unique_ptr<FxEffect> withShared (FxSharedState& s) { return std::make_unique<T> (s); }

template <typename T>
std::unique_ptr<FxEffect> own (FxSharedState&) { return std::make_unique<T>(); }

constexpr FxEffectDescriptor inSlot (std::unique_ptr<FxEffect> (*make) (FxSharedState&)) noexcept
{
    return { FxEffectHome::slot, make, nullptr, nullptr };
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
constexpr FxEffectDescriptor pendingBuilt = { FxEffectHome::messageThread, nullptr, nullptr, nullptr };

const FxEffectDescriptor table[kFxSlotTypeCount] = {
    { FxEffectHome::none, nullptr, nullptr, nullptr },   // 0 None
    inSlot (own<FxReverb>),                              // 1 Reverb
    inSlot (withShared<FxDelay>),                        // 2 Delay
    inSlot (withShared<FxChorus>),                       // 3 Chorus
    inSlot (withShared<FxFlanger>),                      // 4 Flanger
    inSlot (withShared<FxPitchShift>),                   // 5 Pitch Shift
    inSlot (withShared<FxHarmonizer>),                   // 6 Harmonizer
    { FxEffectHome::messageThread, nullptr, buildConvReverb, nullptr },   // 7 Conv Reverb
    inSlot (own<FxCompressor>),                          // 8 Compressor
    inSlot (own<FxLimiter>),                             // 9 Limiter
    inSlot (own<FxStereoWidth>),                         // 10 Stereo Width
    inSlot (own<FxFilter>),                              // 11 Filter
    { FxEffectHome::messageThread, nullptr, buildCloudSeed, nullptr },    // 12 Cloud Seed
    inSlot (withShared<FxDistortion>),                   // 13 Distortion
    inSlot (own<FxMultiband>),                           // 14 Multiband
    pendingInSlot,                                       // 15 Juno Chorus
    pendingInSlot,                                       // 16 EQ
    pendingInSlot,                                       // 17 SK Filter
    pendingInSlot,                                       // 18 Quick Delay
    inSlot (withShared<FxQuickDist>),                    // 19 Quick Dist
    pendingInSlot,                                       // 20 Auto Pan
    pendingInSlot,                                       // 21 Retro Color
    pendingInSlot,                                       // 22 Utility
    pendingBuilt, pendingBuilt, pendingBuilt, pendingBuilt, pendingBuilt, pendingBuilt, pendingBuilt,  // 23-29
    pendingBuilt, pendingBuilt, pendingBuilt, pendingBuilt, pendingBuilt, pendingBuilt, pendingBuilt,  // 30-36
    pendingInSlot,                                       // 37 Zav AV
    pendingInSlot,                                       // 38 Phaser
    pendingInSlot,                                       // 39 Wah Wah
    pendingInSlot,                                       // 40 Auto Wah
    pendingInSlot,                                       // 41 Notch
    pendingInSlot,                                       // 42 Guitar Amp
    pendingInSlot,                                       // 43 Bass Width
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
    return d.createInSlot != nullptr ? d.createInSlot (shared) : nullptr;
}

std::unique_ptr<FxEffect> FxEffectRegistry::build (int type, const FxSlotParams& params, double sampleRate, int maxBlock)
{
    const auto& d = get (type);
    return d.build != nullptr ? d.build (params, sampleRate, maxBlock) : nullptr;
}

int FxEffectRegistry::latencySamples (int type, const FxSlotParams& params) noexcept
{
    const auto& d = get (type);
    return d.latency != nullptr ? d.latency (params) : 0;
}
