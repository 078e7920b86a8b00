/*
 * Checks the binary format in which a DNAProfile is stored, from both sides: encoder and ecrire
 * write it, and lire reads it back or returns a text with the reason for refusal, empty on
 * success. A small profile goes through the round trip, then its encoded bytes are cut,
 * overwritten or given counts that do not fit, and lire must answer with the expected text. Some
 * tests poke at fixed byte offsets, so a change of the layout has to be followed here. The last
 * test writes an analysed note's attack residual as a WAV file and reads it back.
 */
#include "engines/dna/DNAAnalysisFile.h"
#include "engines/dna/DNAAnalyzer.h"
#include "DnaSynth.h"
#include "DnaTestSupport.h"
#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <sys/resource.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
const juce::String damaged = "analysis file is truncated or damaged";

/** A small profile touching every stored field. */
DNAProfile smallProfile()
{
    DNAProfile p;
    p.sampleRate = 48000.0;
    p.midiNote = 52;
    p.onsetSample = 12;
    p.stringStartSample = 30;
    p.sampleCount = 96000;
    p.trackFftSize = 4096;
    p.trackHop = 256;
    p.trackFrames = 3;
    p.trackPartials = 2;
    p.fitPartials = 2;
    p.f0Hz = 164.8f;
    p.inharmonicityB = 1.5e-4f;
    p.levelDb = -9.5f;
    for (int k = 1; k <= 3; ++k)
    {
        DNAProfile::Partiel q;
        q.n = k;
        q.hz = 164.8f * k;
        q.amp = 1.0f / k;
        q.ampDb = -9.5f - 6.0f * (k - 1);
        q.t60Ms = 2000.0f / k;
        q.t60R2 = 0.99f;
        q.phase = 0.1f * k;
        // Partial 2 has a t60Ms of 1000 but no hasT60, so the flag has to be stored for itself and
        // cannot be derived from the time.
        q.hasT60 = k != 2;
        p.partials.push_back (q);
    }
    p.bodyModes.push_back ({ 102.5f, 1.0f, 14.0f, 9.0f });
    // Six values are 3 frames of 2 partials, as trackFrames and trackPartials say; lire refuses a
    // track of another length.
    p.trackHz = { 164.0f, 330.0f, std::nanf (""), 329.0f, 165.0f, 331.0f };
    p.trackDb = { -10, -16, std::nanf (""), -17, -11, -18 };
    p.frameFloorDb = { -80, -81, -82 };
    p.envelopeDb = { -20, -21 };
    p.attackEnvelopeDb = { -15 };
    p.residualSpectrumDb = { -90, -91, -92, -93 };
    p.residualDb = { { 25.0f, -70.0f }, { 31.5f, -72.0f } };
    p.notes = { "The sample is fine.", juce::String (juce::CharPointer_UTF8 ("Unicode \xc3\xa9t\xc3\xa9.")) };
    return p;
}

juce::String lireOctets (const juce::MemoryBlock& b, DNAProfile& out)
{
    // The stream reads the block in place (false: no copy), so the block must outlive it. A
    // temporary passed by the caller does, until the end of the full expression.
    juce::MemoryInputStream in (b, false);
    return DNAAnalysisFile::lire (in, out);
}

/** In a child process: 256 MB of address space at most, then the read; exit 0 when refused as damaged. */
void readUnderLimit (const juce::MemoryBlock& bytes)
{
    rlimit limit {};
    limit.rlim_cur = limit.rlim_max = 256u << 20;
    setrlimit (RLIMIT_AS, &limit);
    DNAProfile out;
    juce::MemoryInputStream in (bytes, false);
    // _Exit ends the child at once, without destructors or exit handlers. A child that dies of a
    // failed allocation does not exit with 0 either, so the parent sees both kinds of failure.
    std::_Exit (DNAAnalysisFile::lire (in, out) == damaged ? 0 : 1);
}

