/*
 * Stores a zone's shape as XML attributes and reads it back, with one table of fields driving both
 * directions. Writing leaves out values equal to a default zone's, and reading fills the gaps from
 * the same default, so the two must agree on what a default zone is. Fields outside the table,
 * apart from the layer's index and name, are left alone.
 */
#include "engines/sampler/ZoneShapeXml.h"
#include "engines/sampler/SamplerXmlValues.h"

namespace
{
// Ties an attribute name to a zone member through a member pointer, so a new float field needs
// only a row in the table. The name is part of the stored format: after renaming one, elements
// written earlier would read as the default for that field.
struct FloatField
{
    const char* name;
    float SF2Zone::*member;
    float lo, hi;   // what a bank's generators can give; a value outside is brought inside
};

constexpr float longest = 1.0e9f, reach = 12000.0f;

// The attributes carry the fields' own names.
constexpr FloatField floatFields[] = {
    { "attack", &SF2Zone::attack, 0.0f, longest },           { "hold", &SF2Zone::hold, 0.0f, longest },
    { "decay", &SF2Zone::decay, 0.0f, longest },             { "sustain", &SF2Zone::sustain, 0.0f, 144.0f },
    { "release", &SF2Zone::release, 0.0f, longest },         { "delay", &SF2Zone::delay, 0.0f, longest },
    { "keyToHold", &SF2Zone::keyToHold, -1200.0f, 1200.0f }, { "keyToDecay", &SF2Zone::keyToDecay, -1200.0f, 1200.0f },
    { "filterCutoff", &SF2Zone::filterCutoff, 0.0f, 13500.0f }, { "filterQ", &SF2Zone::filterQ, 0.0f, 96.0f },
    { "modEnvToFilter", &SF2Zone::modEnvToFilter, -reach, reach },
    { "modDelay", &SF2Zone::modDelay, 0.0f, longest },       { "modAttack", &SF2Zone::modAttack, 0.0f, longest },
    { "modHold", &SF2Zone::modHold, 0.0f, longest },         { "modDecay", &SF2Zone::modDecay, 0.0f, longest },
    { "modSustain", &SF2Zone::modSustain, 0.0f, 1.0f },      { "modRelease", &SF2Zone::modRelease, 0.0f, longest },
    { "modEnvToPitch", &SF2Zone::modEnvToPitch, -reach, reach },
    { "modLfoDelay", &SF2Zone::modLfoDelay, 0.0f, longest }, { "modLfoHz", &SF2Zone::modLfoHz, 0.0f, 200.0f },
    { "modLfoToPitch", &SF2Zone::modLfoToPitch, -reach, reach }, { "modLfoToFilter", &SF2Zone::modLfoToFilter, -reach, reach },
    { "modLfoToVolume", &SF2Zone::modLfoToVolume, -96.0f, 96.0f },
    { "vibLfoDelay", &SF2Zone::vibLfoDelay, 0.0f, longest }, { "vibLfoHz", &SF2Zone::vibLfoHz, 0.0f, 200.0f },
    { "vibLfoToPitch", &SF2Zone::vibLfoToPitch, -reach, reach },
};
} // namespace

namespace ZoneShapeXml
{
using namespace SamplerXmlValues;

void write (juce::XmlElement& element, const SF2Zone& z)
{
    // Changing a default in SF2Zone also changes how elements already stored without that
    // attribute read.
    static const SF2Zone plain;
    for (const auto& f : floatFields)
        if (z.*f.member != plain.*f.member)
            setReal (element, f.name, z.*f.member);
    if (z.layerIndex != plain.layerIndex)
        setInt (element, "layerIndex", z.layerIndex);
    if (! z.layerName.empty())
        element.setAttribute ("layerName", juce::String::fromUTF8 (z.layerName.c_str()));
}

void read (const XmlLecture::Index& a, SF2Zone& z)
{
    static const SF2Zone plain;
    // The limits apply to the fallback too, so a default must lie inside its row's range to
    // survive. A stored sustain of 200 comes back as 144.
    for (const auto& f : floatFields)
        z.*f.member = juce::jlimit (f.lo, f.hi, a.getFiniteFloat (f.name, plain.*f.member));
    // A negative index is raised to 0, the same value an absent attribute gives.
    z.layerIndex = juce::jmax (0, a.getInt ("layerIndex", 0));
    z.layerName = a.getString ("layerName").toStdString();
}
} // namespace ZoneShapeXml
