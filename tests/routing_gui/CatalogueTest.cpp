// The catalogue of modulation records that hold a depth, on a real processor.
#include "RoutingTestSupport.h"
#include "effects/FxSlotChain.h"
#include "engines/physical/MoteursPhysiques.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogEngine.h"
#include "sequencing/ArpData.h"
#include "ui/routing/MpeKnobCatalogue.h"
#include "ui/routing/RoutingUi.h"
#include <gtest/gtest.h>

namespace
{
juce::StringArray labels (OndavellProcessor& p)
{
    std::vector<MpeKnobEntry> out;
    collectMpeKnobEntries (p, out);
    juce::StringArray l;
    for (const auto& e : out)
        l.add (e.label);
    return l;
}

juce::String dot (const char* a, const char* b)
{
    return juce::String (a) + RoutingUi::separateur() + b;
}
} // namespace

TEST (Catalogue, ThresholdSlewAndCurveOnlyRecords)
{
    OndavellProcessor p (OndavellProcessor::Mode::privateRender);
    routingtest::toutAZero (p);
    EXPECT_TRUE (labels (p).isEmpty()) << "an instrument without depths lists nothing";

    p.samplerLayers[0].gainMod.slewRise = 50.0f;
    p.samplerLayers[0].tuneMod.keyCurve[10] = 3;
    p.synthLayers[0].params.cutoffMod.cc74 = 0.0005f;
    EXPECT_TRUE (labels (p).isEmpty()) << "slews, curves and depths at the threshold do not count";

    p.synthLayers[0].params.cutoffMod.keyFollow = -0.0006f;
    EXPECT_EQ (labels (p), juce::StringArray ({ dot ("SY1", "CUTOFF") }));
}

TEST (Catalogue, GoldenLabelsInWalkOrder)
{
    OndavellProcessor p (OndavellProcessor::Mode::privateRender);
    routingtest::toutAZero (p);
    p.arpData.accentMod.velocity = 0.2f;
    p.modLfos[2].depthMod.modWheel = 0.3f;
    p.samplerLayers[1].voiceFx.cutoffModAll.pressure = 1.0f;
    p.synthLayers[3].params.osc2SemisMod.pitchbend = 12.0f;
    p.synthLayers[1].chain.slots[2].type = 1;
    p.synthLayers[1].chain.slots[2].mixMod.lfo[0] = 0.4f;
    p.synthLayers[1].chain.slots[4].mixMod.lfo[0] = 0.4f;   // an empty slot lists nothing
    p.masterFxChain.slots[1].type = 37;
    p.masterFxChain.slots[1].proEq.bandes[2].modGain.env[1] = 3.0f;
    p.masterFxChain.slots[0].type = 8;
    p.masterFxChain.slots[0].extraMod.cc74 = 100.0f;
    p.physiqueEngines.saxo.params.mods[(size_t) PhysiqueParams::indexDe ("saxNoise")].cc74 = 0.1f;

    juce::StringArray expected;
    for (auto& l : {
        dot ("S2", "FILT CUTOFF"),
        dot ("SY2 FX3 Reverb", "MIX"),
        dot ("SY4", "SEMI 2"),
        dot ("PHYS", "SAX NOISE"),
        dot ("MASTER FX1 Compressor", "RELEASE"),
        dot ("MASTER FX2 Zav AV", "B3 GAIN"),
        dot ("LFO 3", "DEPTH"),
        dot ("ARP", "ACCENT") })
        expected.add (l);
    EXPECT_EQ (labels (p), expected);
}
