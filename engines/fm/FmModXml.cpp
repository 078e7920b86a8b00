/*
 * Saves one set of modulation amounts as attributes whose names start with a given prefix, and
 * reads it back. ecrire omits a zero key follow and a default key curve, and lire restores exactly
 * those defaults when the attributes are absent. The name suffixes must therefore stay identical
 * in both functions.
 */
#include "engines/fm/FmModXml.h"
#include <cmath>

namespace FmModXml
{
namespace
{
// NaN and infinity become 0, the same result as a missing attribute.
float fini (double v) noexcept { return std::isfinite (v) ? (float) v : 0.0f; }
} // namespace

void ecrire (juce::XmlElement& e, const juce::String& p, const ModAmounts& m)
{
    e.setAttribute (p + "Cc74", (double) m.cc74.load());
    e.setAttribute (p + "Pressure", (double) m.pressure.load());
    e.setAttribute (p + "Pitchbend", (double) m.pitchbend.load());
    e.setAttribute (p + "Velocity", (double) m.velocity.load());
    e.setAttribute (p + "ModWheel", (double) m.modWheel.load());
    e.setAttribute (p + "KeyTrack", (double) m.keyTrack.load());
    if (m.keyFollow.load() != 0.0f)
        e.setAttribute (p + "KeyFollow", (double) m.keyFollow.load());
    if (! m.hasDefaultKeyCurve())
    {
        juce::String hex;
        hex.preallocateBytes (257);
        // Padding to two digits gives each entry a fixed place: 5 is written "05", and entry k
        // starts at character 2 * k.
        for (const auto& b : m.keyCurve)
            hex << juce::String::toHexString ((int) b.load()).paddedLeft ('0', 2);
        e.setAttribute (p + "KeyCurve", hex);
    }
    e.setAttribute (p + "SlewRise", (double) m.slewRise.load());
    e.setAttribute (p + "SlewFall", (double) m.slewFall.load());
    for (int k = 0; k < 4; ++k)
        e.setAttribute (p + "Lfo" + juce::String (k), (double) m.lfo[(size_t) k].load());
    for (int k = 0; k < 4; ++k)
        e.setAttribute (p + "Env" + juce::String (k), (double) m.env[(size_t) k].load());
}

void lire (const juce::XmlElement& e, const juce::String& p, ModAmounts& m)
{
    auto v = [&] (const char* nom) { return fini (e.getDoubleAttribute (p + nom, 0.0)); };
    m.cc74.store (v ("Cc74"));
    m.pressure.store (v ("Pressure"));
    m.pitchbend.store (v ("Pitchbend"));
    m.velocity.store (v ("Velocity"));
    m.modWheel.store (v ("ModWheel"));
    m.keyTrack.store (v ("KeyTrack"));
    m.keyFollow.store (v ("KeyFollow"));
    m.slewRise.store (v ("SlewRise"));
    m.slewFall.store (v ("SlewFall"));
    for (int k = 0; k < 4; ++k)
    {
        m.lfo[(size_t) k].store (fini (e.getDoubleAttribute (p + "Lfo" + juce::String (k), 0.0)));
        m.env[(size_t) k].store (fini (e.getDoubleAttribute (p + "Env" + juce::String (k), 0.0)));
    }
    const juce::String hex = e.getStringAttribute (p + "KeyCurve");
    // The curve is accepted whole or not at all: a wrong length or a stray character gives the
    // default falling line, from 127 at key 0 to 0 at key 127.
    bool lue = hex.length() == 256 && hex.containsOnly ("0123456789abcdefABCDEF");
    for (int k = 0; k < 128; ++k)
        m.keyCurve[(size_t) k].store (lue ? (uint8_t) hex.substring (2 * k, 2 * k + 2).getHexValue32()
                                           : (uint8_t) (127 - k));
}
} // namespace FmModXml
