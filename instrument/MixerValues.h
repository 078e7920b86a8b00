#pragma once
#include <juce_core/juce_core.h>
#include "core/modulation/ModAmounts.h"
#include <array>
#include <atomic>

class OndavellProcessor;
struct GlobalPerformanceParams;

/** The mixer's values of one processor: level, pan, mute, solo, on/off, group, name and key and
    velocity zones of the four sampler (`layer...`) and four synth (`moog...`) layers, the physical
    layers' and the DNA strip's, the part-wide mute and solo flags, the master and group values and
    the global performance override. A view of the processor's own members (same names), for the
    mixer, zone and layer-bar pages and the mixer block of the document; it holds references, so
    the processor outlives it. The audio road reads every value once per block. Thread: message. */
struct MixerValues
{
    /** The values of `processor`. Not explicit: a page takes the processor where it takes its
        mixer values. */
    MixerValues (OndavellProcessor& processor) noexcept;

    using Levels = std::array<std::atomic<float>, 4>;
    using Flags = std::array<std::atomic<bool>, 4>;
    using Numbers = std::array<std::atomic<int>, 4>;
    using Names = std::array<juce::String, 4>;

    Levels& layerVolume;
    Levels& layerPan;
    Flags& layerMuted;
    Flags& layerSolo;
    Flags& layerActive;
    Numbers& layerGroup;
    Names& layerName;
    Numbers& layerKeyLo;
    Numbers& layerKeyHi;
    Numbers& layerVelLo;
    Numbers& layerVelHi;

    Levels& moogVolume;
    Levels& moogPan;
    Flags& moogMuted;
    Flags& moogSolo;
    Flags& moogActive;
    Numbers& moogGroup;
    Names& moogName;
    Numbers& moogKeyLo;
    Numbers& moogKeyHi;
    Numbers& moogVelLo;
    Numbers& moogVelHi;

    Levels& physVolume;
    Levels& physPan;
    Flags& physMuted;
    Flags& physSolo;

    std::atomic<float>& dnaVolume;
    std::atomic<float>& dnaPan;
    std::atomic<bool>& dnaMuted;
    std::atomic<bool>& dnaSolo;

    std::atomic<bool>& samplerPartMuted;
    std::atomic<bool>& samplerPartSolo;
    std::atomic<bool>& synthPartMuted;
    std::atomic<bool>& synthPartSolo;
    std::atomic<bool>& physPartMuted;
    std::atomic<bool>& physPartSolo;
    std::atomic<bool>& fmPartMuted;
    std::atomic<bool>& fmPartSolo;

    std::atomic<float>& masterVolume;
    std::atomic<float>& niveauDb;
    std::atomic<float>& masterPan;
    std::atomic<bool>& masterMuted;
    std::atomic<float>& groupAVolume;
    std::atomic<float>& groupBVolume;

    GlobalPerformanceParams& globalPerf;

    /** The modulation records of the strips' volume and pan. */
    using Mods = std::array<ModAmounts, 4>;
    Mods& layerVolumeMod;
    Mods& layerPanMod;
    Mods& moogVolumeMod;
    Mods& moogPanMod;
    Mods& physVolumeMod;
    Mods& physPanMod;
    ModAmounts& dnaVolumeMod;
    ModAmounts& dnaPanMod;
    ModAmounts& masterVolumeMod;
    ModAmounts& masterPanMod;
    ModAmounts& groupAVolumeMod;
    ModAmounts& groupBVolumeMod;
};
