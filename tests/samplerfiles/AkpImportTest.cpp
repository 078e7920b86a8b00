// AKP import: program bytes built here with WAV files beside them; keygroup ranges, velocities,
// root keys from names, right-channel names, bounded chunk walking, and failures that leave the
// layer as it was.
#include "SamplerFilesTestUtil.h"
#include "engines/sampler/AkpImporter.h"
#include "engines/sampler/SamplerEngine.h"
#include <gtest/gtest.h>

namespace
{
/** Builds the bytes of an "APRG" program. */
struct AkpBytes
{
    juce::MemoryOutputStream kgrps;

    // The stored size is the data's own length, without the pad byte that keeps the next chunk on
    // an even offset: a 35-byte zone records 35 but takes 8 + 35 + 1 = 44 bytes.
    static void chunk (juce::MemoryOutputStream& out, const char* id, const juce::MemoryBlock& data)
    {
        out.write (id, 4);
        out.writeInt ((int) data.getSize());
        out.write (data.getData(), data.getSize());
        if (data.getSize() % 2 != 0) out.writeByte (0);
    }
    // The rest of the 16 bytes stay zero; the low key sits at offset 4 and the high key at 5.
    static juce::MemoryBlock kloc (int lo, int hi)
    {
        juce::MemoryBlock b (16, true);
        b[4] = (char) lo;
        b[5] = (char) hi;
        return b;
    }
    // The name starts at offset 2 and is cut to 12 characters, so size must be at least 2 plus the
    // name's length. A velocity is written only if the block reaches its byte: size 35 has room
    // for velLo at offset 34 but none for velHi.
    static juce::MemoryBlock zone (const std::string& name, size_t size = 46, int velLo = 0, int velHi = 0)
    {
        juce::MemoryBlock b (size, true);
        std::memcpy ((char*) b.getData() + 2, name.data(), std::min<size_t> (name.size(), 12));
        if (size >= 35) b[34] = (char) velLo;
        if (size >= 36) b[35] = (char) velHi;
        return b;
    }
    /** One keygroup made of (id, data) sub-chunks in order. */
    void keygroup (const std::vector<std::pair<const char*, juce::MemoryBlock>>& subs)
    {
        // Sub-chunks are gathered first because the "kgrp" header needs their total size. Their
        // order is kept, which matters to the tests.
        juce::MemoryOutputStream k;
        for (const auto& [id, data] : subs) chunk (k, id, data);
        chunk (kgrps, "kgrp", k.getMemoryBlock());
    }
    juce::MemoryBlock bytes (const char* form = "APRG") const
    {
        juce::MemoryOutputStream out;
        out.write ("RIFF", 4);
        out.writeInt ((int) kgrps.getDataSize() + 4);
        out.write (form, 4);
        juce::MemoryBlock prg (8, true);
        chunk (out, "prg ", prg);
        out.write (kgrps.getData(), kgrps.getDataSize());
        return out.getMemoryBlock();
    }
};

struct AkpFixture : ::testing::Test
{
    juce::File dir;
    SamplerEngine layer;
    void SetUp() override { dir = sftest::freshFolder (::testing::UnitTest::GetInstance()->current_test_info()->name()); }
    void wav (const juce::String& name, int frames = 1000) { sftest::writeWav (dir.getChildFile (name), sftest::sine (2, frames, 440.0), 44100.0, 16); }
    // Must sit beside the WAV files, as the zones' names are looked up there. Each call overwrites
    // the last program.
    juce::File program (const juce::MemoryBlock& b)
    {
        auto f = dir.getChildFile ("prog.akp");
        f.replaceWithData (b.getData(), b.getSize());
        return f;
    }
};
} // namespace

TEST (AkpNames, RootKeyComesFromANoteNameOrTheMiddleOfTheRange)
{
    struct Case { const char* name; int root; };
    // 42 is the fallback, (36 + 48) / 2. "xC4" falls back since its note follows a letter, while
    // "x C4" counts; "A#1" is (1 + 1) * 12 + 10 = 34.
    for (const auto& c : { Case { "Piano C4", 60 }, Case { "Bass A#1", 34 }, Case { "Pad Db5", 73 }, Case { "C-1 Sine", 42 },
                           Case { "G9", 127 }, Case { "KICK", 42 }, Case { "xC4", 42 }, Case { "x C4", 60 }, Case { "Ab0", 20 } })
        EXPECT_EQ (AkpImporter::rootKeyFromName (c.name, 36, 48), c.root) << c.name;
}

