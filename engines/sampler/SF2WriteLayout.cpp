/*
 * Works out which instruments and preset zones a set of presets needs, so that the indexes into
 * the written tables fit in 16 bits. choose builds the plain layout and counts it with fits; when
 * a count is too large, shared splits each preset into groups and looks for an instrument each
 * group can be cut from. cutGives accepts a cut when it rebuilds the group's generators exactly,
 * otherwise the group becomes an instrument itself. Comparisons, lookup keys and counts all work
 * on the generators SF2Writer::zoneGenerators returns, and no state is kept between calls.
 */
#include "engines/sampler/SF2WriteLayout.h"
#include <algorithm>
#include <map>

namespace
{
using Gens = std::vector<SF2Writer::Gen>;
// The amount for the whole range 0..127: low byte 0, high byte 127, so 0x7F00.
constexpr uint16_t fullRange = 127 << 8;

// Must pack as rangeAmount in SF2Writer.cpp does, because amounts from both are compared with
// fullRange. Keys 36..59 give 0x3B24.
uint16_t range (int lo, int hi)
{
    return (uint16_t) ((lo & 0xff) | ((hi & 0xff) << 8));
}

// These stay in their own zone even when equal everywhere. SoundFont takes a first zone that ends
// without a sample as the global one, so each playable zone has to keep its sample.
bool perZone (uint16_t op)
{
    return op == 43 || op == 44 || op == 53;   // key range, velocity range, sample
}

bool sameGen (const SF2Writer::Gen& a, const SF2Writer::Gen& b)
{
    return a.op == b.op && a.amount == b.amount;
}

/** An instrument of the given zones: generators equal in every zone go to a global zone, and
    full key and velocity ranges are left to their default. */
SF2WriteLayout::Instrument withGlobalZone (std::string name, const std::vector<Gens>& zones)
{
    SF2WriteLayout::Instrument inst { std::move (name), {}, {} };
    // With a single zone there is nothing to share, and a global zone would only cost an extra
    // record.
    if (zones.size() >= 2)
        for (const auto& g : zones.front())
        {
            // Looking through the first zone is enough, since a generator common to all zones is
            // in it too. One zone that lacks it or has another amount keeps it out, as that zone
            // would otherwise inherit the global value. Three zones with the same four generators
            // then store 4 instead of 12.
            bool everywhere = ! perZone (g.op);
            for (size_t z = 1; z < zones.size() && everywhere; ++z)
                everywhere = std::any_of (zones[z].begin(), zones[z].end(), [&] (const auto& h) { return sameGen (g, h); });
            if (everywhere)
                inst.global.push_back (g);
        }
    for (const auto& zone : zones)
    {
        // What remains keeps its order, so the sample stays last in the zone.
        Gens own;
        for (const auto& g : zone)
            if (! ((g.op == 43 || g.op == 44) && g.amount == fullRange)
                && std::none_of (inst.global.begin(), inst.global.end(), [&] (const auto& c) { return sameGen (g, c); }))
                own.push_back (g);
        inst.zones.push_back (std::move (own));
    }
    return inst;
}

// The sign is tested before the cast, which would turn a negative index into a huge one.
bool written (const SF2Zone& z, size_t numSamples)
{
    return z.sampleIndex >= 0 && (size_t) z.sampleIndex < numSamples;
}

/** The zones a preset took from one of its instruments. */
struct Group
{
    // Parallel to gens: gens[i] holds the generators of zones[i].
    std::vector<SF2Zone> zones;
    std::vector<Gens> gens;
    std::string name;
};

// Two groups get the same key exactly when their generators match zone by zone; the name plays no
// part, so the first group's name stays on a shared instrument.
std::vector<uint32_t> keyOf (const Group& g)
{
    std::vector<uint32_t> key;
    for (size_t z = 0; z < g.gens.size(); ++z)
    {
        for (const auto& gen : g.gens[z])
            key.push_back ((uint32_t) gen.op << 16 | gen.amount);
        // Marks the end of a zone, so that {a, b}, {c} differs from {a}, {b, c}. It cannot be
        // mistaken for a generator, as zoneGenerators uses operators up to 58.
        key.push_back (0xFFFFFFFFu);
    }
    return key;
}

/** `base` cut to a preset zone's ranges the way a reader does it, or false when that does not
    give exactly `group` back. */
bool cutGives (const Group& base, const Group& group, SF2WriteLayout::PresetZone& zone)
{
    // Starts inverted so that the first zone sets both ends. The result is the smallest key and
    // velocity range around the whole group.
    int kLo = 127, kHi = 0, vLo = 127, vHi = 0;
    for (const auto& z : group.zones)
    {
        kLo = std::min (kLo, z.keyLo); kHi = std::max (kHi, z.keyHi);
        vLo = std::min (vLo, z.velLo); vHi = std::max (vHi, z.velHi);
    }
    if (kLo < 0 || kHi > 127 || vLo < 0 || vHi > 127 || kLo > kHi || vLo > vHi)
        return false;
    size_t next = 0;
    // Takes a copy, since the cut changes the ranges. With base zones 0..59, 60..95 and 96..127
    // and a group spanning 36..72, the cut gives 36..59 and 60..72; the third becomes 96..72 and
    // drops out.
    for (auto z : base.zones)
    {
        if (kLo > 0 || kHi < 127) { z.keyLo = std::max (z.keyLo, kLo); z.keyHi = std::min (z.keyHi, kHi); }
        if (vLo > 0 || vHi < 127) { z.velLo = std::max (z.velLo, vLo); z.velHi = std::min (z.velHi, vHi); }
        if (z.keyLo > z.keyHi)
            continue;
        // Zones must match in number and order, with next counting the group zones matched so far.
        const auto gens = SF2Writer::zoneGenerators (z);
        if (next >= group.gens.size() || group.gens[next].size() != gens.size()
            || ! std::equal (gens.begin(), gens.end(), group.gens[next].begin(), sameGen))
            return false;
        ++next;
    }
    // Group zones left over mean the base lacks some of them.
    if (next != group.gens.size())
        return false;
    // Set on success alone, so a failed candidate leaves the caller's zone as it was.
    zone.keyRange = range (kLo, kHi);
    zone.velRange = range (vLo, vHi);
    return true;
}
} // namespace

