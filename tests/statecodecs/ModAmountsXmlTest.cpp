/*
 * Checks how a ModAmounts record is written as XML attributes under a name prefix and what reading
 * makes of them. saveModAmounts puts the record on an element, whose attributes are compared as
 * text or handed to loadModAmounts to fill a second record. Reading replaces the record: an absent
 * attribute resets its field instead of leaving it. isNeutral tells whether a record has any
 * effect, while saveModAmountsIfUsed also keeps a neutral record that has slews.
 */
#include "core/modulation/ModAmountsXml.h"
#include "statecodecs/CodecTestSupport.h"
#include <array>
#include <cmath>

using codectest::attributes;

TEST (ModAmountsXml, FreshRecordWritesSixteenZeroAttributes)
{
    ModAmounts m;
    juce::XmlElement e ("E");
    saveModAmounts (&e, "cutoffMod", m);
    // Comparing the whole element fixes the names, their order and the way a zero is written. Key
    // follow and key curve are left out, being at their defaults.
    EXPECT_EQ (codectest::oneLine (e),
               "<E cutoffModCc74=\"0.0\" cutoffModPressure=\"0.0\" cutoffModPitchbend=\"0.0\" cutoffModVelocity=\"0.0\" "
               "cutoffModModWheel=\"0.0\" cutoffModKeyTrack=\"0.0\" cutoffModSlewRise=\"0.0\" cutoffModSlewFall=\"0.0\" "
               "cutoffModLfo0=\"0.0\" cutoffModLfo1=\"0.0\" cutoffModLfo2=\"0.0\" cutoffModLfo3=\"0.0\" "
               "cutoffModEnv0=\"0.0\" cutoffModEnv1=\"0.0\" cutoffModEnv2=\"0.0\" cutoffModEnv3=\"0.0\"/>");
}

TEST (ModAmountsXml, KeyFollowAndKeyCurveAreWrittenOnlyWhenSet)
{
    ModAmounts m;
    m.keyFollow = 0.25f;
    m.pressure = 0.4f;
    juce::XmlElement e ("E");
    saveModAmounts (&e, "p", m);
    const auto a = attributes (e);
    // The sixteen fixed attributes plus key follow, which sits at index 6, between KeyTrack and
    // SlewRise.
    ASSERT_EQ (a.size(), 17);
    // 0.4 has no exact float; the stored float is widened to double and written with the digits
    // that show it. 0.25 is exact and stays short.
    EXPECT_EQ (a[1], "pPressure=0.4000000059604645");
    EXPECT_EQ (a[6], "pKeyFollow=0.25");
    EXPECT_FALSE (e.hasAttribute ("pKeyCurve"));

    // -0 is not written either.
    ModAmounts z;
    // -0 equals 0 in a numeric comparison, whereas a comparison of bits would write it.
    z.keyFollow = -0.0f;
    juce::XmlElement ez ("E");
    saveModAmounts (&ez, "p", z);
    EXPECT_FALSE (ez.hasAttribute ("pKeyFollow"));

    // Entry 60 set to 0: 256 characters, characters 120 and 121 both '0', the rest the default.
    ModAmounts c;
    // Two hex digits per key, so key 60 lies at characters 120 and 121. The default is 127 - key:
    // key 59 holds 68 (44) and key 61 holds 66 (42), which gives the 440042 looked for below.
    c.keyCurve[60] = 0;
    juce::XmlElement ec ("E");
    saveModAmounts (&ec, "p", c);
    const auto curve = ec.getStringAttribute ("pKeyCurve");
    ASSERT_EQ (curve.length(), 256);
    EXPECT_TRUE (curve.startsWith ("7f7e7d"));
    EXPECT_TRUE (curve.endsWith ("020100"));
    EXPECT_EQ (curve.substring (118, 124), "4400" "42");
    EXPECT_EQ (attributes (ec).size(), 17);
    EXPECT_EQ (attributes (ec)[6].upToFirstOccurrenceOf ("=", false, false), "pKeyCurve");
}

