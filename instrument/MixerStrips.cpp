/*
 * Builds one fixed table of parameter rows, one per strip and value, and binds a row to the
 * processor's live atomics on request. The id arrays decide what a strip stores: a null entry
 * becomes a row with an empty id, which `has` reads as absent. `ref` asks `has` first and only
 * then dereferences the pointers `fieldsOf` collects, so an id and its field pointer must be
 * present together. Numbers from outside are clamped before they index the table, and `identifier`
 * and `macroId` derive their strings from the same strip order.
 */
#include "instrument/MixerStrips.h"
#include "instrument/MixerValues.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace MixerStrips
{
namespace
{
using Ids = std::array<const char*, numStrips>;

// Attribute names in the `Mixer` element, per value and strip; null where the strip does not store it.
constexpr Ids volumeIds { "layerVolume0", "layerVolume1", "layerVolume2", "layerVolume3",
                          "moogVolume0", "moogVolume1", "moogVolume2", "moogVolume3",
                          "physVolume", "physVolume2", "physVolume3", "physVolume4",
                          "dnaVolume", "masterVolume", "groupAVolume", "groupBVolume" };
constexpr Ids panIds { "layerPan0", "layerPan1", "layerPan2", "layerPan3", "moogPan0", "moogPan1", "moogPan2", "moogPan3",
                       "physPan", "physPan2", "physPan3", "physPan4", "dnaPan", "masterPan", nullptr, nullptr };
constexpr Ids mutedIds { "layerMuted0", "layerMuted1", "layerMuted2", "layerMuted3",
                         "moogMuted0", "moogMuted1", "moogMuted2", "moogMuted3",
                         nullptr, nullptr, nullptr, nullptr, nullptr, "masterMuted", nullptr, nullptr };
// Only the eight sampler and synth strips are listed; the remaining eight elements are
// value-initialised to null, so those strips have no on/off row. `groupIds` relies on the same
// rule.
constexpr Ids activeIds { "layerActive0", "layerActive1", "layerActive2", "layerActive3",
                          "moogActive0", "moogActive1", "moogActive2", "moogActive3" };
constexpr Ids groupIds { "layerGroup0", "layerGroup1", "layerGroup2", "layerGroup3",
                         "moogGroup0", "moogGroup1", "moogGroup2", "moogGroup3" };
// The order must follow enum `Value`, because the value number is the index: `ids[pan]` at strip
// 13 gives "masterPan".
constexpr std::array<const Ids*, numValues> ids { &volumeIds, &panIds, &mutedIds, &activeIds, &groupIds };

/** Value `value`'s row with the given stored id. */
ParamDesc row (int value, const char* id)
{
    // The initialisers are positional, so they depend on the member order of `ParamDesc`. The
    // range sits in the row: pan runs -1 to 1, a switch 0 to 1, and the group, which takes the
    // default branch, 0 to 2.
    switch (value)
    {
        case volume: return { id, "Volume", "", 1.0, 0.0, 1.0, true, 0.0, 1.0, nullptr, 1.0 };
        case pan:    return { id, "Pan", "", 0.0, -1.0, 1.0, true, 0.0, 1.0, nullptr, 2.0 };
        case muted:  return { id, "Mute", "", 0.0, 0.0, 1.0, false, 1.0 };
        case active: return { id, "On", "", 1.0, 0.0, 1.0, false, 1.0 };
        default:     return { id, "Group", "", 0.0, 0.0, 2.0, false, 1.0 };
    }
}

using Table = std::array<std::array<ParamDesc, numValues>, numStrips>;

const Table& table()
{
    // A function-local static is built once, on the first call, even when several threads arrive
    // together, and it is never changed afterwards. References handed out by `desc` therefore stay
    // valid. Absent values get "" instead of a null id because `has` reads the id's first
    // character.
    static const Table t = [] {
        Table built {};
        for (int s = 0; s < numStrips; ++s)
            for (int v = 0; v < numValues; ++v)
                if (const char* id = (*ids[(size_t) v])[(size_t) s])
                    built[(size_t) s][(size_t) v] = row (v, id);
                else
                    built[(size_t) s][(size_t) v].id = "";
        return built;
    }();
    return t;
}

// A number out of range lands on the nearest end instead of failing: strip -1 is treated as 0 and
// strip 20 as 15.
int clampStrip (int s) noexcept { return std::clamp (s, 0, numStrips - 1); }
int clampValue (int v) noexcept { return std::clamp (v, 0, numValues - 1); }

/** The processor's fields and records behind one strip (null where it has none). */
struct Fields
{
    std::atomic<float>* volume = nullptr;
    std::atomic<float>* pan = nullptr;
    std::atomic<bool>* muted = nullptr;
    std::atomic<bool>* active = nullptr;
    std::atomic<int>* group = nullptr;
    ModAmounts* volumeMod = nullptr;
    ModAmounts* panMod = nullptr;
};

// The pointers refer to the processor's own members, because `MixerValues` holds references. They
// stay good after the temporary view that `ref` creates through the implicit conversion is gone,
// for as long as the processor lives.
Fields fieldsOf (const MixerValues& p, int s)
{
    // Gives the layer within a bank of four: strip 9 is the second physical layer, index 1. This
    // works because the banks start at 0, 4 and 8; the strips from `dna` on ignore it.
    const auto i = (size_t) (s % 4);
    if (s < synth1)
        return { &p.layerVolume[i], &p.layerPan[i], &p.layerMuted[i], &p.layerActive[i], &p.layerGroup[i],
                 &p.layerVolumeMod[i], &p.layerPanMod[i] };
    if (s < physical1)
        return { &p.moogVolume[i], &p.moogPan[i], &p.moogMuted[i], &p.moogActive[i], &p.moogGroup[i],
                 &p.moogVolumeMod[i], &p.moogPanMod[i] };
    // The tests run upwards through the strip order, so each one needs only its upper bound.
    if (s < dna)
        return { &p.physVolume[i], &p.physPan[i], nullptr, nullptr, nullptr, &p.physVolumeMod[i], &p.physPanMod[i] };
    if (s == dna)
        return { &p.dnaVolume, &p.dnaPan, nullptr, nullptr, nullptr, &p.dnaVolumeMod, &p.dnaPanMod };
    if (s == master)
        return { &p.masterVolume, &p.masterPan, &p.masterMuted, nullptr, nullptr, &p.masterVolumeMod, &p.masterPanMod };
    if (s == groupA)
        return { &p.groupAVolume, nullptr, nullptr, nullptr, nullptr, &p.groupAVolumeMod, nullptr };
    return { &p.groupBVolume, nullptr, nullptr, nullptr, nullptr, &p.groupBVolumeMod, nullptr };
}

ParamRef switchRef (const ParamDesc& d, std::atomic<bool>& field)
{
    // Both lambdas hold a reference to the atomic itself, so the returned ref must not outlive the
    // processor.
    return { d, [&field] { return field.load() ? 1.0f : 0.0f; }, [&field] (float x) { field.store (x >= 0.5f); }, nullptr };
}
} // namespace

bool has (int strip, int value) noexcept
{
    return *desc (strip, value).id != '\0';
}

const ParamDesc& desc (int strip, int value) noexcept
{
    return table()[(size_t) clampStrip (strip)][(size_t) clampValue (value)];
}

juce::String identifier (int strip)
{
    const int s = clampStrip (strip);
    const juce::String n (s % 4 + 1);
    if (s < synth1)
        return "mix_s" + n;
    if (s < physical1)
        return "mix_m" + n;
    // The first physical strip carries no number: strip 8 gives "mix_phys", strip 9 "mix_phys2".
    if (s < dna)
        return s == physical1 ? juce::String ("mix_phys") : "mix_phys" + n;
    switch (s)
    {
        case dna: return "mix_dna";
        case master: return "mix_master";
        case groupA: return "mix_groupA";
        default: return "mix_groupB";
    }
}

juce::String macroId (int strip, int value)
{
    if (! has (strip, value))
        return {};
    // Example: `master` with `volume` gives "mix_master_vol". The pan of `groupA` has already
    // returned empty above, since that strip has no pan row.
    const int v = clampValue (value);
    return v == volume ? identifier (strip) + "_vol" : v == pan ? identifier (strip) + "_pan" : juce::String();
}

ParamRef ref (OndavellProcessor& processor, int strip, int value)
{
    const int s = clampStrip (strip), v = clampValue (value);
    const auto& d = desc (s, v);
    // This check keeps the dereferences below valid: `fieldsOf` leaves a null pointer wherever the
    // strip has no such field.
    if (! has (s, v))
        return { d, [] { return 0.0f; }, [] (float) {}, nullptr };
    const auto f = fieldsOf (processor, s);
    switch (v)
    {
        case volume: return ParamRef::of (d, *f.volume, f.volumeMod);
        case pan: return ParamRef::of (d, *f.pan, f.panMod);
        case muted: return switchRef (d, *f.muted);
        case active: return switchRef (d, *f.active);
        default:
        {
            auto& field = *f.group;
            // Rounds to the nearest group number: 1.4 stores 1 and 1.5 stores 2.
            return { d, [&field] { return (float) field.load(); }, [&field] (float x) { field.store ((int) std::lround (x)); }, nullptr };
        }
    }
}
} // namespace MixerStrips