SF2WriteLayout SF2WriteLayout::plain (const std::vector<SF2WritePreset>& presets, size_t numSamples)
{
    SF2WriteLayout layout;
    for (const auto& p : presets)
    {
        Instrument inst { p.name, {}, {} };
        for (const auto& z : p.zones)
            if (written (z, numSamples))
                inst.zones.push_back (SF2Writer::zoneGenerators (z));
        // The size before the push is the index of the instrument added next, so these two lines
        // must keep their order. A preset without written zones still gets both entries.
        layout.presetZones.push_back ({ PresetZone { layout.instruments.size() } });
        layout.instruments.push_back (std::move (inst));
    }
    return layout;
}

SF2WriteLayout SF2WriteLayout::shared (const std::vector<SF2WritePreset>& presets, size_t numSamples,
                                      const std::vector<SF2Instrument>& sources)
{
    const auto groupOf = [numSamples] (const SF2Zone* from, const SF2Zone* to, std::string name)
    {
        Group g;
        g.name = std::move (name);
        for (auto* z = from; z != to; ++z)
            if (written (*z, numSamples))
            {
                g.zones.push_back (*z);
                g.gens.push_back (SF2Writer::zoneGenerators (*z));
            }
        return g;
    };

    // Every preset's groups.
    std::vector<std::vector<Group>> groups;
    // Groups are completed before any pointer to one is taken below, because growing these vectors
    // would move them.
    for (const auto& p : presets)
    {
        auto& mine = groups.emplace_back();
        for (size_t i = 0; i < p.zones.size();)
        {
            // The zone at i matches itself, so j always moves past i and the loop ends.
            size_t j = i;
            while (j < p.zones.size() && p.zones[j].layerIndex == p.zones[i].layerIndex
                   && p.zones[j].layerName == p.zones[i].layerName)
                ++j;
            auto g = groupOf (p.zones.data() + i, p.zones.data() + j, p.zones[i].layerName.empty() ? p.name : p.zones[i].layerName);
            // A group whose samples are all missing is dropped.
            if (! g.zones.empty())
                mine.push_back (std::move (g));
            i = j;
        }
    }

    // What a group may be cut from, by layer name: the instruments the bank was read with, then
    // the group with the most zones.
    std::map<std::string, std::vector<Group>> bases;
    for (const auto& inst : sources)
    {
        auto g = groupOf (inst.zones.data(), inst.zones.data() + inst.zones.size(), inst.name);
        if (! g.zones.empty())
            bases[inst.name].push_back (std::move (g));
    }
    std::map<std::string, const Group*> widest;
    for (const auto& mine : groups)
        for (const auto& g : mine)
        {
            auto& w = widest[g.name];
            // On a tie the earlier group stays.
            if (w == nullptr || g.zones.size() > w->zones.size())
                w = &g;
        }

    SF2WriteLayout layout;
    std::map<std::vector<uint32_t>, size_t> known;   // an instrument's generators -> its index
    const auto instrumentOf = [&] (const Group& g)
    {
        auto key = keyOf (g);
        const auto found = known.find (key);
        if (found != known.end())
            return found->second;
        // Records the index before the instrument is added, when the size is still that index.
        known.emplace (std::move (key), layout.instruments.size());
        layout.instruments.push_back (withGlobalZone (g.name, g.gens));
        return layout.instruments.size() - 1;
    };
    for (const auto& mine : groups)
    {
        // Added even for a preset without groups, so that presetZones stays aligned with the
        // presets.
        auto& zones = layout.presetZones.emplace_back();
        for (const auto& g : mine)
        {
            std::vector<const Group*> candidates;
            for (const auto& b : bases[g.name])
                candidates.push_back (&b);
            candidates.push_back (widest[g.name]);
            PresetZone zone;
            // The first fitting candidate wins and its ranges are left in zone. A group is not cut
            // from itself, so the widest one, if no source fits, is written whole and without a
            // cut.
            const auto cut = std::find_if (candidates.begin(), candidates.end(),
                                           [&] (const Group* b) { return b != &g && cutGives (*b, g, zone); });
            if (cut == candidates.end())
                zone = {};
            zone.instrument = instrumentOf (cut != candidates.end() ? **cut : g);
            zones.push_back (zone);
        }
    }
    return layout;
}

