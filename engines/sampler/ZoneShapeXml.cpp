#include "engines/sampler/ZoneShapeXml.h"
#include "engines/sampler/SamplerXmlValues.h"

namespace
{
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
    { "wheelToVibrato", &SF2Zone::wheelToVibrato, -reach, reach },
    { "pressureToVibrato", &SF2Zone::pressureToVibrato, -reach, reach },
};

// The modulator list as text: one group "source,destination,amount,amountSource,transform" per
// modulator, groups separated by blanks.
juce::String modulatorText (const SF2ModulatorList& list)
{
    juce::StringArray groups;
    for (int i = 0; i < juce::jlimit (0, SF2ModulatorList::capacity, (int) list.count); ++i)
    {
        const auto& m = list.items[i];
        groups.add (juce::String (m.source) + "," + juce::String (m.destination) + "," + juce::String (m.amount) + ","
                    + juce::String (m.amountSource) + "," + juce::String (m.transform));
    }
    return groups.joinIntoString (" ");
}

bool sameList (const SF2ModulatorList& a, const SF2ModulatorList& b)
{
    if (a.count != b.count)
        return false;
    for (int i = 0; i < a.count && i < SF2ModulatorList::capacity; ++i)
    {
        const auto &x = a.items[i], &y = b.items[i];
        if (! x.sameAs (y) || x.amount != y.amount || x.transform != y.transform)
            return false;
    }
    return true;
}

// A whole decimal number in [lo, hi], or false.
bool wholeNumber (const juce::String& text, int lo, int hi, int& out)
{
    const auto t = text.trim();
    if (t.isEmpty() || t.length() > 7 || ! t.substring (t[0] == '-' ? 1 : 0).containsOnly ("0123456789")
        || t == "-")
        return false;
    out = t.getIntValue();
    return out >= lo && out <= hi;
}

SF2ModulatorList modulatorsFrom (const juce::String& text)
{
    SF2ModulatorList list;
    for (const auto& group : juce::StringArray::fromTokens (text, " ", {}))
    {
        if (list.count >= SF2ModulatorList::capacity)
            break;
        const auto parts = juce::StringArray::fromTokens (group, ",", {});
        int v[5] {};
        if (parts.size() != 5 || ! wholeNumber (parts[0], 0, 65535, v[0]) || ! wholeNumber (parts[1], 0, 65535, v[1])
            || ! wholeNumber (parts[2], -32768, 32767, v[2]) || ! wholeNumber (parts[3], 0, 65535, v[3])
            || ! wholeNumber (parts[4], 0, 65535, v[4]))
            continue;
        list.items[list.count++] = { (uint16_t) v[0], (uint16_t) v[1], (int16_t) v[2], (uint16_t) v[3], (uint16_t) v[4] };
    }
    return list;
}
} // namespace

namespace ZoneShapeXml
{
using namespace SamplerXmlValues;

void write (juce::XmlElement& element, const SF2Zone& z)
{
    static const SF2Zone plain;
    for (const auto& f : floatFields)
        if (z.*f.member != plain.*f.member)
            setReal (element, f.name, z.*f.member);
    if (! sameList (z.modulators, plain.modulators))
        element.setAttribute ("modulators", modulatorText (z.modulators));
    if (z.layerIndex != plain.layerIndex)
        setInt (element, "layerIndex", z.layerIndex);
    if (! z.layerName.empty())
        element.setAttribute ("layerName", juce::String::fromUTF8 (z.layerName.c_str()));
}

void read (const XmlLecture::Index& a, SF2Zone& z)
{
    static const SF2Zone plain;
    for (const auto& f : floatFields)
        z.*f.member = juce::jlimit (f.lo, f.hi, a.getFiniteFloat (f.name, plain.*f.member));
    z.modulators = a.has ("modulators") ? modulatorsFrom (a.getString ("modulators")) : plain.modulators;
    z.layerIndex = juce::jmax (0, a.getInt ("layerIndex", 0));
    z.layerName = a.getString ("layerName").toStdString();
}
} // namespace ZoneShapeXml
