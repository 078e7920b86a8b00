#pragma once
#include "core/modulation/ModAmounts.h"

/** The rules of the physical model pages that read only parameter values: which card shows
    which kind, which controls have no effect, and the subtitles of the wind kinds and mutes.
    Pure functions of their arguments. Thread: any. */
namespace ModelPageRules
{
/** The `windKind` of each kind card, left to right. */
inline constexpr int ordreCuivres[5] = { 0, 1, 2, 3, 4 };
inline constexpr int ordreFlutes[5] = { 0, 4, 1, 2, 3 };

/** The `windKind` shown by card i (0..4) of the brass or flute page. */
int cardKind (bool brass, int carte) noexcept;

/** The kind subtitle of `kind` (clamped to 0..4) on the brass or flute page. */
const char* sousTitreSorte (bool brass, int kind) noexcept;
/** The mute subtitle of `mute` (clamped to 0..4). */
const char* sousTitreSourdine (int mute) noexcept;
/** The tooltip of mute card `mute` (clamped to 0..4). */
const char* muteHelp (int mute) noexcept;

/** The valve or key clicks do nothing: the trombone has no valves; shakuhachi, ney and pan
    have no keys. `kind` is the rounded `windKind`. */
bool clicksHaveNoEffect (bool brass, int kind) noexcept;

/** No modulation reaches the parameter: every depth lies within +-0.000001 and the key curve
    is the default one. */
bool hasNoModulation (const ModAmounts&) noexcept;

/** The breath-noise COLOR has nothing to colour: `windNoise` under 0.001 and unmodulated. */
bool colourHasNoEffect (float windNoise, const ModAmounts& noiseMods) noexcept;

/** The whole-sound tone bands are moved: |warm|, |nasal| or |air| above 0.01. */
bool toneChanged (float warm, float nasal, float air) noexcept;

/** The sax growl RATE shakes nothing: `saxGrowl` and `saxPressGrowl` both under 0.001. */
bool growlSpeedHasNoEffect (float saxGrowl, float saxPressGrowl) noexcept;
/** The sax filter RESO has no peak to make: `saxCutoff` open (19500 Hz or more) and unmodulated. */
bool saxResonanceHasNoEffect (float saxCutoff, const ModAmounts& cutoffMods) noexcept;
} // namespace ModelPageRules
