#pragma once
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlAttributes.h"
#include <array>
#include <atomic>

/** The ten mixer values of one half of a layer pair (a sampler layer, or the synth layer of the
    same number) as XML attributes, shared by the whole-instrument `Mixer` block and the layer
    bundle's `LayerMixer`. Thread: the caller's (message, or a preview renderer's own thread). */
namespace MixerFields
{
/** The fields in stored order: volume, pan, muted, active, group, name (the strip, indices 0..5),
    then keyLo, keyHi, velLo, velHi (the zone, 6..9). */
constexpr int numFields = 10, firstZoneField = 6;

/** Visits fields first..last-1 of one half of `mixer` (MixerValues, or anything with its members),
    calling v (name, member array, value when absent).
    A name is `prefix` + the field's name with its first letter raised (the field's own name when
    the prefix is empty), then `suffix`: ("layer", "2") gives "layerVolume2", ("", "") "volume". */
template <typename Mixer, typename V>
void visitHalf (Mixer& p, bool synthHalf, const juce::String& prefix, const juce::String& suffix,
                int first, int last, V&& v)
{
    const auto named = [&] (const char* base) {
        const juce::String b (base);
        return (prefix.isEmpty() ? b : prefix + b.substring (0, 1).toUpperCase() + b.substring (1)) + suffix;
    };
    auto field = [&] (int k, const char* base, auto& member, auto absent) {
        if (k >= first && k < last)
            v (named (base), member, absent);
    };
    const bool s = synthHalf;
    field (0, "volume", s ? p.moogVolume : p.layerVolume, 1.0f);
    field (1, "pan", s ? p.moogPan : p.layerPan, 0.0f);
    field (2, "muted", s ? p.moogMuted : p.layerMuted, false);
    field (3, "active", s ? p.moogActive : p.layerActive, true);
    field (4, "group", s ? p.moogGroup : p.layerGroup, 0);
    field (5, "name", s ? p.moogName : p.layerName, juce::String());
    field (6, "keyLo", s ? p.moogKeyLo : p.layerKeyLo, 0);
    field (7, "keyHi", s ? p.moogKeyHi : p.layerKeyHi, 127);
    field (8, "velLo", s ? p.moogVelLo : p.layerVelLo, 0);
    field (9, "velHi", s ? p.moogVelHi : p.layerVelHi, 127);
}

/** Writes entry n of each visited member: reals as the framework's double text, switches 1 or 0. */
struct Writer
{
    XmlLecture::AttributeWriter& e;
    size_t n;
    void operator() (const juce::String& name, const std::array<std::atomic<float>, 4>& a, float) const { e.setFloat (name, a[n].load()); }
    void operator() (const juce::String& name, const std::array<std::atomic<bool>, 4>& a, bool) const { e.set (name, a[n].load() ? 1 : 0); }
    void operator() (const juce::String& name, const std::array<std::atomic<int>, 4>& a, int) const { e.set (name, a[n].load()); }
    void operator() (const juce::String& name, const std::array<juce::String, 4>& a, const juce::String&) const { e.set (name, a[n]); }
};

/** Reads entry n of each visited member: absent attributes and reals that are not finite take the
    value when absent; switches are on when their integer is not 0; nothing else is range-checked. */
struct Reader
{
    const XmlLecture::Index& e;
    size_t n;
    void operator() (const juce::String& name, std::array<std::atomic<float>, 4>& a, float absent) const { a[n] = e.getFiniteFloat (name, absent); }
    void operator() (const juce::String& name, std::array<std::atomic<bool>, 4>& a, bool absent) const { a[n] = e.getFlag (name, absent); }
    void operator() (const juce::String& name, std::array<std::atomic<int>, 4>& a, int absent) const { a[n] = e.getInt (name, absent); }
    void operator() (const juce::String& name, std::array<juce::String, 4>& a, const juce::String& absent) const { a[n] = e.getString (name, absent); }
};
} // namespace MixerFields
