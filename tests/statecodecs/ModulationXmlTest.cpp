/*
 * Checks the XML of four envelopes and four LFOs, written by writeModulation as one Modulation
 * element with an Env or Lfo child for each. Two readers take it back: readModulation keeps the
 * plain values whose attributes are absent, while readModulationDocument gives them defaults and
 * limits some ranges. Both work on the elements they find, so a slot without an element keeps its
 * contents. Golden texts fix the written form, a hand-made tree shows where the readers part, and
 * random blocks show that they agree on what the writer produces.
 */
#include "core/modulation/ModAmountsXml.h"
#include "engines/common/ChainModulationXml.h"
#include "statecodecs/CodecTestSupport.h"

namespace
{
// The codec takes pointers to the first envelope and LFO without a length, so the arrays must hold
// the four of each that it handles.
struct Block
{
    std::array<ModEnvData, 4> envs;
    std::array<ModLfoData, 4> lfos;
};
} // namespace

TEST (ModulationXml, DefaultBlockGolden)
{
    Block b;
    juce::XmlElement parent ("P");
    ChainModulationXml::writeModulation (&parent, b.envs.data(), b.lfos.data());
    const auto* m = parent.getChildByName ("Modulation");
    ASSERT_NE (m, nullptr);
    // Envelopes come first, at children 0 to 3, then the LFOs at 4 to 7; the lookups below rely on
    // that order.
    ASSERT_EQ (m->getNumChildElements(), 8);
    for (int i = 0; i < 4; ++i)
    {
        const auto* env = m->getChildElement (i);
        EXPECT_EQ (env->getTagName(), "Env");
        // No modulation attribute follows trig, because the groups of a default envelope are
        // unused and left out.
        EXPECT_EQ (codectest::attributes (*env).joinIntoString (" "),
                   "i=" + juce::String (i) + " attack=0.009999999776482582 hold=0.0 decay=0.2000000029802322 "
                   "sustain=0.800000011920929 release=0.5 atkCurve=0.0 decCurve=0.0 relCurve=0.0 trig=1");
        const auto* lfo = m->getChildElement (4 + i);
        EXPECT_EQ (lfo->getTagName(), "Lfo");
        const auto a = codectest::attributes (*lfo);
        // The first fourteen attributes: the thirteen of the LFO itself, then the first of the
        // depth group.
        EXPECT_EQ (a.joinIntoString (" ", 0, 14),
                   "i=" + juce::String (i) + " wave=0 rate=1.0 synced=0 syncDiv=4 depth=1.0 phase=0.0 smoothMs=0.0 "
                   "trigMode=0 delayMs=0.0 gridX=8 direction=0 numPoints=0 depthModCc74=0.0");
        // The depth group is written even when neutral, with its sixteen fixed attributes; the
        // rate, phase, smooth and delay groups are not.
        EXPECT_EQ (a.size(), 13 + 16);
        EXPECT_FALSE (lfo->hasAttribute ("depthModKeyFollow"));
    }
}

TEST (ModulationXml, BreakpointsAndGroups)
{
    Block b;
    auto& l = b.lfos[1];
    l.setNumPoints (3);
    for (int j = 0; j < 3; ++j)
    {
        // Gives the points (0, 1), (0.25, 0.5) and (0.5, 0), which floats hold exactly, so they
        // can be compared as short text.
        l.points[(size_t) j].t = 0.25f * (float) j;
        l.points[(size_t) j].v = 1.0f - 0.5f * (float) j;
    }
    l.rateMod.slewRise = 30.0f;            // slews only: written all the same
    b.envs[2].sustainMod.cc74 = 0.5f;
    juce::XmlElement parent ("P");
    ChainModulationXml::writeModulation (&parent, b.envs.data(), b.lfos.data());
    // Child 5 is LFO 1, after the four envelopes.
    const auto* lfo = parent.getChildByName ("Modulation")->getChildElement (5);
    const auto a = codectest::attributes (*lfo);
    // Starts at index 13, right after numPoints: two attributes for each of the three points.
    EXPECT_EQ (a.joinIntoString (" ", 13, 6), "pt_t_0=0.0 pt_v_0=1.0 pt_t_1=0.25 pt_v_1=0.5 pt_t_2=0.5 pt_v_2=0.0");
    EXPECT_EQ (lfo->getDoubleAttribute ("rateModSlewRise"), 30.0);
    EXPECT_TRUE (parent.getChildByName ("Modulation")->getChildElement (2)->hasAttribute ("sustainModCc74"));

    // A new block, so what is found in it below was read from the tree.
    Block c;
    ChainModulationXml::readModulation (parent, c.envs.data(), c.lfos.data());
    EXPECT_EQ (c.lfos[1].pointCount(), 3);
    EXPECT_EQ (c.lfos[1].points[1].t.load(), 0.25f);
    EXPECT_EQ (c.lfos[1].rateMod.slewRise.load(), 30.0f);
    EXPECT_EQ (c.envs[2].sustainMod.cc74.load(), 0.5f);
}

