// The zone's root, else its sample's: the zone table, the key map and the audition key show the
// key the voice plays the zone's sample at, before and after the zone's root changes.
#include "support/GuiTestSupport.h"
#include "engines/sampler/SamplerEngine.h"
#include "ui/sampler/RegionMap.h"
#include "ui/sampler/SampleTable.h"
#include "ui/sampler/ZoneAudition.h"
#include "engines/sampler/SampleMapping.h"
#include <gtest/gtest.h>

TEST (ZoneRoot, TableMapAndAuditionShowTheZonesRootElseTheSamples)
{
    SamplerEngine engine;
    LoadedSample s;
    s.index = 0;
    s.name = "Low";
    s.rootKey = 50;
    s.audio.setSize (1, 1000);
    engine.layerSamples.push_back (std::move (s));
    SF2Zone withSample;
    withSample.sampleIndex = 0;
    withSample.keyLo = 40;
    withSample.keyHi = 80;
    SF2Zone noSample;
    noSample.sampleIndex = 7;   // outside the pool
    engine.layerZones = { withSample, noSample };

    SampleTable table;
    table.engine = &engine;
    RegionMap map;
    map.engine = &engine;
    const auto expectRoot = [&] (size_t row, int root, const char* when) {
        const auto& z = engine.layerZones[row];
        const auto* sample = z.sampleIndex == 0 ? &engine.layerSamples[0] : nullptr;
        EXPECT_EQ (table.cellText ((int) row, 3), SampleMapping::noteName (root)) << when << " row " << row;
        EXPECT_EQ (map.rootOf (z), root) << when << " row " << row;
        EXPECT_EQ (ZoneAudition::auditionKey (z, sample), juce::jlimit (z.keyLo, z.keyHi, root)) << when << " row " << row;
    };
    expectRoot (0, 50, "no root of its own: the sample's");
    expectRoot (1, 60, "no root and no sample: middle C");
    engine.layerZones[0].rootKey = 64;
    engine.layerZones[1].rootKey = 72;
    expectRoot (0, 64, "after a root change");
    expectRoot (1, 72, "after a root change");
    EXPECT_EQ (table.cellText (0, 3), "E4");
}