TEST (ModAmountsXml, KeyCurveReadingTable)
{
    // The text of the default curve, which the cases then damage. The padding matters for the last
    // sixteen keys, whose values need one digit.
    juce::String fine;
    for (int k = 0; k < 128; ++k)
        fine << juce::String::toHexString (127 - k).paddedLeft ('0', 2);
    // A text that is not 256 characters long is dropped as a whole, while a bad character in a
    // text of the right length affects its own key only. The last case replaces characters 20 and
    // 21, so key 10 reads 0a = 10 instead of 117.
    struct Case { juce::String text; int entry; int expected; } cases[] = {
        { fine.substring (2), 0, 127 },                 // 254 characters: the default curve
        { fine + "00", 0, 127 },                        // 258 characters: the default curve
        { "FF" + fine.substring (2), 0, 127 },          // upper case, held at 127
        { "g5" + fine.substring (2), 0, 5 },            // stray character skipped
        { "zz" + fine.substring (2), 0, 0 },            // no digit at all
        { fine.substring (0, 20) + "0a" + fine.substring (22), 10, 10 },
    };
    for (const auto& c : cases)
    {
        juce::XmlElement e ("E");
        e.setAttribute ("pKeyCurve", c.text);
        ModAmounts m;
        // Neither 3 is an expected result, so a reader that left the old curve in place would be
        // noticed.
        m.keyCurve[0] = 3;
        m.keyCurve[10] = 3;
        loadModAmounts (&e, "p", m);
        EXPECT_EQ (m.curve (c.entry), c.expected) << c.text.substring (0, 4) << " " << c.text.length();
        // Key 100 is undamaged in each text and keeps 127 - 100 = 27.
        EXPECT_EQ (m.curve (100), 27);
    }
}

TEST (ModAmountsXml, AbsentAttributesClearTheRecord)
{
    juce::Random r (7);
    ModAmounts m;
    codectest::randomise (m, r, false);
    // Makes sure at least one field is set, whatever the random numbers gave.
    m.cc74 = 3.0f;
    juce::XmlElement e ("E");
    e.setAttribute ("pcc74", 1.0);          // another case is another name
    e.setAttribute ("otherCc74", 1.0);
    loadModAmounts (&e, "p", m);
    ModAmounts fresh;
    codectest::expectSame (m, fresh, "empty group");
    EXPECT_TRUE (isNeutral (m));
}

