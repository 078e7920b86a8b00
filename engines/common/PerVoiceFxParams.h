#pragma once
#include "core/modulation/ModAmounts.h"
#include <atomic>
#include <cstdint>

/** The settings of the per-voice filter, drive and volume key tracking of one layer, with their
    per-note modulation. Owned by a sampler or synth layer; editors write the fields, voices read
    them once per block without a lock (each field is a single atomic value).
    Thread: any. */
struct PerVoiceFxParams
{
    std::atomic<bool> filterEnabled;
    std::atomic<int32_t> filterType;                ///< 0 low-pass, 1 high-pass, 2 band-pass; other values: low-pass
    std::atomic<float> filterCutoffHz;
    std::atomic<float> filterReso;                  ///< 0..0.99
    std::atomic<float> filterKeytrack;              ///< 1 = one semitone per key away from 60
    ModAmounts cutoffModAll;                        ///< octaves
    ModAmounts resoModAll;
    std::atomic<bool> driveEnabled;
    std::atomic<float> driveAmount;                 ///< 0..1
    ModAmounts driveModAll;
    std::atomic<float> volKeytrack;                 ///< dB per semitone away from 60, -1..1
    ModAmounts filterKeytrackMod;
    ModAmounts volKeytrackMod;

    /** Every value at its row's default (PerVoiceFxRows): the filter and drive off, a low-pass.
        Thread: any (allocates nothing). */
    PerVoiceFxParams() noexcept;
    PerVoiceFxParams (const PerVoiceFxParams& o) noexcept { *this = o; }
    /** Copies every field. Thread: message. */
    PerVoiceFxParams& operator= (const PerVoiceFxParams& o) noexcept;
};
