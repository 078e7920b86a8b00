// Damaged inputs: cut and scrambled archives and recordings. Nothing may crash, hang, write outside
// its folder, or report success with unusable data. (The fuzz targets run the same checks at scale.)
#include "engines/synth/ImportTable.h"
#include "engines/synth/InstallationTables.h"
#include "support/TestSupport.h"
#include "wavetables/TablesTestUtils.h"
#include <gtest/gtest.h>
#include <random>

namespace
{
using namespace tablestest;

/** Copies of `original`: cut at several lengths, and with a few bytes scrambled. */
std::vector<juce::MemoryBlock> damaged (const juce::MemoryBlock& original, int count, uint32_t seed)
{
    // A fixed seed gives the same copies on every run of one build, so a failure can be repeated.
    std::mt19937 rng (seed);
    std::vector<juce::MemoryBlock> out;
    for (int i = 0; i < count; ++i)
    {
        juce::MemoryBlock b (original);
        // Even copies are cut to between 0 and size - 1 bytes, so they may be empty but are never
        // whole. Odd copies keep their length and get 2, 4, 6 or 8 random bytes (i = 3 gives 4).
        // The original must not be empty, or size - 1 would wrap around.
        if (i % 2 == 0)
            b.setSize ((size_t) std::uniform_int_distribution<size_t> (0, original.getSize() - 1) (rng));
        else
            for (int k = 0; k < 1 + i % 8; ++k)
                static_cast<uint8_t*> (b.getData())[std::uniform_int_distribution<size_t> (0, b.getSize() - 1) (rng)]
                    = (uint8_t) rng();
        out.push_back (std::move (b));
    }
    return out;
}

TEST (DamagedInput, ArchivesNeverWriteOutsideTheirFolder)
{
    const auto zip = makeZip ({ { "index.json", text (R"({"A.wav": 0.5, "Sub/B.wav": 2})") },
                                { "A.wav", wav16 (4096, 0.5f) }, { "Sub/B.wav", wav16 (2048, 0.25f) } });
    const auto root = testsupport::testHome().getChildFile ("damaged-archives");
    for (const auto& b : damaged (zip, 60, 5))
    {
        // Emptied for each copy, so that whatever is found below was written by this one.
        root.deleteRecursively();
        InstallationTables::installer ({ ArchiveTables { "KESTRUMATables-x.zip", b.getData(), b.getSize() } }, root);
        for (const auto& f : root.findChildFiles (juce::File::findFilesAndDirectories, true, "*"))
            ASSERT_TRUE (f.isAChildOf (root.getChildFile ("KESTRUMA")) || f == root.getChildFile ("KESTRUMA")
                         || f == root.getChildFile ("User")) << f.getFullPathName();
        // An archive may be refused and leave nothing, but a table that was installed must hold
        // sound.
        for (const auto& f : root.findChildFiles (juce::File::findFiles, true, "*.wav"))
            EXPECT_GT (readWav (f).samples.getNumSamples(), 0) << f.getFullPathName();
    }
}

TEST (DamagedInput, RecordingsReadOnlyWhatTheyHold)
{
    juce::MemoryBlock wav;
    {
        const auto x = harmonicTone (220.0, { 0.5, 0.2 }, 0.5, 44100.0);
        juce::AudioBuffer<float> b (1, (int) x.size());
        b.copyFrom (0, 0, x.data(), (int) x.size());
        juce::WavAudioFormat fmt;
        // The writer owns the stream and completes the header when destroyed, so this scope must
        // close before wav is copied.
        std::unique_ptr<juce::AudioFormatWriter> w (fmt.createWriterFor (new juce::MemoryOutputStream (wav, false), 44100.0, 1, 16, {}, 0));
        w->writeFromAudioSampleBuffer (b, 0, b.getNumSamples());
    }
    const auto file = testsupport::testHome().getChildFile ("damaged.wav");
    for (const auto& b : damaged (wav, 80, 9))
    {
        ASSERT_TRUE (file.replaceWithData (b.getData(), b.getSize()));
        std::vector<float> mono;
        double rate = 0.0;
        juce::String error;
        if (! ImportTable::lireSource (file, mono, rate, error))
        {
            EXPECT_EQ (error, "Unsupported audio file: damaged.wav");
            continue;
        }
        // The recording has 16-bit mono samples, two bytes each: more samples than half the bytes
        // would not have come from the file.
        EXPECT_LE (mono.size() * 2, b.getSize());
        const auto r = ImportTable::convertir (mono.data(), (int) mono.size(), rate);
        // A refusal is fine here. A table that is delivered must be finite and within the 0.95
        // peak, with a little room for rounding.
        if (r.ok)
            for (float v : r.frames)
                ASSERT_TRUE (std::isfinite (v) && std::abs (v) <= 0.9501f);
    }
}
} // namespace