// Overwrites four bytes in the machine's own byte order. There is no bounds check: at + 4 must not
// pass the end of the block.
void poke (juce::MemoryBlock& b, size_t at, int32_t v) { std::memcpy (static_cast<char*> (b.getData()) + at, &v, 4); }
} // namespace

TEST (DnaAnalysisFile, ByteExactRoundTripThroughTheDisk)
{
    const auto p = smallProfile();
    const auto folder = dnatest::freshFolder ("analysis-file");
    const auto target = folder.getChildFile ("analysis/52_mf.bin");
    ASSERT_TRUE (target.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (DNAAnalysisFile::ecrire (p, target));
    EXPECT_FALSE (juce::File (target.getFullPathName() + ".tmp").exists());
    DNAProfile back;
    ASSERT_EQ (DNAAnalysisFile::lire (target, back), juce::String());
    juce::MemoryBlock onDisk;
    target.loadFileAsData (onDisk);
    // Encoded bytes are compared because the tracks hold NaN, which is unequal to itself:
    // comparing the floats would fail even after a perfect round trip.
    EXPECT_EQ (DNAAnalysisFile::encoder (back), onDisk);
    EXPECT_EQ (back.notes, p.notes);
    EXPECT_EQ (back.partials.size(), 3u);
    EXPECT_FALSE (back.partials[1].hasT60);
    EXPECT_TRUE (back.sympathetic.empty());
    EXPECT_EQ (DNAAnalysisFile::lire (folder.getChildFile ("none.bin"), back), "analysis file not found");

    // A profile without partials writes P = 0 and reads back without partials.
    DNAProfile empty;
    DNAProfile emptyBack;
    ASSERT_EQ (lireOctets (DNAAnalysisFile::encoder (empty), emptyBack), juce::String());
    EXPECT_TRUE (emptyBack.partials.empty());
}

TEST (DnaAnalysisFile, SizeOfAFourSecondNote)
{
    DNAProfile p;
    p.sampleCount = 176400;
    p.trackFftSize = 4096;
    p.trackHop = 256;
    p.trackFrames = 682;
    p.trackPartials = 40;
    p.partials.resize (40);
    p.bodyModes.resize (1);
    // 682 frames times 40 partials are 27280 values; at four bytes each, the two tracks take
    // 218240 of the 232792 bytes.
    p.trackHz.assign (27280, 0.0f);
    p.trackDb.assign (27280, 0.0f);
    p.frameFloorDb.assign (682, 0.0f);
    p.envelopeDb.assign (400, 0.0f);
    p.attackEnvelopeDb.assign (100, 0.0f);
    p.residualSpectrumDb.assign (2049, 0.0f);
    p.residualDb.resize (26);
    p.notes = { juce::String::repeatedString ("x", 76) };
    EXPECT_EQ (DNAAnalysisFile::encoder (p).getSize(), 232792u);
}

TEST (DnaAnalysisFile, DamagedFilesAreRefused)
{
    const auto whole = DNAAnalysisFile::encoder (smallProfile());
    DNAProfile out;
    // The first eight bytes are the signature and the version. From there on a cut copy gets past
    // both checks and has to be refused for what is missing.
    for (size_t cut = 8; cut < whole.getSize(); ++cut)
    {
        juce::MemoryBlock part (whole.getData(), cut);
        ASSERT_EQ (lireOctets (part, out), damaged) << "cut at " << cut;
    }
    EXPECT_EQ (lireOctets (juce::MemoryBlock ("DNA", 3), out), "not a DNA analysis file");
    EXPECT_EQ (lireOctets (juce::MemoryBlock ("RIFFxxxxxxxx", 12), out), "not a DNA analysis file");
    auto v9 = whole;
    // The version sits at offset 4 and is read unsigned, so -1, with all 32 bits set, appears as
    // 4294967295 in the message.
    poke (v9, 4, -1);
    EXPECT_EQ (lireOctets (v9, out), "analysis file version 4294967295 is unknown");

    // A partial count of 1000 is damaged, even with 1000 records behind it.
    DNAProfile many = smallProfile();
    many.partials.resize (1000);
    auto thousand = DNAAnalysisFile::encoder (many);
    EXPECT_EQ (lireOctets (thousand, out), damaged);
    many.partials.resize (999);
    EXPECT_EQ (lireOctets (DNAAnalysisFile::encoder (many), out), juce::String());

    // A 10 x 12 track with 119 values.
    DNAProfile track;
    track.trackFrames = 10;
    track.trackPartials = 12;
    track.trackHz.assign (119, 1.0f);
    track.trackDb.assign (119, 1.0f);
    EXPECT_EQ (lireOctets (DNAAnalysisFile::encoder (track), out), damaged);
    // With 120 values both tracks fit 10 x 12. Taking one from trackDb alone then shows that its
    // length is checked too, not just that of trackHz.
    track.trackHz.push_back (1.0f);
    track.trackDb.push_back (1.0f);
    EXPECT_EQ (lireOctets (DNAAnalysisFile::encoder (track), out), juce::String());
    track.trackDb.pop_back();
    EXPECT_EQ (lireOctets (DNAAnalysisFile::encoder (track), out), damaged);

    // A note whose bytes are not the UTF-8 of a text (a broken or overlong sequence, a zero byte)
    // is damage: read as text it would be written back changed (found by a fuzz target).
    const auto* bytes = static_cast<const char*> (whole.getData());
    const auto* accent = std::search (bytes, bytes + whole.getSize(), "\xc3\xa9", "\xc3\xa9" + 2);
    ASSERT_NE (accent, bytes + whole.getSize());
    // In order: a four-byte lead cut short by the t that follows, two continuation bytes without a
    // lead, the overlong form of t (0xc1 0xb4 decodes to 0x74), and a zero byte. Each is two bytes
    // long like the accent it replaces, so the stored lengths stay right.
    for (const char* bad : { "\xf0\xa9", "\xa9\xa9", "\xc1\xb4", "t\0" })
    {
        auto broken = whole;
        std::memcpy (static_cast<char*> (broken.getData()) + (accent - bytes), bad, 2);
        EXPECT_EQ (lireOctets (broken, out), damaged) << bad;
    }
}

TEST (DnaAnalysisFile, AHugeClaimInATinyFileAllocatesNothing)
{
    // 124-byte header, no partials, no modes, then a vector claiming 40,000,000 floats: 200 bytes.
    DNAProfile p;
    auto bytes = DNAAnalysisFile::encoder (p);
    bytes.setSize (200, true);
    // Offset 132 is the header's 124 bytes plus the two four-byte counts of partials and modes.
    // After this count 64 bytes remain, room for 16 floats, against a claim of 160 MB.
    poke (bytes, 132, 40000000);
    EXPECT_EXIT (readUnderLimit (bytes), ::testing::ExitedWithCode (0), "");
}

TEST (DnaAnalysisFile, ResidualWavOfAFourSecondNote)
{
    dnatest::SynthNote s;
    s.seconds = 4.0;
    const auto profile = DNAAnalyzer::analyser (s.render(), s.sampleRate, 64);
    // 0.4 s at 44100 Hz. The assertion also guards back() below, which must not be called on an
    // empty vector.
    ASSERT_EQ (profile.attackResidualSamples.size(), 17640u);
    EXPECT_EQ (profile.attackResidualSamples.back(), 0.0f);
    const auto target = dnatest::freshFolder ("residual-wav").getChildFile ("64_mf_attack.wav");
    ASSERT_TRUE (DNAAnalysisFile::writeResidual (profile, target));
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (target));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->lengthInSamples, 17640);
    EXPECT_EQ (reader->numChannels, 1u);
    EXPECT_EQ (reader->bitsPerSample, 24u);
    EXPECT_EQ (reader->sampleRate, 44100.0);
}
