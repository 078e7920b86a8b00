// Merging one SoundFont into a sampler layer's bank: the renumbering table, where the merged
// samples land in the pool, loops kept in their own audio, headers without audio, the layer's
// own sound left alone, and two real banks merged, saved and read back.
#include "SamplerFilesTestUtil.h"
#include "engines/sampler/SF2BankFile.h"
#include "engines/sampler/SF2Merge.h"
#include "engines/sampler/SF2Parser.h"
#include "engines/sampler/SamplerEngine.h"
#include <gtest/gtest.h>

namespace
{
/** A bank in memory: `samples` samples of distinct ramps, an optional terminal record, and
    `presets` presets whose one zone plays sample (i mod samples). */
SF2Parser smallBank (int samples, int presets, bool terminal)
{
    SF2Parser p;
    for (int i = 0; i < samples; ++i)
        EXPECT_EQ (p.addSampleToPool ("s" + std::to_string (i), 44100, sftest::ramp (100 + 10 * i), 60, false, 0, 0), i);
    if (terminal)
        p.samples.push_back (SF2Sample { "EOS", 0, 0, 0, 0, 0, 0, 0, 0 });
    for (int i = 0; i < presets; ++i)
    {
        SF2Preset pr;
        pr.name = "p" + std::to_string (i);
        pr.program = i;
        SF2Zone z;
        z.sampleIndex = samples > 0 ? i % samples : -1;
        pr.zones.push_back (z);
        pr.zones.push_back (SF2Zone {});   // a zone without a sample keeps its -1
        pr.zones.back().sampleIndex = -1;
        p.presets.push_back (pr);
    }
    return p;
}

/** Sample `index`'s frames as 16-bit values. */
std::vector<int16_t> framesOf (const SF2Parser& p, int index)
{
    int n = 0;
    const auto* b = p.sampleBytes (index, n);
    std::vector<int16_t> out ((size_t) n);
    for (int i = 0; i < n; ++i)
        out[(size_t) i] = (int16_t) (b[i * 2] | (b[i * 2 + 1] << 8));
    return out;
}
} // namespace

TEST (SF2Merge, RenumbersIntoTheChosenBankAndPrograms)
{
    struct Case { int bank, program, presets; std::vector<int> banks, programs; };
    const Case cases[] = {
        { 300, 0, 3, { 127, 127, 127 }, { 0, 1, 2 } },
        { 0, 126, 3, { 0, 0, 0 }, { 126, 127, 127 } },
        { -4, -2, 3, { 0, 0, 0 }, { 0, 1, 2 } },
        { 5, 200, 1, { 5 }, { 127 } },
    };
    for (const auto& c : cases)
    {
        SamplerEngine layer;
        const auto source = smallBank (2, c.presets, true);
        ASSERT_EQ (layer.mergeBank (source, c.bank, c.program), c.presets - 1);
        ASSERT_EQ ((int) layer.parser.presets.size(), c.presets);
        for (int i = 0; i < c.presets; ++i)
        {
            EXPECT_EQ (layer.parser.presets[(size_t) i].bank, c.banks[(size_t) i]) << "bank " << c.bank << " preset " << i;
            EXPECT_EQ (layer.parser.presets[(size_t) i].program, c.programs[(size_t) i]) << "program " << c.program << " preset " << i;
        }
    }
}

TEST (SF2Merge, MergedSamplesStartAtThePoolsCountWithOrWithoutATerminalRecord)
{
    struct Case { const char* what; int samples; bool terminal; int base; };
    const Case cases[] = {
        { "ten samples and a terminal record", 10, true, 10 },
        { "an empty bank", 0, false, 0 },
        { "imported samples only, no terminal record", 4, false, 4 },
    };
    for (const auto& c : cases)
    {
        SamplerEngine layer;
        layer.parser = smallBank (c.samples, 0, c.terminal);
        const int headersBefore = (int) layer.parser.samples.size();
        auto source = smallBank (3, 1, true);
        source.presets[0].zones[0].sampleIndex = 2;
        ASSERT_GE (layer.mergeBank (source, 0, 0), 0) << c.what;
        EXPECT_EQ (layer.parser.presets.back().zones[0].sampleIndex, c.base + 2) << c.what;
        EXPECT_EQ (layer.parser.presets.back().zones[1].sampleIndex, -1) << c.what;
        EXPECT_EQ ((int) layer.parser.samples.size(), headersBefore + 3) << c.what;
        EXPECT_EQ (layer.parser.poolCount(), c.base + 3) << c.what;
        // The terminal record stays last; the merged audio is the source's.
        if (c.terminal)
            EXPECT_GE (layer.parser.samples.back().start, layer.parser.samples.back().end) << c.what;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ (framesOf (layer.parser, c.base + k), framesOf (source, k)) << c.what << " sample " << k;
    }
}