TEST (ModulationXml, TheTwoReadersDiffer)
{
    // Tags are in mixed case on purpose. The last two elements have no slot to go to: index 9 is
    // out of range and the last Env has no index. Were a missing index read as 0, the document
    // reader would reset the decay of the first envelope to 0.2.
    const auto parsed = juce::parseXML (R"(<P><modulation>
        <ENV i="2" attack="1.5"/>
        <lfo i="1" oneShot="1" gridX="40" direction="7" numPoints="2" pt_t_0="0.5"/>
        <Lfo i="2" oneShot="1" trigMode="1"/>
        <Lfo i="3" numPoints="40" oneShot="0"/>
        <Lfo i="9" rate="5"/><Env rate="5"/></modulation></P>)");
    ASSERT_NE (parsed, nullptr);

    // Values unlike the defaults, so a kept value can be told from a default: a decay of 3 against
    // 0.2, a rate of 7 against 1.
    const auto prepare = [] (Block& b) {
        for (auto& e : b.envs)
        {
            e.decay = 3.0f; e.trig = 0; e.attackMod.cc74 = 1.0f;
        }
        for (auto& l : b.lfos)
        {
            l.rate = 7.0f; l.trigMode = 1; l.gridX = 12; l.numPoints = 5;
            for (auto& p : l.points) { p.t = 0.9f; p.v = 0.9f; }
        }
    };
    Block preset, document;
    prepare (preset);
    prepare (document);
    ChainModulationXml::readModulation (*parsed, preset.envs.data(), preset.lfos.data());
    ChainModulationXml::readModulationDocument (*parsed, document.envs.data(), document.lfos.data());

    // Row names count from 1 where `i` counts from 0, so "lfo 2" is i="1". There gridX 40 stays 40
    // for the preset reader and is held at 16 for the document reader, and direction 7 becomes 2.
    // The document reader turns oneShot="1" into trigger mode 2, unless trigMode is present, which
    // wins. Of the two points, the absent v0 stays 0.9 or becomes 0; point 4 lies past the count,
    // and neither reader touches it. An absent attackMod is cleared by both.
    struct Row { const char* what; float preset, document, expectedPreset, expectedDocument; } rows[] = {
        { "env 3 attack", preset.envs[2].attack, document.envs[2].attack, 1.5f, 1.5f },
        { "env 3 decay", preset.envs[2].decay, document.envs[2].decay, 3.0f, 0.2f },
        { "env 3 trig", (float) preset.envs[2].trig, (float) document.envs[2].trig, 1.0f, 1.0f },
        { "env 3 attackMod", preset.envs[2].attackMod.cc74, document.envs[2].attackMod.cc74, 0.0f, 0.0f },
        { "env 1 decay", preset.envs[0].decay, document.envs[0].decay, 3.0f, 3.0f },
        { "lfo 2 rate", preset.lfos[1].rate, document.lfos[1].rate, 7.0f, 1.0f },
        { "lfo 2 gridX", (float) preset.lfos[1].gridX, (float) document.lfos[1].gridX, 40.0f, 16.0f },
        { "lfo 2 direction", (float) preset.lfos[1].direction, (float) document.lfos[1].direction, 7.0f, 2.0f },
        { "lfo 2 trigMode", (float) preset.lfos[1].trigMode, (float) document.lfos[1].trigMode, 1.0f, 2.0f },
        { "lfo 2 points", (float) preset.lfos[1].pointCount(), (float) document.lfos[1].pointCount(), 2.0f, 2.0f },
        { "lfo 2 t0", preset.lfos[1].points[0].t, document.lfos[1].points[0].t, 0.5f, 0.5f },
        { "lfo 2 v0", preset.lfos[1].points[0].v, document.lfos[1].points[0].v, 0.9f, 0.0f },
        { "lfo 2 t1", preset.lfos[1].points[1].t, document.lfos[1].points[1].t, 0.9f, 0.0f },
        { "lfo 2 t4", preset.lfos[1].points[4].t, document.lfos[1].points[4].t, 0.9f, 0.9f },
        { "lfo 4 points", (float) preset.lfos[3].pointCount(), (float) document.lfos[3].pointCount(), 32.0f, 32.0f },
        { "lfo 4 trigMode", (float) preset.lfos[3].trigMode, (float) document.lfos[3].trigMode, 1.0f, 0.0f },
        { "lfo 3 trigMode over oneShot", (float) preset.lfos[2].trigMode, (float) document.lfos[2].trigMode, 1.0f, 1.0f },
        { "lfo 1 rate", preset.lfos[0].rate, document.lfos[0].rate, 7.0f, 7.0f },
        { "lfo 1 points", (float) preset.lfos[0].pointCount(), (float) document.lfos[0].pointCount(), 5.0f, 5.0f },
    };
    for (const auto& r : rows)
    {
        EXPECT_EQ (r.preset, r.expectedPreset) << r.what;
        EXPECT_EQ (r.document, r.expectedDocument) << r.what;
    }

    // No Modulation element: nothing changes with either reader.
    Block untouched;
    prepare (untouched);
    // The document reader is the one that fills in defaults, so it is the one that could wipe the
    // block here; trig 0 and rate 7 both differ from the default 1.
    ChainModulationXml::readModulationDocument (juce::XmlElement ("P"), untouched.envs.data(), untouched.lfos.data());
    EXPECT_EQ (untouched.lfos[0].rate.load(), 7.0f);
    EXPECT_EQ (untouched.envs[0].trig.load(), 0);
}

