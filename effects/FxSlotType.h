#pragma once
#include <array>

/** Effect type ids of a slot. The numbers are stored in presets and chain files: never renumber. */
enum class FxSlotType : int
{
    None = 0, Reverb = 1, Delay = 2, Chorus = 3, Flanger = 4, PitchShift = 5, Harmonizer = 6,
    ConvReverb = 7, Compressor = 8, Limiter = 9, StereoWidth = 10, Filter = 11, CloudSeed = 12,
    Distortion = 13, Multiband = 14, JunoChorus = 15, EQ = 16, SKFilter = 17, QuickDelay = 18,
    QuickDist = 19, AutoPan = 20, RetroColor = 21, Utility = 22,
    SlotsDelay = 23, SlotsReverb = 24, SlotsAutoPan = 25, SlotsChorus = 26, SlotsComp = 27,
    SlotsFilter = 28, SlotsFlanger = 29, HalfTime = 30, SlotsLimiter = 31, Overdrive = 32,
    SlotsRetro = 33, SlotsEQ = 34, Shaper = 35, SubBass = 36,
    ZavAV = 37, Phaser = 38, WahWah = 39, AutoWah = 40, Notch = 41, GuitarAmp = 42, BassWidth = 43
};

constexpr int kFxSlotTypeCount = 44;

/** Name, subtitle and menu section of a type, as the type menu shows them. */
struct FxSlotTypeInfo
{
    const char* name;
    const char* subtitle;  ///< "" when none
    const char* section;   ///< "" for "None"
};

/** The row of a type id; an id outside 0..43 gives the "None" row. Thread: any. */
const FxSlotTypeInfo& fxSlotTypeInfo (int type) noexcept;

/** The 44 type ids in the order of the type menu ("None" first, then by section). Thread: any. */
const std::array<int, kFxSlotTypeCount>& fxSlotTypeMenuOrder() noexcept;

/** True for the beat-slot types 23..36 (their kind is the type minus 22). Thread: any. */
constexpr bool isBeatSlotType (int type) noexcept { return type >= 23 && type <= 36; }
