// The catalogue of modulation records that hold a depth, on a real processor.
#include "RoutingTestSupport.h"
#include "effects/FxSlotChain.h"
#include "instrument/ModulationRecords.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/PerformanceSide.h"
#include "instrument/SoundEngines.h"
#include "engines/physical/MoteursPhysiques.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogEngine.h"
#include "sequencing/ArpData.h"
#include "ui/routing/MpeKnobCatalogue.h"
#include "ui/routing/RoutingUi.h"
#include <gtest/gtest.h>
#include "effects/FxSlotParams.h"

namespace
{
// Keeps the labels in the order collectMpeKnobEntries appended them, without sorting or removing
// duplicates, so comparing the result checks order and count as well as content.
juce::StringArray labels (OndavellProcessor& p)
{
    std::vector<MpeKnobEntry> out;
    collectMpeKnobEntries (p, out);
    juce::StringArray l;
    for (const auto& e : out)
        l.add (e.label);
    return l;
}

// Builds a label with the page's own separator, so the expected texts follow it if it changes.
// With an empty second part it gives the prefix of one layer's own rows, which the last test uses
// to select them.
juce::String dot (const char* a, const char* b)
{
    return juce::String (a) + RoutingUi::separator() + b;
}
} // namespace

TEST (Catalogue, ThresholdSlewAndCurveOnlyRecords)
{
    OwnedProcessor owned { ProcessorMode::privateRender };
    OndavellProcessor& p = *owned;
    SoundEngines engines (p);
    // Has to come before the first reading: the lists below are compared exactly, so any depth
    // still set would add a label of its own.
    routingtest::toutAZero (p);
    EXPECT_TRUE (labels (p).isEmpty()) << "an instrument without depths lists nothing";

    engines.samplerLayers[0].gainMod.slewRise = 50.0f;
    engines.samplerLayers[0].tuneMod.keyCurve[10] = 3;
    // Put on the same record that is raised past the threshold below, so only the keyFollow
    // written there can make CUTOFF appear.
    engines.synthLayers[0].params.cutoffMod.cc74 = 0.0005f;
    EXPECT_TRUE (labels (p).isEmpty()) << "slews, curves and depths at the threshold do not count";

    // Negative, and just past the threshold: 0.0006 against 0.0005 in size. The comparison must
    // therefore ignore the sign, and the record gives one label although two of its fields are
    // non-zero.
    engines.synthLayers[0].params.cutoffMod.keyFollow = -0.0006f;
    EXPECT_EQ (labels (p), juce::StringArray ({ dot ("SY1", "CUTOFF") }));
}