TEST (ModulationXml, RandomBlocksSurviveWriteReadWrite)
{
    juce::Random r (10201);
    for (int round = 0; round < 20; ++round)
    {
        Block a;
        for (auto& e : a.envs)
        {
            // The random values need not be musical, only survive the trip: these fields come back
            // from both readers unchanged up to 4.
            for (auto* f : { &e.attack, &e.hold, &e.decay, &e.sustain, &e.release, &e.atkCurve, &e.decCurve, &e.relCurve })
                f->store (r.nextFloat() * 4.0f);
            e.trig = r.nextInt (2);
            for (auto* m : { &e.attackMod, &e.holdMod, &e.decayMod, &e.sustainMod, &e.releaseMod })
                codectest::randomise (*m, r);
        }
        for (auto& l : a.lfos)
        {
            // The ranges stay within the limits of the document reader: gridX 2 to 16, direction 0
            // to 2, at most 32 points. Anything beyond would be altered by that reader and the
            // texts would differ.
            l.wave = r.nextInt (6); l.rate = r.nextFloat() * 20.0f; l.synced = r.nextBool(); l.syncDiv = r.nextInt (9);
            l.depth = r.nextFloat(); l.phase = r.nextFloat(); l.smoothMs = r.nextFloat() * 100.0f;
            l.trigMode = r.nextInt (3); l.delayMs = r.nextFloat() * 500.0f; l.gridX = 2 + r.nextInt (15);
            l.direction = r.nextInt (3); l.setNumPoints (r.nextInt (33));
            for (auto& p : l.points) { p.t = r.nextFloat(); p.v = r.nextFloat() * 2.0f - 1.0f; }
            for (auto* m : { &l.depthMod, &l.rateMod, &l.phaseMod, &l.smoothMod, &l.delayMod })
                codectest::randomise (*m, r);
        }
        juce::XmlElement first ("P");
        ChainModulationXml::writeModulation (&first, a.envs.data(), a.lfos.data());
        // Both readers start from the same tree, and from what the writer produces they must give
        // the same result.
        for (const bool document : { false, true })
        {
            Block b;
            if (document)
                ChainModulationXml::readModulationDocument (first, b.envs.data(), b.lfos.data());
            else
                ChainModulationXml::readModulation (first, b.envs.data(), b.lfos.data());
            juce::XmlElement second ("P");
            ChainModulationXml::writeModulation (&second, b.envs.data(), b.lfos.data());
            // Comparing the texts covers each attribute the writer emits, without a list of fields
            // to keep up to date here.
            ASSERT_EQ (second.toString(), first.toString()) << round << " " << document;
        }
    }
}
