// SFZ import over real recordings: sections and inheritance, default_path, comments, notes by
// name, loop modes, shared samples, sample look-up by exact name within bounds, and a failed
// import that leaves the layer as it was.
#include "SamplerFilesTestUtil.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/sampler/SfzImporter.h"
#include "engines/sampler/SfzParser.h"
#include "sampler/SamplerTestRig.h"
#include <gtest/gtest.h>

namespace
{
/** A folder holding copies of lmms recordings under the names an SFZ text uses. */
struct SfzFixture : ::testing::Test
{
    juce::File dir;
    SamplerEngine layer;

    void SetUp() override
    {
        if (sftest::lmms ("instruments/cello01.ogg") == juce::File() || sftest::lmms ("waveforms/saw1.flac") == juce::File()
            || sftest::lmms ("shapes/vowel_a.wav") == juce::File())
            GTEST_SKIP() << "lmms-common is not installed";
        dir = sftest::freshFolder (::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    juce::File place (const char* recording, const juce::String& as)
    {
        auto f = dir.getChildFile (as);
        f.getParentDirectory().createDirectory();
        sftest::lmms (recording).copyFileTo (f);
        return f;
    }
    juce::File sfz (const juce::String& text, const juce::String& name = "inst.sfz")
    {
        auto f = dir.getChildFile (name);
        f.replaceWithText (text);
        return f;
    }
};

SF2Zone zoneOf (const char* text)
{
    const auto parsed = SfzParser::parse (text);
    return parsed.regions.empty() ? SF2Zone() : SfzImporter::zoneFromRegion (parsed.regions.front());
}
} // namespace

TEST (SfzText, NotesByNameAndNumber)
{
    struct Case { const char* text; int key; };
    for (const auto& c : { Case { "c4", 60 }, Case { "C#4", 61 }, Case { "cs4", 61 }, Case { "db4", 61 }, Case { "a-1", 9 },
                           Case { "c-1", 0 }, Case { " 60 ", 60 }, Case { "-3", -3 }, Case { "g9", 127 }, Case { "c-5", 0 },
                           Case { "h4", -1 }, Case { "c", -1 }, Case { "c#x", -1 }, Case { "", -1 }, Case { "99999999999", 2147483647 } })
        EXPECT_EQ (parseSfzNote (c.text), c.key) << c.text;
}

TEST (SfzText, ValuesKeepInnerBlanksAndEndBeforeTheNextOpcodeOrHeader)
{
    const auto tokens = SfzParser::tokenise ("<Region> sample=Grand Piano C4.wav  lokey=60\nfoo <group>x=1");
    ASSERT_EQ (tokens.size(), 5u);
    EXPECT_EQ (tokens[0].kind, SfzToken::header);
    EXPECT_EQ (tokens[0].name, "region");
    EXPECT_EQ (tokens[1].value, "Grand Piano C4.wav");
    EXPECT_EQ (tokens[2].value, "60\nfoo") << "a word without '=' belongs to the value";
    EXPECT_EQ (tokens[3].name, "group");
    EXPECT_EQ (tokens[4].name, "x");
    EXPECT_EQ (SfzParser::stripComments ("a/* x */b // c\nd /* open"), "ab \nd ");
}

TEST (SfzText, OpcodesBecomeZoneFields)
{
    struct Case { const char* text; std::function<bool (const SF2Zone&)> ok; };
    const Case cases[] = {
        { "<region>key=c4 pitch_keycenter=62", [] (auto& z) { return z.keyLo == 60 && z.keyHi == 60 && z.rootKey == 62; } },
        { "<region>lokey=200 pitch_keycenter=200", [] (auto& z) { return z.keyLo == 127 && z.rootKey == 200; } },
        { "<region>volume=-6 pan=-150", [] (auto& z) { return z.atten == 6.0f && z.pan == -1.0f; } },
        { "<region>ampeg_sustain=50", [] (auto& z) { return std::abs (z.sustain - 6.0206f) < 1e-3f; } },
        { "<region>ampeg_sustain=0 ampeg_attack=0", [] (auto& z) { return z.sustain == 100.0f && z.attack == 0.001f; } },
        { "<region>trigger=Release group=4 transpose=-12 tune=15abc", [] (auto& z) {
              return z.releaseMode && z.exclusiveClass == 4 && z.coarse == -12 && z.fine == 15; } },
        { "<region>lovel=300 hivel=x", [] (auto& z) { return z.velLo == 127 && z.velHi == 0; } },
        { "<region>", [] (auto& z) { return z.keyLo == 0 && z.keyHi == 127 && z.rootKey == -1 && z.release == 0.05f; } },
    };
    for (const auto& c : cases)
        EXPECT_TRUE (c.ok (zoneOf (c.text))) << c.text;
}

TEST_F (SfzFixture, SectionsInheritAndCommentsAndControlOpcodesHaveNoEffect)
{
    place ("instruments/cello01.ogg", "samples/cello.ogg");
    place ("waveforms/saw1.flac", "samples/saw one.flac");
    const auto file = sfz (R"(// <region> sample=cello.ogg in a line comment
lokey=5
<control> default_path=samples\
hivel=10
<global> volume=-6 ampeg_release=0.5
<group> lovel=20 tune=7
<region> sample=cello.ogg key=c4 /* <region> sample=cello.ogg */ pitch_keycenter=62
<master> transpose=2
<region> sample=saw one.flac lokey=C#3 hikey=db4 pan=-150
<group>
<region> sample=cello.ogg ampeg_sustain=50 volume=-3
<region> sample=missing.wav
)");
    ASSERT_TRUE (layer.importSFZ (file));
    ASSERT_EQ (layer.layerZones.size(), 3u);
    const auto& a = layer.layerZones[0];
    EXPECT_EQ (a.keyLo, 60); EXPECT_EQ (a.keyHi, 60); EXPECT_EQ (a.rootKey, 62);
    EXPECT_EQ (a.velLo, 20); EXPECT_EQ (a.velHi, 127); EXPECT_EQ (a.fine, 7);
    EXPECT_EQ (a.atten, 6.0f); EXPECT_EQ (a.release, 0.5f);
    const auto& b = layer.layerZones[1];
    EXPECT_EQ (b.keyLo, 49); EXPECT_EQ (b.keyHi, 61); EXPECT_EQ (b.pan, -1.0f);
    EXPECT_EQ (b.coarse, 2); EXPECT_EQ (b.velLo, 0) << "a master header empties the group opcodes";
    EXPECT_EQ (b.fine, 0);
    const auto& c = layer.layerZones[2];
    EXPECT_EQ (c.coarse, 0); EXPECT_EQ (c.atten, 3.0f);
    EXPECT_NEAR (c.sustain, 6.0206f, 1e-3f);
    EXPECT_EQ (a.sampleIndex, c.sampleIndex) << "same file, same loop: one sample";
    ASSERT_EQ (layer.layerSamples.size(), 2u);
    EXPECT_EQ (layer.layerSamples[(size_t) b.sampleIndex].name, "saw one");
    EXPECT_EQ (layer.layerSamples[(size_t) a.sampleIndex].file, dir.getChildFile ("samples/cello.ogg").getFullPathName());
    EXPECT_TRUE (layer.zonesReady.load());
    EXPECT_TRUE (layer.sf2.isEmpty());
    EXPECT_TRUE (layer.hasSoundSource());
}

TEST_F (SfzFixture, LoopModesSetTheZoneModeAndTheSamplesLoop)
{
    place ("instruments/cello01.ogg", "loop.ogg");
    const auto file = sfz (R"(<region> sample=loop.ogg loop_mode=loop_continuous loop_start=100 loop_end=5000
<region> sample=loop.ogg loop_mode=loop_sustain
<region> sample=loop.ogg loop_mode=one_shot loop_start=100 loop_end=200
<region> sample=loop.ogg loop_start=10 loop_end=5
<region> sample=loop.ogg
<region> sample=loop.ogg loop_mode=no_loop
<region> sample=loop.ogg loop_mode=loop_continuous loop_start=100 loop_end=6000
)");
    ASSERT_TRUE (layer.importSFZ (file));
    ASSERT_EQ (layer.layerZones.size(), 7u);
    const int F = layer.layerSamples[0].audio.getNumSamples();
    struct Want { int mode; bool loop; int start, end; };
    const Want want[] = { { 1, true, 100, 5000 }, { 3, true, 0, F }, { 0, false, 0, F }, { 1, true, 10, 11 },
                          { 0, false, 0, F }, { 0, false, 0, F }, { 1, true, 100, 6000 } };
    for (size_t i = 0; i < 7; ++i)
    {
        SCOPED_TRACE (i);
        const auto& z = layer.layerZones[i];
        const auto& s = layer.layerSamples[(size_t) z.sampleIndex];
        EXPECT_EQ (z.sampleMode, want[i].mode);
        EXPECT_EQ (s.hasLoop, want[i].loop);
        EXPECT_EQ (s.loopStart, want[i].start);
        EXPECT_EQ (s.loopEnd, want[i].end);
    }
    EXPECT_EQ (layer.layerZones[4].sampleIndex, layer.layerZones[5].sampleIndex) << "same key: shared";
    EXPECT_NE (layer.layerZones[0].sampleIndex, layer.layerZones[6].sampleIndex) << "another loop end: another sample";
}

TEST_F (SfzFixture, SamplesAreFoundByPathThenByExactNameWithinBounds)
{
    place ("shapes/vowel_a.wav", "samples/sub/dir/a.wav");
    place ("shapes/vowel_a.wav", "deep/banana.wav");
    place ("shapes/vowel_a.wav", "x/y/kick.wav");
    place ("shapes/vowel_a.wav", "1/2/3/4/5/6/far.wav");
    const auto outside = sftest::freshFolder (dir.getFileName() + "-outside").getChildFile ("out.wav");
    sftest::lmms ("shapes/vowel_a.wav").copyFileTo (outside);
    const auto file = sfz ("<control>default_path=samples <region>sample=sub\\dir\\a.wav key=1\n"
                           "<region>sample=nana.wav key=2\n"            // banana.wav merely ends with it
                           "<region>sample=other/KICK.WAV key=3\n"      // found by name, case ignored
                           "<region>sample=far.wav key=4\n"             // beyond the search depth
                           "<region>sample=../" + outside.getParentDirectory().getFileName() + "/out.wav key=5\n");
    ASSERT_TRUE (layer.importSFZ (file));
    std::vector<int> keys;
    for (const auto& z : layer.layerZones) keys.push_back (z.keyLo);
    EXPECT_EQ (keys, (std::vector<int> { 1, 3, 5 }));
    EXPECT_EQ (layer.layerSamples[1].file, dir.getChildFile ("x/y/kick.wav").getFullPathName());
}

TEST_F (SfzFixture, AFailedImportLeavesTheLayerAsItWas)
{
    const auto wav = place ("shapes/vowel_a.wav", "keep.wav");
    ASSERT_EQ (layer.importSampleFile (wav), 0);
    SF2Zone z;
    z.sampleIndex = 0;
    layer.addZone (z);
    const auto playback = layer.layerSamples[0].playback;
    layer.sf2 = "/some/bank.sf2";

    const juce::File cases[] = { juce::File(), dir.getChildFile ("absent.sfz"), dir,
                                 sfz ("<control> default_path=x\nsample=keep.wav", "noregion.sfz"),
                                 sfz ("<region> sample=nothing.wav\n<region>\n<region> sample=", "nosample.sfz") };
    for (const auto& f : cases)
    {
        EXPECT_FALSE (layer.importSFZ (f)) << f.getFullPathName();
        ASSERT_EQ (layer.layerZones.size(), 1u);
        ASSERT_EQ (layer.layerSamples.size(), 1u);
        EXPECT_EQ (layer.layerSamples[0].playback, playback);
        EXPECT_EQ (layer.parser.samples.size(), 1u);
        EXPECT_EQ (layer.sf2, "/some/bank.sf2");
        EXPECT_TRUE (layer.zonesReady.load());
    }
}

TEST_F (SfzFixture, AnImportedInstrumentPlaysAtItsRegionsPitch)
{
    place ("instruments/cello01.ogg", "cello.ogg");
    sftest::writeWav (dir.getChildFile ("sine.wav"), sftest::sine (1, 44100, 441.0, 0.5f));
    const auto file = sfz ("<region> sample=cello.ogg hikey=59\n"
                           "<region> sample=sine.wav lokey=60 pitch_keycenter=60 loop_mode=loop_continuous ampeg_release=0.01\n");
    SamplerTestRig rig;
    ASSERT_TRUE (rig.layer.importSFZ (file));
    rig.noteOn (72);
    const auto high = rig.render (16384);
    EXPECT_TRUE (testsupport::allFinite (high));
    EXPECT_NEAR (testsupport::peakFrequency (high.getReadPointer (0) + 4096, 8192, 44100.0), 882.0, 6.0);
    rig.noteOff (72);
    rig.noteOn (48);
    const auto low = rig.render (8192);
    EXPECT_GT (testsupport::rms (low.getReadPointer (0) + 4096, 4096), 1e-3) << "the recording plays below key 60";
}