TEST (ModAmountsXml, NeutralityAndTheGroupsThatAreWrittenOnlyWhenUsed)
{
    ModAmounts m;
    EXPECT_TRUE (isNeutral (m));
    // The limit lies between these two values: a depth of 1e-6 still counts as nothing, 2e-6 does
    // not.
    m.lfo[2] = 1e-6f;
    EXPECT_TRUE (isNeutral (m));
    m.lfo[2] = 2e-6f;
    EXPECT_FALSE (isNeutral (m));
    // Without the reset the LFO depth would already make the record non-neutral, and the curve
    // would not be tested.
    m.reset();
    m.keyCurve[5] = 0;
    EXPECT_FALSE (isNeutral (m));

    // Every depth counts, the slews do not.
    for (auto* depth : { &m.cc74, &m.pressure, &m.pitchbend, &m.velocity, &m.modWheel, &m.keyTrack, &m.keyFollow, &m.lfo[0],
                         &m.lfo[1], &m.lfo[2], &m.lfo[3], &m.env[0], &m.env[1], &m.env[2], &m.env[3] })
    {
        // One depth at a time, and a negative one, so that a test for values above the limit
        // without regard to sign would fail.
        m.reset();
        *depth = -0.5f;
        EXPECT_FALSE (isNeutral (m)) << "depth " << (const void*) depth;
    }

    // The curve is read several keys at a time, from where it lies in memory: in two neighbouring
    // records of an array one starts on an 8-byte boundary and the other does not. A change of
    // any one key, by any amount, is seen in both.
    static_assert (sizeof (ModAmounts) % 8 == 4, "neighbours lie differently");
    std::array<ModAmounts, 2> pair;
    for (auto& one : pair)
        for (int k = 0; k < 128; ++k)
            for (const int delta : { 1, 128, 255 })
            {
                // The sum wraps to 8 bits: for key 0, 127 + 255 = 382 becomes 126, one step down.
                // A delta of 128 flips the top bit alone, and none of the three brings back the
                // old value.
                one.keyCurve[(size_t) k] = (uint8_t) (127 - k + delta);
                EXPECT_FALSE (one.hasDefaultKeyCurve()) << "key " << k << " moved by " << delta;
                EXPECT_FALSE (isNeutral (one));
                // Put back before the next change, so a single key differs at any time.
                one.keyCurve[(size_t) k] = (uint8_t) (127 - k);
                EXPECT_TRUE (one.hasDefaultKeyCurve()) << "key " << k << " put back";
                EXPECT_TRUE (isNeutral (one));
            }

    // A record whose only settings are its slews is neutral, yet a conditional group keeps it:
    // dropping it would lose the slews at the next save.
    ModAmounts slews;
    slews.slewRise = 20.0f;
    slews.slewFall = 50.0f;
    EXPECT_TRUE (isNeutral (slews));
    juce::XmlElement e ("E");
    EXPECT_TRUE (saveModAmountsIfUsed (&e, "s", slews));
    EXPECT_EQ (e.getDoubleAttribute ("sSlewRise"), 20.0);
    ModAmounts back;
    loadModAmounts (&e, "s", back);
    codectest::expectSame (back, slews, "slews");

    juce::XmlElement none ("E");
    // The return value tells whether anything was written; an untouched record adds no attribute.
    EXPECT_FALSE (saveModAmountsIfUsed (&none, "s", ModAmounts()));
    EXPECT_EQ (none.getNumAttributes(), 0);
}

TEST (ModAmountsXml, NonFiniteDepthsAndSlewsReadAsZero)
{
    // 1e300 and -1e39 are finite as doubles but beyond the float range of about 3.4e38, so they
    // would turn infinite when narrowed.
    for (const char* text : { "nan", "inf", "-inf", "1e300", "-1e39", "NaN" })
    {
        juce::XmlElement e ("E");
        e.setAttribute ("pPressure", text);
        e.setAttribute ("pSlewFall", text);
        e.setAttribute ("pEnv3", text);
        e.setAttribute ("pKeyFollow", text);
        ModAmounts m;
        loadModAmounts (&e, "p", m);
        EXPECT_EQ (m.pressure.load(), 0.0f) << text;
        EXPECT_EQ (m.slewFall.load(), 0.0f) << text;
        EXPECT_EQ (m.env[3].load(), 0.0f) << text;
        EXPECT_EQ (m.keyFollow.load(), 0.0f) << text;
    }
    juce::XmlElement e ("E");
    // Leading spaces and trailing letters are tolerated; text without a number reads as 0.
    e.setAttribute ("pCc74", " 2.5abc");
    e.setAttribute ("pLfo0", "abc");
    ModAmounts m;
    loadModAmounts (&e, "p", m);
    EXPECT_EQ (m.cc74.load(), 2.5f);
    EXPECT_EQ (m.lfo[0].load(), 0.0f);
}

TEST (ModAmountsXml, RandomRecordsSurviveWriteReadWrite)
{
    juce::Random r (2026);
    for (int round = 0; round < 300; ++round)
    {
        ModAmounts a;
        codectest::randomise (a, r, false);
        juce::XmlElement e ("E");
        saveModAmounts (&e, "g", a);
        // The record goes through real text and the parser, so the printed digits must be enough
        // to recover the same floats.
        const auto text = codectest::oneLine (e);
        const auto parsed = juce::parseXML (text);
        ASSERT_NE (parsed, nullptr);
        ModAmounts b;
        loadModAmounts (parsed.get(), "g", b);
        codectest::expectSame (a, b, juce::String (round));
        juce::XmlElement again ("E");
        saveModAmounts (&again, "g", b);
        // The second text must equal the first, so repeated saves do not drift.
        ASSERT_EQ (codectest::oneLine (again), text);
    }
}