// The depths are set in another order than the one expected, so only the walk can produce it:
// sampler layers, synth layers, physical engine, master chain by slot, modulation LFOs, then the
// arpeggiator. Each depth also uses a field of its own choosing, such as velocity, modWheel or
// pressure, as the source must not matter.
TEST (Catalogue, GoldenLabelsInWalkOrder)
{
    OwnedProcessor owned { ProcessorMode::privateRender };
    OndavellProcessor& p = *owned;
    SoundEngines engines (p);
    routingtest::toutAZero (p);
    PerformanceSide (p).arpData.accentMod.velocity = 0.2f;
    // Indices count from 0 and labels from 1: modLfos[2] is listed as "LFO 3", and slots[2] of
    // synthLayers[1] as "SY2 FX3".
    ModulationRecords (p).modLfos[2].depthMod.modWheel = 0.3f;
    engines.samplerLayers[1].voiceFx.cutoffModAll.pressure = 1.0f;
    engines.synthLayers[3].params.osc2SemisMod.pitchbend = 12.0f;
    // The slot's type supplies the effect's name in the label: 1 reads "Reverb" and 8 reads
    // "Compressor" in the expected list.
    engines.synthLayers[1].chain.slots[2].type = 1;
    engines.synthLayers[1].chain.slots[2].mixMod.lfo[0] = 0.4f;
    engines.synthLayers[1].chain.slots[4].mixMod.lfo[0] = 0.4f;   // an empty slot lists nothing
    engines.masterFxChain.slots[1].type = 37;
    engines.masterFxChain.slots[1].proEq.bandes[2].modGain.env[1] = 3.0f;
    engines.masterFxChain.slots[0].type = 8;
    // On a slot of type 8 this record is listed as RELEASE, so changing the type set above changes
    // the expected knob name too.
    engines.masterFxChain.slots[0].extraMod.cc74 = 100.0f;
    // Looked up by name, so reordering the parameter table does not move the depth to another
    // knob.
    engines.physiqueEngines.saxo.params.mods[(size_t) PhysiqueParams::indexDe ("saxNoise")].cc74 = 0.1f;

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

TEST (Catalogue, LayerRowsListTheirNamesAndBarsInTableOrder)
{
    OwnedProcessor owned { ProcessorMode::privateRender };
    OndavellProcessor& p = *owned;
    SoundEngines engines (p);
    routingtest::toutAZero (p);
    auto& s = engines.samplerLayers[0];
    // Seventeen records receive a depth but thirteen rows are expected: outputGainMod,
    // pressThreshMod, zoneVolumeMod and filterKeytrackMod are not listed. Giving one of them a row
    // makes the size check below fail.
    for (auto* m : { &s.gainMod, &s.adsrAtkMod, &s.adsrDecMod, &s.adsrSusMod, &s.adsrRelMod, &s.adsrHoldMod,
                     &s.tuneMod, &s.fineMod, &s.panMod, &s.glideMod, &s.outputGainMod, &s.pressThreshMod,
                     &s.zoneVolumeMod, &s.voiceFx.cutoffModAll, &s.voiceFx.resoModAll, &s.voiceFx.driveModAll,
                     &s.voiceFx.filterKeytrackMod })
        m->cc74 = 0.5f;
    auto& y = engines.synthLayers[0];
    // Goes through the records by index, so one added to MoogParams gets a depth here too, and
    // needs a line in the synth table below if the catalogue lists it.
    for (int k = 0; k < MoogParams::numModRecords; ++k)
        y.params.modRecord (k).velocity = 0.5f;
    // volKeytrackMod is set along with the others but has no row in the expected list, which ends
    // with the three VFX ones.
    for (auto* m : { &y.voiceFx.cutoffModAll, &y.voiceFx.resoModAll, &y.voiceFx.driveModAll, &y.voiceFx.volKeytrackMod })
        m->velocity = 0.5f;

    std::vector<MpeKnobEntry> out;
    collectMpeKnobEntries (p, out);
    std::vector<std::pair<juce::String, float>> listed;
    for (const auto& e : out)
        if (e.label.startsWith (dot ("S1", "")) || e.label.startsWith (dot ("SY1", "")))
            listed.emplace_back (e.label, e.span);

    // Each pair is a label and the span its entry must carry, in the order of the walk. The spans
    // differ by control: 48 for TUNE, 200 for FINE, 2000 for GLIDE.
    const std::pair<const char*, float> sampler[] = {
        { "GAIN", 1 }, { "ATTACK", 1 }, { "DECAY", 1 }, { "SUSTAIN", 1 }, { "RELEASE", 1 }, { "HOLD", 1 },
        { "TUNE", 48 }, { "FINE", 200 }, { "PAN", 1 }, { "GLIDE", 2000 }, { "FILT CUTOFF", 4 }, { "FILT RESO", 1 },
        { "DRIVE", 1 } };
    const std::pair<const char*, float> synth[] = {
        { "CUTOFF", 1 }, { "RESO", 1 }, { "ENV AMT", 1 }, { "GAIN", 1 }, { "FM", 24 }, { "AMP A", 15 },
        { "AMP D", 15 }, { "AMP S", 1 }, { "AMP R", 15 }, { "FLT A", 15 }, { "FLT D", 15 }, { "FLT S", 1 },
        { "FLT R", 15 }, { "VOLUME", 1 }, { "PAN", 1 }, { "GLIDE", 2000 }, { "TUNE", 48 }, { "FINE", 200 },
        { "WT POS", 1 }, { "WT WARP", 1 }, { "WT2 POS", 1 }, { "LVL 1", 1 }, { "LVL 2", 1 }, { "PAN 1", 1 },
        { "PAN 2", 1 }, { "SEMI 2", 48 }, { "FINE 2", 200 }, { "WT2 WARP", 1 }, { "SUB LVL", 1 }, { "SUB TUNE", 48 },
        { "NSE LVL", 1 }, { "VFX CUTOFF", 4 }, { "VFX RESO", 1 }, { "VFX DRIVE", 1 } };
    std::vector<std::pair<juce::String, float>> expected;
    for (const auto& [name, span] : sampler)
        expected.emplace_back (dot ("S1", name), span);
    for (const auto& [name, span] : synth)
        expected.emplace_back (dot ("SY1", name), span);
    // Must stop the test on a mismatch, because the loop indexes listed by the size of expected
    // and would read past the end of a shorter list.
    ASSERT_EQ (listed.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (listed[i].first, expected[i].first) << i;
        EXPECT_FLOAT_EQ (listed[i].second, expected[i].second) << expected[i].first;
    }
}
