/*
 * Checks how a sampler zone's shape travels through XML attributes: a write and read round trip,
 * reading of damaged values, and reading of attributes that are no longer used.
 * ZoneShapeXml::write fills an element from a zone, and readBack turns an element into a new zone
 * through an XmlLecture::Index. Because readBack starts from a default zone, a field without an
 * attribute shows up as its default.
 */
#include "engines/sampler/ZoneShapeXml.h"
#include <gtest/gtest.h>

namespace
{
// A zone whose every shape field is away from a default zone's.
SF2Zone shapedZone()
{
    // A field left at its default would pass the round trip even if it were never written, so a
    // field added to the shape needs a value here that differs from its default, and a check in
    // the test below.
    SF2Zone z;
    z.attack = 0.02f; z.hold = 0.1f; z.decay = 3.5f; z.sustain = 96.0f; z.release = 0.8f;
    z.delay = 0.01f; z.keyToHold = 50.0f; z.keyToDecay = -70.0f;
    z.filterCutoff = 9000.0f; z.filterQ = 4.5f; z.modEnvToFilter = -1200.0f;
    z.modDelay = 0.02f; z.modAttack = 0.03f; z.modHold = 0.04f; z.modDecay = 0.5f; z.modSustain = 0.25f;
    z.modRelease = 0.6f; z.modEnvToPitch = 30.0f;
    z.modLfoDelay = 0.2f; z.modLfoHz = 5.5f; z.modLfoToPitch = 12.0f; z.modLfoToFilter = 600.0f; z.modLfoToVolume = -3.0f;
    z.vibLfoDelay = 0.3f; z.vibLfoHz = 6.25f; z.vibLfoToPitch = 15.0f;
    z.layerIndex = 3;
    z.layerName = "Grand \xc3\xa9t\xc3\xa9";
    return z;
}

SF2Zone readBack (const juce::XmlElement& e)
{
    SF2Zone z;
    ZoneShapeXml::read (XmlLecture::Index (e), z);
    return z;
}
} // namespace

TEST (ZoneShapeXml, EveryShapeFieldTravelsAndAPlainZoneWritesNothing)
{
    const auto z = shapedZone();
    juce::XmlElement e ("Zone");
    ZoneShapeXml::write (e, z);
    const auto b = readBack (e);
    // Member pointers let one loop compare the float fields of both zones. A failure prints the
    // position in this list, counted from 0; the layer's index and name are not floats and are
    // checked on their own.
    const float SF2Zone::*fields[] = {
        &SF2Zone::attack, &SF2Zone::hold, &SF2Zone::decay, &SF2Zone::sustain, &SF2Zone::release, &SF2Zone::delay,
        &SF2Zone::keyToHold, &SF2Zone::keyToDecay, &SF2Zone::filterCutoff, &SF2Zone::filterQ, &SF2Zone::modEnvToFilter,
        &SF2Zone::modDelay, &SF2Zone::modAttack, &SF2Zone::modHold, &SF2Zone::modDecay, &SF2Zone::modSustain,
        &SF2Zone::modRelease, &SF2Zone::modEnvToPitch, &SF2Zone::modLfoDelay, &SF2Zone::modLfoHz, &SF2Zone::modLfoToPitch,
        &SF2Zone::modLfoToFilter, &SF2Zone::modLfoToVolume, &SF2Zone::vibLfoDelay, &SF2Zone::vibLfoHz,
        &SF2Zone::vibLfoToPitch,
    };
    for (size_t i = 0; i < std::size (fields); ++i)
        EXPECT_EQ (b.*fields[i], z.*fields[i]) << "field " << i;
    EXPECT_EQ (b.layerIndex, 3);
    EXPECT_EQ (b.layerName, z.layerName);

    juce::XmlElement plain ("Zone");
    ZoneShapeXml::write (plain, SF2Zone());
    // Attributes are written only for values away from the defaults, so a default zone leaves the
    // element empty. The reader must therefore supply the same defaults that the writer leaves
    // out.
    EXPECT_EQ (plain.getNumAttributes(), 0);
}

TEST (ZoneShapeXml, DamagedValuesReadAsAPlainZoneOrInsideTheirRange)
{
    const SF2Zone plain;
    struct Case { const char* attribute; const char* text; float SF2Zone::*field; float expected; };
    // Finite values outside a field's range go to its nearest end: a sustain of 500 becomes 144
    // and a modLfoToPitch of -99999 becomes -12000. nan and inf have no useful nearest end and
    // give the default, which is taken from a plain zone rather than written as a number.
    const Case cases[] = {
        { "attack", "-4", &SF2Zone::attack, 0.0f },
        { "sustain", "500", &SF2Zone::sustain, 144.0f },
        { "filterCutoff", "nan", &SF2Zone::filterCutoff, plain.filterCutoff },
        { "filterQ", "inf", &SF2Zone::filterQ, plain.filterQ },
        { "modSustain", "2", &SF2Zone::modSustain, 1.0f },
        { "vibLfoHz", "1e30", &SF2Zone::vibLfoHz, 200.0f },
        { "modLfoToPitch", "-99999", &SF2Zone::modLfoToPitch, -12000.0f },
    };
    for (const auto& c : cases)
    {
        juce::XmlElement e ("Zone");
        // Set as text, so the damaged value reaches the reader exactly as it would stand in a
        // file.
        e.setAttribute (c.attribute, c.text);
        EXPECT_EQ (readBack (e).*c.field, c.expected) << c.attribute << "=" << c.text;
    }
}

// A zone stored with modulators and the wheel's and pressure's vibrato reads as the same zone
// without them, and is written again without them.
TEST (ZoneShapeXml, StoredModulatorAttributesLoadAndAreIgnored)
{
    // Both elements carry the same two shape values and differ only in the three ignored
    // attributes, so any difference after the round trip must come from those.
    juce::XmlElement stored ("Zone");
    stored.setAttribute ("attack", 0.02);
    stored.setAttribute ("vibLfoToPitch", 15.0);
    stored.setAttribute ("modulators", "1282,48,-960,0,2 2,8,-2400,0,0 x,1");
    stored.setAttribute ("wheelToVibrato", 50.0);
    stored.setAttribute ("pressureToVibrato", 20.0);
    juce::XmlElement bare ("Zone");
    bare.setAttribute ("attack", 0.02);
    bare.setAttribute ("vibLfoToPitch", 15.0);

    const auto z = readBack (stored);
    juce::XmlElement fromStored ("Zone"), fromBare ("Zone");
    ZoneShapeXml::write (fromStored, z);
    ZoneShapeXml::write (fromBare, readBack (bare));
    // The false means that attribute order counts too, so the two written zones must match in
    // order as well as in values.
    EXPECT_TRUE (fromStored.isEquivalentTo (&fromBare, false));
    EXPECT_FALSE (fromStored.hasAttribute ("modulators"));
    EXPECT_FALSE (fromStored.hasAttribute ("wheelToVibrato"));
    // Confirms that the shape values stored beside the ignored attributes were read; two zones
    // that had both lost them would also be equal above.
    EXPECT_FLOAT_EQ (z.attack, 0.02f);
    EXPECT_FLOAT_EQ (z.vibLfoToPitch, 15.0f);
}