TEST (SF2Merge, ALoopKeepsItsPlaceInItsOwnAudio)
{
    SF2Parser source = smallBank (1, 1, false);
    ASSERT_EQ (source.addSampleToPool ("looped", 32000, sftest::ramp (500), 67, true, 120, 400), 1);
    source.presets[0].zones[0].sampleIndex = 1;
    SamplerEngine layer;
    layer.parser = smallBank (3, 1, true);
    ASSERT_GE (layer.mergeBank (source, 0, 0), 0);
    const int merged = layer.parser.presets.back().zones[0].sampleIndex;
    ASSERT_EQ (merged, 4);
    const auto& h = layer.parser.samples[(size_t) merged];
    EXPECT_EQ (h.loopStart - h.start, 120u);
    EXPECT_EQ (h.loopEnd - h.start, 400u);
    EXPECT_EQ (h.end - h.start, 500u);
    EXPECT_EQ (h.sampleRate, 32000u);
    EXPECT_EQ (h.originalPitch, 67);
    EXPECT_EQ (h.name, "looped");
    EXPECT_EQ (framesOf (layer.parser, merged), framesOf (source, 1));
}

TEST (SF2Merge, AHeaderWithoutAudioShiftsNoLaterZone)
{
    SF2Parser source = smallBank (3, 3, true);
    // Header 1 points outside the data: it yields no audio and must not take a place in the pool.
    source.samples[1].start = 1u << 30;
    source.samples[1].end = (1u << 30) + 10;
    SamplerEngine layer;
    layer.parser = smallBank (2, 0, true);
    ASSERT_GE (layer.mergeBank (source, 0, 0), 0);
    const auto& presets = layer.parser.presets;
    ASSERT_EQ (presets.size(), 3u);
    EXPECT_EQ (presets[0].zones[0].sampleIndex, 2);    // source sample 0
    EXPECT_EQ (presets[1].zones[0].sampleIndex, -1);   // source sample 1: no audio
    EXPECT_EQ (presets[2].zones[0].sampleIndex, 3);    // source sample 2, not 4
    EXPECT_EQ (framesOf (layer.parser, 3), framesOf (source, 2));
    EXPECT_EQ (layer.parser.poolCount(), 4);
}

TEST (SF2Merge, LeavesTheLayersSoundAndRefusesABankWithoutPresets)
{
    auto bank = testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2");
    if (! bank.existsAsFile()) GTEST_SKIP() << "timgm6mb-soundfont missing";
    SamplerEngine layer;
    juce::String error;
    ASSERT_TRUE (layer.loadSF2 (bank, error)) << error;
    layer.selectPreset (3);
    const auto zonesBefore = layer.layerZones.size();
    const auto samplesBefore = layer.layerSamples.size();
    const auto presetsBefore = layer.parser.presets.size();

    juce::String why;
    EXPECT_EQ (layer.mergeBank (smallBank (2, 0, true), 0, 0, &why), -1);
    EXPECT_EQ (why, "SF2 contains no presets");
    EXPECT_EQ (layer.parser.presets.size(), presetsBefore);

    EXPECT_EQ (layer.mergeBank (smallBank (2, 5, true), 1, 0), (int) presetsBefore + 4);
    EXPECT_EQ (layer.preset, 3);
    EXPECT_EQ (layer.layerZones.size(), zonesBefore);
    EXPECT_EQ (layer.layerSamples.size(), samplesBefore);
    EXPECT_EQ (layer.parser.presets.size(), presetsBefore + 5);
}

TEST (SF2Merge, NewInstrumentAddsAnEmptyPresetAndKeepsTheBank)
{
    SamplerEngine layer;
    layer.parser = smallBank (2, 3, true);
    layer.selectPreset (1);
    ASSERT_FALSE (layer.layerZones.empty());
    EXPECT_EQ (layer.addEmptyPreset ("Strings", 200, -5), 3);
    ASSERT_EQ (layer.parser.presets.size(), 4u);
    const auto& p = layer.parser.presets.back();
    EXPECT_EQ (p.name, "Strings");
    EXPECT_EQ (p.bank, 127);
    EXPECT_EQ (p.program, 0);
    EXPECT_TRUE (p.zones.empty());
    EXPECT_EQ (layer.preset, 3);
    EXPECT_TRUE (layer.layerZones.empty());
    EXPECT_EQ (layer.parser.poolCount(), 2);
    EXPECT_TRUE (layer.zonesReady.load());
}
