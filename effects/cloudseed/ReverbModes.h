#pragma once
#include "effects/ReverbColor.h"

/** The ten Cloud Seed modes the slot's `csMode` picks: each a list of parameter overrides on the
    default program, and the lo-fi colour the slot runs after the reverb. Thread: any (constant). */
namespace ReverbModes
{
struct Override
{
    int index;
    float value;
};

struct Mode
{
    const char* name;
    const Override* overrides;
    int count;
    ReverbColorParams color;
};

constexpr int kModeCount = 10;
extern const Mode kModes[kModeCount];

extern const Override roomOv[21];
extern const Override plateOv[19];
extern const Override hallOv[21];
extern const Override chamberOv[20];
extern const Override ambienceOv[21];
extern const Override eternalOv[19];
extern const Override sanctuaryOv[21];

/** A mode index with anything outside 0..9 taken as 0 (CLOUD). */
inline int clampMode (int mode) noexcept { return mode >= 0 && mode < kModeCount ? mode : 0; }
} // namespace ReverbModes