SF2WriteLayout SF2WriteLayout::choose (const std::vector<SF2WritePreset>& presets, size_t numSamples,
                                      const std::vector<SF2Instrument>& sources)
{
    auto layout = plain (presets, numSamples);
    return layout.fits() ? layout : shared (presets, numSamples, sources);
}

std::vector<SF2Writer::Gen> SF2WriteLayout::presetGenerators (const PresetZone& zone)
{
    // The format wants the key range first, then the velocity range, and the instrument last. The
    // 16-bit cast keeps the index intact as long as the layout fits.
    std::vector<SF2Writer::Gen> g;
    if (zone.keyRange != fullRange)
        g.push_back ({ 43, zone.keyRange });
    if (zone.velRange != fullRange)
        g.push_back ({ 44, zone.velRange });
    g.push_back ({ 41, (uint16_t) zone.instrument });
    return g;
}

size_t SF2WriteLayout::numPresetZones() const
{
    size_t n = 0;
    for (const auto& p : presetZones)
        n += p.size();
    return n;
}

size_t SF2WriteLayout::numPresetGenerators() const
{
    size_t n = 0;
    // Counted from the same list the writer stores, so the two cannot drift apart: 1 to 3
    // generators a zone.
    for (const auto& p : presetZones)
        for (const auto& z : p)
            n += presetGenerators (z).size();
    return n;
}

size_t SF2WriteLayout::numInstrumentZones() const
{
    size_t n = 0;
    for (const auto& inst : instruments)
        n += inst.zones.size() + (inst.global.empty() ? 0 : 1);
    return n;
}

size_t SF2WriteLayout::numGenerators() const
{
    size_t n = 0;
    for (const auto& inst : instruments)
    {
        n += inst.global.size();
        for (const auto& z : inst.zones)
            n += z.size();
    }
    return n;
}

bool SF2WriteLayout::fits() const
{
    // The terminal records take one more index in every table.
    return instruments.size() + 1 <= SF2Writer::maxIndex && numPresetZones() + 1 <= SF2Writer::maxIndex
           && numPresetGenerators() + 1 <= SF2Writer::maxIndex && numInstrumentZones() + 1 <= SF2Writer::maxIndex
           && numGenerators() + 1 <= SF2Writer::maxIndex;
}