TEST_F (AkpFixture, KeygroupsVelocitiesAndRightChannelNamesMakeTheZones)
{
    // Its case differs from the zone name "KICK", and the next file has an upper-case extension;
    // both must still be found.
    wav ("kick.wav");
    wav ("Piano C4.WAV", 1500);
    wav ("Piano C4 -R.wav");
    wav ("Pad Db5.wav");
    AkpBytes akp;
    akp.keygroup ({ { "kloc", AkpBytes::kloc (36, 48) }, { "zone", AkpBytes::zone ("KICK") } });
    // Gives three zones, as the "-R" name adds none. The 35-byte zone has no high velocity and
    // reads 64 to 127; a high of 20 below a low of 40 also becomes 127.
    akp.keygroup ({ { "kloc", AkpBytes::kloc (50, 70) }, { "zone", AkpBytes::zone ("Piano C4") }, { "zone", AkpBytes::zone ("Piano C4 -R") },
                    { "zone", AkpBytes::zone ("Piano C4", 35, 64) }, { "zone", AkpBytes::zone ("Piano C4", 46, 40, 20) } });
    // A zone ahead of the kloc gets keys 0 to 127, the one after it 80 to 90. The low velocity 200
    // is clamped to 127.
    akp.keygroup ({ { "zone", AkpBytes::zone ("Pad Db5", 46, 10, 90) }, { "kloc", AkpBytes::kloc (80, 90) },
                    { "zone", AkpBytes::zone ("Pad Db5", 46, 200, 0) } });
    // A name without a file and a blank name add nothing, so the total stays 1 + 3 + 2 = 6.
    akp.keygroup ({ { "kloc", AkpBytes::kloc (1, 2) }, { "zone", AkpBytes::zone ("absent") }, { "zone", AkpBytes::zone ("   ") } });

    ASSERT_TRUE (layer.importAKP (program (akp.bytes())));
    ASSERT_EQ (layer.layerZones.size(), 6u);
    struct Want { int keyLo, keyHi, velLo, velHi, root; };
    const Want want[] = { { 36, 48, 0, 127, 42 }, { 50, 70, 0, 127, 60 }, { 50, 70, 64, 127, 60 }, { 50, 70, 40, 127, 60 },
                          { 0, 127, 10, 90, 73 }, { 80, 90, 127, 127, 73 } };
    for (size_t i = 0; i < 6; ++i)
    {
        SCOPED_TRACE (i);
        const auto& z = layer.layerZones[i];
        EXPECT_EQ (z.keyLo, want[i].keyLo); EXPECT_EQ (z.keyHi, want[i].keyHi);
        EXPECT_EQ (z.velLo, want[i].velLo); EXPECT_EQ (z.velHi, want[i].velHi);
        EXPECT_EQ (z.rootKey, want[i].root);
        EXPECT_EQ (z.sampleIndex, (int) i) << "every zone imports its file again";
        EXPECT_EQ (z.sampleMode, 0);
        EXPECT_EQ (z.presetZone, -1);
    }
    EXPECT_EQ (layer.layerSamples[1].audio.getNumChannels(), 1);
    // 1500 frames tell this file from the "-R" one, which has the default 1000.
    EXPECT_EQ (layer.layerSamples[1].audio.getNumSamples(), 1500);
    EXPECT_EQ (layer.layerSamples[1].name, "Piano C4");
}

TEST_F (AkpFixture, ChunksRunningPastTheEndStopTheWalkAndKeepEarlierZones)
{
    wav ("a.wav");
    AkpBytes akp;
    akp.keygroup ({ { "zone", AkpBytes::zone ("a") } });
    akp.keygroup ({ { "zone", AkpBytes::zone ("a") } });
    auto bytes = akp.bytes();
    // The second keygroup claims far more bytes than the file holds.
    const size_t secondKgrp = bytes.getSize() - (8 + 8 + 46);
    // Confirms the offset before patching: the last keygroup is two 8-byte headers and 46 data
    // bytes, 62 from the end.
    ASSERT_EQ (std::memcmp ((char*) bytes.getData() + secondKgrp, "kgrp", 4), 0);
    // The size follows the 4-byte id, low byte first, so these bytes read 0x7fffffff.
    bytes[secondKgrp + 4] = (char) 0xff; bytes[secondKgrp + 5] = (char) 0xff; bytes[secondKgrp + 6] = (char) 0xff; bytes[secondKgrp + 7] = (char) 0x7f;
    ASSERT_TRUE (layer.importAKP (program (bytes)));
    EXPECT_EQ (layer.layerZones.size(), 1u);

    // No result is checked here; the loop passes if each shortened length returns normally.
    std::vector<AkpImporter::ProgramZone> zones;
    for (size_t cut = 0; cut < bytes.getSize(); ++cut)        // every truncation parses without harm
        AkpImporter::parseProgram (bytes.getData(), cut, zones);
}

TEST_F (AkpFixture, ForeignShortOrSampleLessProgramsLeaveTheLayerAsItWas)
{
    wav ("keep.wav");
    // Gives the layer one sample and one zone, so the counts below can show a failed import adding
    // or removing something.
    ASSERT_EQ (layer.importSampleFile (dir.getChildFile ("keep.wav")), 0);
    SF2Zone z;
    z.sampleIndex = 0;
    layer.addZone (z);

    AkpBytes noMatch;
    noMatch.keygroup ({ { "zone", AkpBytes::zone ("nothing") }, { "zone", AkpBytes::zone ("keep -R") } });
    AkpBytes any;
    // This program names a file that exists, so only the "WAVE" form makes its import fail.
    any.keygroup ({ { "zone", AkpBytes::zone ("keep") } });
    // The length is given because the text holds zero bytes; 11 is one short of the 12-byte RIFF
    // header.
    const juce::MemoryBlock shortFile ("RIFF\0\0\0\0APR", 11);
    const juce::MemoryBlock cases[] = { shortFile, any.bytes ("WAVE"), noMatch.bytes() };
    for (const auto& b : cases)
    {
        // The layer isn't reset between cases, so anything left by one failure would also show in
        // the next.
        EXPECT_FALSE (layer.importAKP (program (b)));
        ASSERT_EQ (layer.layerZones.size(), 1u);
        EXPECT_EQ (layer.layerSamples.size(), 1u);
        EXPECT_EQ (layer.parser.samples.size(), 1u);
    }
    EXPECT_FALSE (layer.importAKP (dir.getChildFile ("missing.akp")));
    EXPECT_FALSE (layer.importAKP (dir));
}
