/*
 * Answers two lookups from constant tables: how a slot type is labelled, and in which order the
 * types are listed. Both tables work in numeric type ids, so a new type needs a row and an order
 * entry here besides its enum value and the larger count. Callers get references to static data
 * and own nothing.
 */
#include "effects/FxSlotType.h"

namespace
{
// The position of a row is its type id: row 24 is "Slots Reverb" because SlotsReverb is 24. Append
// new rows at the end, since one inserted earlier shifts the labels of all later ids. A row too
// few still compiles and leaves null pointers in the last entry.
const FxSlotTypeInfo rows[kFxSlotTypeCount] = {
    { "None", "", "" },
    { "Reverb", "", "Reverb" },
    { "Delay", "", "Delay" },
    { "Chorus", "", "Modulation" },
    { "Flanger", "", "Modulation" },
    { "Pitch Shift", "", "Special" },
    { "Harmonizer", "", "Special" },
    { "Conv Reverb", "", "Reverb" },
    { "Compressor", "", "Dynamics" },
    { "Limiter", "", "Dynamics" },
    { "Stereo Width", "", "Stereo" },
    { "Filter", "", "Filter & EQ" },
    { "Cloud Seed", "", "Reverb" },
    { "Distortion", "", "Drive" },
    { "Multiband", "3 bands", "Dynamics" },
    { "BBD Chorus", "3 modes", "Modulation" },
    { "EQ", "3 bands", "Filter & EQ" },
    { "SK Filter", "Sallen-Key", "Filter & EQ" },
    { "Quick Delay", "ping-pong", "Delay" },
    { "Quick Dist", "12 modes", "Drive" },
    { "Auto Pan", "", "Stereo" },
    { "Retro Color", "lo-fi", "Drive" },
    { "Utility", "", "Stereo" },
    { "Slots Delay", "", "Delay" },
    { "Slots Reverb", "", "Reverb" },
    { "Slots Auto Pan", "", "Stereo" },
    { "Slots Chorus", "", "Modulation" },
    { "Slots Comp", "", "Dynamics" },
    { "Slots Filter", "", "Filter & EQ" },
    { "Slots Flanger", "", "Modulation" },
    { "Half Time", "", "Special" },
    { "Slots Limiter", "", "Dynamics" },
    { "Overdrive", "", "Drive" },
    { "Slots Retro", "lo-fi", "Drive" },
    { "Slots EQ", "3 bands", "Filter & EQ" },
    { "Shaper", "", "Special" },
    { "Sub Bass", "", "Special" },
    { "Zav AV", "24 bands", "Filter & EQ" },
    { "Phaser", "", "Modulation" },
    { "Wah Wah", "", "Modulation" },
    { "Auto Wah", "", "Modulation" },
    { "Notch", "", "Modulation" },
    { "Guitar Amp", "", "Drive" },
    { "Bass Width", "lows only", "Stereo" },
};

// Holds each id from 0 to 43 once, grouped to match the section strings in rows. A missing entry
// still compiles: the array is padded with 0, which lists "None" a second time.
const std::array<int, kFxSlotTypeCount> menuOrder = {
    0,
    1, 24, 12, 7,                       // Reverb
    2, 23, 18,                          // Delay
    3, 26, 15, 4, 29, 38, 39, 40, 41,   // Modulation
    13, 19, 32, 42, 21, 33,             // Drive
    10, 20, 25, 22, 43,                 // Stereo
    11, 28, 17, 16, 34, 37,             // Filter & EQ
    8, 27, 14, 9, 31,                   // Dynamics
    5, 6, 30, 35, 36,                   // Special
};
} // namespace

const FxSlotTypeInfo& fxSlotTypeInfo (int type) noexcept
{
    return rows[(type >= 0 && type < kFxSlotTypeCount) ? type : 0];
}

const std::array<int, kFxSlotTypeCount>& fxSlotTypeMenuOrder() noexcept { return menuOrder; }
