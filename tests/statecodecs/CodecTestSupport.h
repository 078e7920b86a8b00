/*
 * Helpers shared by the codec tests: they turn an XML element into text that can be compared, fill
 * a ModAmounts with random values, and compare two such records exactly. A round-trip test
 * randomises a record, writes and reads it, then hands both copies to expectSame.
 */
#pragma once
#include "core/modulation/ModAmounts.h"
#include <juce_core/juce_core.h>
#include <gtest/gtest.h>

namespace codectest
{
/** The attributes of an element as "name=value" lines, in order. */
inline juce::StringArray attributes (const juce::XmlElement& e)
{
    juce::StringArray out;
    for (int i = 0; i < e.getNumAttributes(); ++i)
        out.add (e.getAttributeName (i) + "=" + e.getAttributeValue (i));
    return out;
}

/** The element as one line of text without a header. */
inline juce::String oneLine (const juce::XmlElement& e)
{
    return e.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

/** A record with every field set from the random source (depths, curve, slews). */
inline void randomise (ModAmounts& m, juce::Random& r, bool sparse = true)
{
    m.reset();
    // About one sparse record in three stays as reset left it, so codecs also meet wholly neutral
    // records.
    if (sparse && r.nextInt (3) == 0)
        return;
    // The exponent runs from -3 to 3, which mixes tiny and large magnitudes: a draw of 0.75 with
    // exponent 3 gives 0.25 * 1000 = 250.
    auto value = [&r] { return (r.nextFloat() - 0.5f) * std::pow (10.0f, (float) r.nextInt (7) - 3.0f); };
    for (auto* a : { &m.cc74, &m.pressure, &m.pitchbend, &m.velocity, &m.modWheel, &m.keyTrack, &m.keyFollow,
                     &m.slewRise, &m.slewFall })
        if (r.nextBool())
            a->store (value());
    for (size_t i = 0; i < 4; ++i)
    {
        if (r.nextBool()) m.lfo[i] = value();
        if (r.nextBool()) m.env[i] = value();
    }
    if (r.nextBool())
        for (auto& k : m.keyCurve)
            k = (uint8_t) r.nextInt (128);
}

inline void expectSame (const ModAmounts& a, const ModAmounts& b, const juce::String& where)
{
    for (auto [x, y] : { std::pair { &a.cc74, &b.cc74 }, { &a.pressure, &b.pressure }, { &a.pitchbend, &b.pitchbend },
                         { &a.velocity, &b.velocity }, { &a.modWheel, &b.modWheel }, { &a.keyTrack, &b.keyTrack },
                         { &a.keyFollow, &b.keyFollow }, { &a.slewRise, &b.slewRise }, { &a.slewFall, &b.slewFall } })
        EXPECT_EQ (x->load(), y->load()) << where;
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ (a.lfo[i].load(), b.lfo[i].load()) << where;
        EXPECT_EQ (a.env[i].load(), b.env[i].load()) << where;
    }
    // ASSERT leaves this function at the first differing key, so one wrong curve gives one
    // message, not 128.
    for (int k = 0; k < 128; ++k)
        ASSERT_EQ (a.curve (k), b.curve (k)) << where << " key " << k;
}
} // namespace codectest
