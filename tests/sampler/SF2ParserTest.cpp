/*
 * Drives SoundFont 2 banks through SF2Parser::load and checks the presets, zones, samples and
 * error text that come out. A bank is either built by Sf2TestBank and written under the test home,
 * which gives exact generator values, or read from the system's sound folders. Tables of cases
 * cover the zone rules, loading a small bank per row and comparing fields in the units the parser
 * converts to. Other tests damage a bank's bytes or load twice into one parser, to see which error
 * appears and what the parser still holds. Zones are borrowed from the parser, so it must outlive
 * them.
 */
#include "engines/sampler/SF2Parser.h"
#include "engines/sampler/SF2Writer.h"
#include "engines/sampler/ZoneShapeXml.h"
#include "Sf2TestBank.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
using B = Sf2TestBank;
// Generator numbers of the SoundFont 2 format. 41 ties a preset zone to its instrument and 53 an
// instrument zone to its sample; a leading zone without that link is a global zone and has no
// sound of its own.
constexpr uint16_t opInstrument = 41, opKeyRange = 43, opSampleId = 53;

juce::File tempFile (const char* name) { return testsupport::testHome().getChildFile (name); }

juce::File writeBytes (const char* name, const void* data, size_t size)
{
    auto f = tempFile (name);
    f.replaceWithData (data, size);
    return f;
}

/** One sample, one instrument zone over it, one preset over the instrument. */
B simpleBank (std::vector<B::Gen> instGens = {}, std::vector<B::Gen> presetGens = {})
{
    B b;
    b.addSample ("sine", B::sine (1000, 440, 44100), 100, 900);
    // The link to the sample goes in last: the format ends an instrument zone at its sampleID
    // generator and disregards what follows it, so the caller's generators have to come before it.
    instGens.push_back (B::gen (opSampleId, 0));
    b.addInstrument ("inst", { instGens });
    presetGens.push_back (B::gen (opInstrument, 0));
    b.addPreset ("preset", 5, { presetGens });
    return b;
}

/** The one preset zone a bank of one preset over one zone loads to (null, with a failure, else). */
const SF2Zone* onlyPresetZone (SF2Parser& p, const B& bank, const char* file, const char* what)
{
    if (! p.load (bank.write (tempFile (file))))
    {
        // ADD_FAILURE instead of ASSERT_*, which returns without a value and so cannot be used in
        // a function that returns a pointer.
        ADD_FAILURE() << what << ": " << p.error;
        return nullptr;
    }
    if (p.presets.size() != 1 || p.presets[0].zones.size() != 1)
    {
        ADD_FAILURE() << what << ": not one preset of one zone";
        return nullptr;
    }
    // Points into the parser's own vectors: it is valid only while p lives and is not loaded
    // again.
    return &p.presets[0].zones[0];
}

// A bank that is not installed is a test failure with its path, not a skip, even in tests that
// expect the load to fail.
juce::File realBank (const char* path)
{
    auto f = testsupport::systemFile (path);
    if (! f.existsAsFile()) ADD_FAILURE() << "missing " << path;
    return f;
}
} // namespace

TEST (SF2Parser, RealBanksPresetsAndZones)
{
    struct Case { const char* path; size_t presets; const char* firstName; int bank, program; };
    const Case cases[] = {
        { "/usr/share/sounds/sf2/TimGM6mb.sf2", 136, "Flute TB", 0, 73 },
        { "/usr/share/sounds/sf2/sf_GMbank.sf2", 329, "Piano 1", 0, 0 },
    };
    for (const auto& c : cases)
    {
        SF2Parser p;
        ASSERT_TRUE (p.load (realBank (c.path))) << p.error;
        EXPECT_EQ (p.presets.size(), c.presets);   // fluidsynth lists the same number
        EXPECT_EQ (p.presets[0].name, c.firstName);
        EXPECT_EQ (p.presets[0].bank, c.bank);
        EXPECT_EQ (p.presets[0].program, c.program);
        for (const auto& pr : p.presets)
            for (const auto& z : pr.zones)
            {
                ASSERT_GE (z.sampleIndex, 0);
                // The last header is the terminal record that closes the format's sample list and
                // stays in p.samples, so a zone may name at most size() - 2. With 2 headers only
                // index 0 is playable.
                ASSERT_LT ((size_t) z.sampleIndex, p.samples.size() - 1);
                ASSERT_LE (z.keyLo, z.keyHi);
                ASSERT_GT (p.getSampleAudio (z.sampleIndex).getNumSamples(), 0) << pr.name;
            }
    }

    // Key ranges of a melodic preset cover the keyboard without gaps in the middle.
    SF2Parser p;
    ASSERT_TRUE (p.load (realBank ("/usr/share/sounds/sf2/sf_GMbank.sf2")));
    const auto& piano = p.presets[0];
    EXPECT_EQ (piano.zones[0].keyLo, 0);
    EXPECT_EQ (piano.zones[0].keyHi, 29);
    for (int key = 21; key <= 108; ++key)
    {
        bool covered = false;
        for (const auto& z : piano.zones) covered |= (z.keyLo <= key && key <= z.keyHi);
        EXPECT_TRUE (covered) << key;
    }
}

// Three separate signs lead to the same error: a real SF3 file, a major version of 3, and a
// version 2 bank whose sample type carries 0x10.
TEST (SF2Parser, CompressedBanksAreRefused)
{
    SF2Parser p;
    EXPECT_FALSE (p.load (realBank ("/usr/share/sounds/sf3/FluidR3Mono_GM.sf3")));
    EXPECT_EQ (p.error, SF2Parser::errCompressed);
    EXPECT_TRUE (p.presets.empty());

    auto b = simpleBank();
    b.ifilMajor = 3;
    EXPECT_FALSE (p.load (b.write (tempFile ("v3.sf2"))));
    EXPECT_EQ (p.error, SF2Parser::errCompressed);
    // The version goes back to 2 so that the sample type is the only thing left that can cause the
    // refusal.
    b.ifilMajor = 2;
    b.extraSampleType = 0x10;
    EXPECT_FALSE (p.load (b.write (tempFile ("ogg.sf2"))));
    EXPECT_EQ (p.error, SF2Parser::errCompressed);
}

// All eight cases go through the same parser, so the good bank has to survive every failed load in
// a row, not just the first.
TEST (SF2Parser, BadFilesFailAndKeepThePreviousBank)
{
    SF2Parser p;
    const auto good = simpleBank().write (tempFile ("good.sf2"));
    ASSERT_TRUE (p.load (good));
    ASSERT_EQ (p.presets.size(), 1u);

    const auto bytes = simpleBank().bytes();
    const auto* raw = static_cast<const char*> (bytes.getData());
    juce::MemoryBlock wave (bytes);
    std::memcpy (static_cast<char*> (wave.getData()) + 8, "WAVE", 4);
    juce::MemoryBlock hugeSize (bytes);
    // The RIFF size is the little-endian number in bytes 4 to 7, so 0x7f in byte 7 makes it at
    // least 0x7f000000, about 2.1 GB.
    static_cast<uint8_t*> (hugeSize.getData())[7] = 0x7f;    // RIFF size far beyond the file
    juce::MemoryBlock badChunk (bytes);
    // The first chunk starts at byte 12 with its tag, and its size fills bytes 16 to 19; 0x40 in
    // the top byte claims at least 1 GiB. The error names the chunk by that start, byte 12.
    static_cast<uint8_t*> (badChunk.getData())[19] = 0x40;   // first LIST claims more than the RIFF holds

    // detail is matched as the start of what follows the error, so the RIFF size message can be
    // checked without its numbers, and a row that leaves it empty checks the error alone.
    struct Case { juce::File file; const char* error; const char* detail = ""; };
    // The two-byte file cannot hold the RIFF tag and is no RIFF at all, while the ten-byte one has
    // the tag but ends inside the form type, so it counts as RIFF but not as SF2.
    const Case cases[] = {
        { tempFile ("missing.sf2"), SF2Parser::errCannotOpen },
        { writeBytes ("two.sf2", "RI", 2), SF2Parser::errNotRiff },
        { writeBytes ("rifx.sf2", "RIFX\0\0\0\0sfbk", 12), SF2Parser::errNotRiff },
        { writeBytes ("wave.sf2", wave.getData(), wave.getSize()), SF2Parser::errNotSf2, " (its RIFF form is not sfbk)" },
        { writeBytes ("short.sf2", raw, 10), SF2Parser::errNotSf2 },
        { writeBytes ("trunc.sf2", raw, bytes.getSize() - 30), SF2Parser::errNotSf2 },
        { writeBytes ("huge.sf2", hugeSize.getData(), hugeSize.getSize()), SF2Parser::errNotSf2, " (its RIFF size, " },
        { writeBytes ("chunk.sf2", badChunk.getData(), badChunk.getSize()), SF2Parser::errNotSf2,
          " (the chunk at byte 12 runs past the end of the RIFF form)" },
    };
    for (const auto& c : cases)
    {
        EXPECT_FALSE (p.load (c.file)) << c.file.getFileName();
        EXPECT_TRUE (p.error.startsWith (juce::String (c.error) + c.detail)) << c.file.getFileName() << ": " << p.error;
        EXPECT_EQ (p.presets.size(), 1u);
        EXPECT_EQ (p.path, good.getFullPathName());
    }
}

TEST (SF2Parser, MultipliedPresetZonesAreBoundedByTheFile)
{
    // 2,000 preset bags over one instrument of 2,000 zones: four million zone copies from a
    // bank of some 50 kB. The load fails instead of allocating them.
    B b;
    b.addSample ("s", B::sine (100, 441, 44100), 0, 100);
    std::vector<B::Bag> zones (2000, B::Bag { B::gen (opSampleId, 0) });
    b.addInstrument ("many", zones);
    std::vector<B::Bag> bags (2000, B::Bag { B::gen (opInstrument, 0) });
    b.addPreset ("bomb", 0, bags);
    SF2Parser p;
    EXPECT_FALSE (p.load (b.write (tempFile ("bomb.sf2"))));
    EXPECT_EQ (p.error, juce::String (SF2Parser::errNotSf2)
                            + " (its presets would copy more instrument zones than a bank of its size can hold)");
    EXPECT_TRUE (p.presets.empty());
}

TEST (SF2Parser, TruncatedRealBankFailsCleanly)
{
    juce::MemoryBlock bytes;
    ASSERT_TRUE (realBank ("/usr/share/sounds/sf2/TimGM6mb.sf2").loadFileAsData (bytes));
    // 3 bytes are too few for the RIFF tag. The other lengths keep the header, whose size then
    // promises more than is there; at size - 1 a single missing byte has to be noticed.
    for (size_t len : { (size_t) 3, (size_t) 100, bytes.getSize() / 2, bytes.getSize() - 1 })
    {
        SF2Parser p;
        EXPECT_FALSE (p.load (writeBytes ("cut.sf2", bytes.getData(), len))) << len;
        EXPECT_TRUE (p.error.startsWith (SF2Parser::errNotSf2) || p.error == SF2Parser::errNotRiff) << len;
    }
}

TEST (SF2Parser, BitFlippedBanksLoadBoundedOrFail)
{
    const auto bytes = simpleBank ({ B::range (opKeyRange, 40, 80) }).bytes();
    for (size_t pos = 0; pos < bytes.getSize(); ++pos)
    {
        // Bytes 0 to 200 and the last 400 are flipped one by one, since the chunk headers and the
        // preset tables sit there; between them only every seventh is tried.
        if (pos > 200 && pos < bytes.getSize() - 400 && pos % 7 != 0) continue;   // sample data: sparse
        juce::MemoryBlock m (bytes);
        // One bit changes per file, chosen by the position: byte 10 has bit 2 flipped (mask 0x04).
        // As 7 and 8 share no factor, the sparse positions still work through all eight bits.
        static_cast<uint8_t*> (m.getData())[pos] ^= (uint8_t) (1u << (pos % 8));
        SF2Parser p;
        if (! p.load (writeBytes ("flip.sf2", m.getData(), m.getSize())))
        {
            EXPECT_TRUE (p.error.startsWith (SF2Parser::errNotSf2) || p.error == SF2Parser::errNotRiff
                         || p.error == SF2Parser::errCompressed) << pos << " " << p.error;
            continue;
        }
        for (const auto& pr : p.presets)
            for (const auto& z : pr.zones)
            {
                ASSERT_LT ((size_t) z.sampleIndex, p.samples.size());
                const auto audio = p.getSampleAudio (z.sampleIndex);
                // A flipped start or end in a sample header must not yield more frames than the
                // bank's data holds.
                ASSERT_LE ((size_t) audio.getNumSamples(), p.numDataFrames());
            }
    }

    // Flips in the real bank's chunk sizes.
    juce::MemoryBlock real;
    ASSERT_TRUE (realBank ("/usr/share/sounds/sf2/TimGM6mb.sf2").loadFileAsData (real));
    // Byte 7 is the top of the RIFF size; bytes 18 and 19 are the upper half of the first chunk's
    // size. Flipping 0x40 changes the size by 1 GiB in bytes 7 and 19 and by 4 MiB in byte 18.
    for (size_t pos : { (size_t) 7, (size_t) 18, (size_t) 19 })
    {
        juce::MemoryBlock m (real);
        static_cast<uint8_t*> (m.getData())[pos] ^= 0x40;
        SF2Parser p;
        EXPECT_FALSE (p.load (writeBytes ("flipreal.sf2", m.getData(), m.getSize()))) << pos;
        EXPECT_TRUE (p.error.startsWith (juce::String (SF2Parser::errNotSf2) + " (")) << p.error;
    }
}

TEST (SF2Parser, PresetAndInstrumentZoneRules)
{
    B b;
    b.addSample ("a", B::sine (800, 440, 44100), 0, 800);
    b.addSample ("b", B::sine (800, 220, 44100), 0, 800, 44100, 64);
    // Instrument 0: a global zone (attack, sustain, root) then two zones, the second overriding the root.
    b.addInstrument ("withGlobal", { { B::gen (34, -13000), B::gen (37, 1000), B::gen (58, 200) },
                                     { B::gen (opSampleId, 0) },
                                     { B::gen (58, 50), B::gen (37, 2000), B::gen (opSampleId, 1) } });
    // Instrument 1: keys 80..90.
    b.addInstrument ("high", { { B::range (opKeyRange, 80, 90), B::gen (opSampleId, 0) } });
    // Instrument 2: a zone naming the terminal sample header (index 2 of 3).
    b.addInstrument ("terminal", { { B::gen (opSampleId, 2) } });
    // No instrument link, so this is a global zone with nothing after it and the preset ends up
    // with no zones.
    b.addPreset ("globalOnly", 1, { { B::range (opKeyRange, 10, 20) } });
    // Instrument 0 sets no key range, so its two zones take 60..72 from the preset. Instrument 1's
    // 80..90 has no key in common with 60..72, so nothing of it remains.
    b.addPreset ("cut", 2, { { B::range (opKeyRange, 60, 72), B::gen (opInstrument, 0) },
                             { B::range (opKeyRange, 60, 72), B::gen (opInstrument, 1) } });
    b.addPreset ("deadSample", 3, { { B::gen (opInstrument, 2) } });

    SF2Parser p;
    ASSERT_TRUE (p.load (b.write (tempFile ("rules.sf2")))) << p.error;
    ASSERT_EQ (p.presets.size(), 1u);   // the global-only and dead-sample presets are not listed
    const auto& pr = p.presets[0];
    EXPECT_EQ (pr.name, "cut");
    ASSERT_EQ (pr.zones.size(), 2u);    // the 80..90 zone is dropped under the 60..72 cut
    for (const auto& z : pr.zones)
    {
        EXPECT_EQ (z.keyLo, 60);
        EXPECT_EQ (z.keyHi, 72);
        EXPECT_EQ (z.layerIndex, 0);
        EXPECT_EQ (z.layerName, "withGlobal");
        // -13000 timecents would be 2^(-13000/1200) s, about 0.55 ms. The expected 2^-10 s, about
        // 0.98 ms, is what -12000 gives, so the attack is held at that lower end. The second zone
        // gets it from the global zone too, as it sets no attack.
        EXPECT_NEAR (z.attack, std::exp2 (-10.0f), 1e-7f);
    }
    EXPECT_EQ (pr.zones[0].rootKey, 200);   // from the global zone, not limited
    EXPECT_FLOAT_EQ (pr.zones[0].sustain, 100.0f);
    EXPECT_EQ (pr.zones[1].rootKey, 50);    // its own value wins
    // 2000 centibels would be 200 dB; the sustain is held at 144 dB. The global 1000 read above is
    // within the limit and comes out as 100 dB.
    EXPECT_FLOAT_EQ (pr.zones[1].sustain, 144.0f);
    EXPECT_TRUE (p.instruments[2].zones.empty());
}

TEST (SF2Parser, SecondBankReplacesFirstAndPoolAppends)
{
    SF2Parser p;
    ASSERT_TRUE (p.load (realBank ("/usr/share/sounds/sf2/TimGM6mb.sf2")));
    B b;
    // 4,954 values plus the 46 zero frames the format asks for after a sample make the 5,000
    // frames checked below.
    b.addSample ("five", std::vector<int16_t> (5000 - 46, 100), 0, 10);
    b.addInstrument ("i", { { B::gen (opSampleId, 0) } });
    b.addPreset ("only", 0, { { B::gen (opInstrument, 0) } });
    ASSERT_TRUE (p.load (b.write (tempFile ("small.sf2"))));
    EXPECT_EQ (p.presets.size(), 1u);
    EXPECT_EQ (p.instruments.size(), 2u);
    EXPECT_EQ (p.samples.size(), 2u);
    ASSERT_EQ (p.numDataFrames(), 5000u);

    juce::AudioBuffer<float> audio (1, 1000);
    audio.clear();
    audio.setSample (0, 0, 0.5f);
    const int idx = p.addSampleToPool ("new", 48000, audio, -1, false, 0, 0);
    // The new header takes the terminal record's old place, index 1, and EOS moves up to 2. The
    // audio follows the old data: start 5000, end 5000 + 1000, and 46 more frames of padding give
    // 6046.
    EXPECT_EQ (idx, 1);
    ASSERT_EQ (p.samples.size(), 3u);
    EXPECT_EQ (p.samples[1].start, 5000u);
    EXPECT_EQ (p.samples[1].end, 6000u);
    EXPECT_EQ (p.samples[1].originalPitch, 0);
    EXPECT_EQ (p.samples[2].name, "EOS");
    EXPECT_EQ (p.numDataFrames(), 6046u);
    EXPECT_NEAR (p.getSampleAudio (1).getSample (0, 0), 0.5f, 1e-4f);
    EXPECT_EQ (p.addSampleToPool ("none", 44100, juce::AudioBuffer<float>(), 60, false, 0, 0), -1);
}

TEST (SF2Parser, SampleAudioIsEachStoredValueOver32768)
{
    SF2Parser p;
    ASSERT_TRUE (p.load (realBank ("/usr/share/sounds/sf2/TimGM6mb.sf2")));
    const auto* data = p.sampleData.data();
    ASSERT_NE (data, nullptr);
    // Every sample of the bank: lengths that are and are not whole runs of the vector loop.
    for (int i = 0; i < (int) p.samples.size(); ++i)
    {
        const auto audio = p.getSampleAudio (i);
        const auto& h = p.samples[(size_t) i];
        for (int k = 0; k < audio.getNumSamples(); ++k)
        {
            // Sample headers count frames, while the data is in bytes, two for each frame, low
            // byte first.
            const auto* b = data + ((size_t) h.start + (size_t) k) * 2;
            // Exact equality is right here: a 16-bit value over a power of two has an exact float,
            // so the vector loop and the rest it leaves must agree to the bit. Bytes 00 80 make
            // 0x8000, which the int16_t cast reads as -32768, giving -1.0.
            ASSERT_EQ (audio.getSample (0, k), (float) (int16_t) (uint16_t) (b[0] | (b[1] << 8)) / 32768.0f) << i << " " << k;
        }
    }
}

// A bank's levels and times as the reader's table gives them: initialAttenuation amount / 10 dB
// (signed, not clamped), release in timecents; a preset zone's generators other than the
// instrument and the two ranges (its global zone's too) are ignored.
TEST (SF2Parser, AttenuationReadsInTenthsOfADecibelAndPresetGeneratorsBesideTheRangesAreIgnored)
{
    constexpr uint16_t opPan = 17, opRelease = 38, opAtten = 48, opCoarse = 51, opFine = 52;
    struct Case
    {
        const char* what;
        std::vector<B::Gen> inst, presetGlobal, preset;
        float atten, pan, release;
        int coarse, fine;
    };
    // 250 centibels are 25 dB, pan 250 of 500 is 0.5, and release 0 timecents is 2^0 = 1 s. In the
    // last row the preset's release of 1200 would double that to 2 s and its fine 5 would make 15,
    // if they counted.
    const Case cases[] = {
        { "nothing set", {}, {}, {}, 0.0f, 0.0f, 0.05f, 0, 0 },
        { "instrument's 250 cB", { B::gen (opAtten, 250) }, {}, {}, 25.0f, 0.0f, 0.05f, 0, 0 },
        { "preset's 100 cB ignored", { B::gen (opAtten, 250) }, {}, { B::gen (opAtten, 100) }, 25.0f, 0.0f, 0.05f, 0, 0 },
        { "preset's global zone ignored", { B::gen (opAtten, 250) }, { B::gen (opAtten, 50), B::gen (opCoarse, 2) }, {}, 25.0f, 0.0f, 0.05f, 0, 0 },
        { "preset zone over its global ignored", {}, { B::gen (opAtten, 50) }, { B::gen (opAtten, 25) }, 0.0f, 0.0f, 0.05f, 0, 0 },
        { "negative: signed, not clamped (the voice bounds it)", { B::gen (opAtten, -300) }, {}, {}, -30.0f, 0.0f, 0.05f, 0, 0 },
        { "pan, tuning and release the instrument's alone", { B::gen (opPan, 250), B::gen (opFine, 10), B::gen (opRelease, 0) }, {},
          { B::gen (opPan, 500), B::gen (opCoarse, -12), B::gen (opFine, 5), B::gen (opRelease, 1200) }, 0.0f, 0.5f,
          1.0f, 0, 10 },
    };
    for (const auto& c : cases)
    {
        B b;
        b.addSample ("sine", B::sine (1000, 440, 44100), 100, 900);
        auto inst = c.inst;
        inst.push_back (B::gen (opSampleId, 0));
        b.addInstrument ("inst", { inst });
        std::vector<B::Bag> bags;
        if (! c.presetGlobal.empty())
            bags.push_back (c.presetGlobal);
        bags.push_back (c.preset);
        bags.back().push_back (B::gen (opInstrument, 0));
        b.addPreset ("preset", 0, bags);

        SF2Parser p;
        ASSERT_TRUE (p.load (b.write (tempFile ("levels.sf2")))) << c.what << ": " << p.error;
        ASSERT_EQ (p.presets.size(), 1u) << c.what;
        ASSERT_EQ (p.presets[0].zones.size(), 1u) << c.what;
        const auto& z = p.presets[0].zones[0];
        EXPECT_NEAR (z.atten, c.atten, 1e-4f) << c.what;
        EXPECT_NEAR (z.pan, c.pan, 1e-6f) << c.what;
        EXPECT_NEAR (z.release, c.release, c.release * 1e-4f) << c.what;
        EXPECT_EQ (z.coarse, c.coarse) << c.what;
        EXPECT_EQ (z.fine, c.fine) << c.what;
    }
}

// A zone's scale tuning (cents a key) is its instrument's: a preset zone's is ignored.
TEST (SF2Parser, ScaleTuningIsTheInstrumentsAndAPresetsIsIgnored)
{
    constexpr uint16_t opScaleTuning = 56;
    struct Case { const char* what; std::vector<B::Gen> inst, preset; int cents; };
    // Adding a preset's amount would show in each row that has one: 100 - 50 is 50, 20 - 50 is -30
    // and 0 + 500 is 500, none of them the expected value.
    const Case cases[] = {
        { "nothing set: a semitone a key", {}, {}, 100 },
        { "the instrument's", { B::gen (opScaleTuning, 20) }, {}, 20 },
        { "the preset's ignored", {}, { B::gen (opScaleTuning, -50) }, 100 },
        { "the instrument's beside a preset's", { B::gen (opScaleTuning, 20) }, { B::gen (opScaleTuning, -50) }, 20 },
        { "0: one pitch for every key", { B::gen (opScaleTuning, 0) }, { B::gen (opScaleTuning, 500) }, 0 },
    };
    for (const auto& c : cases)
    {
        SF2Parser p;
        const auto* z = onlyPresetZone (p, simpleBank (c.inst, c.preset), "scale.sf2", c.what);
        if (z != nullptr)
            EXPECT_EQ (z->scaleTuning, c.cents) << c.what;
    }
}

// The zones' low-pass and modulation envelope as banks give them: cutoff in cents, resonance in
// centibels, the envelope's reach in cents, its times in timecents and its sustain in 0.1 % below
// full; a preset zone's are ignored, as its levels are.
TEST (SF2Parser, FilterAndModulationEnvelopeGeneratorsReadAndPresetsAreIgnored)
{
    constexpr uint16_t opCutoff = 8, opQ = 9, opEnvToCutoff = 11, opAttack = 26, opDecay = 28, opSustain = 29, opRelease = 30;
    struct Case
    {
        const char* what;
        std::vector<B::Gen> inst, preset;
        float cutoff, q, reach, attack, decay, sustain, release;
        bool filtered;
    };
    // How the second row converts: resonance 120 is 12 dB; attack -1200 is 2^-1 = 0.5 s, decay
    // 1200 is 2 s and release 0 is 1 s; sustain 250 is 25 % below full, so 0.75. The last two rows
    // show that a cutoff of 13000 or a resonance of 1 dB is enough by itself for filtered().
    const Case cases[] = {
        { "nothing set: open", {}, {}, 13500.0f, 0.0f, 0.0f, 0.001f, 0.001f, 1.0f, 0.001f, false },
        { "instrument's filter and envelope",
          { B::gen (opCutoff, 6900), B::gen (opQ, 120), B::gen (opEnvToCutoff, 3000), B::gen (opAttack, -1200),
            B::gen (opDecay, 1200), B::gen (opSustain, 250), B::gen (opRelease, 0) }, {},
          6900.0f, 12.0f, 3000.0f, 0.5f, 2.0f, 0.75f, 1.0f, true },
        { "preset's ignored",
          { B::gen (opCutoff, 6900), B::gen (opQ, 120), B::gen (opEnvToCutoff, 3000), B::gen (opDecay, 1200), B::gen (opSustain, 250) },
          { B::gen (opCutoff, -1000), B::gen (opQ, 30), B::gen (opEnvToCutoff, -500), B::gen (opDecay, 1200), B::gen (opSustain, 500) },
          6900.0f, 12.0f, 3000.0f, 0.001f, 2.0f, 0.75f, 0.001f, true },
        { "a preset's cutoff opens nothing", { B::gen (opCutoff, 13000) }, { B::gen (opCutoff, 2000) }, 13000.0f, 0.0f, 0.0f, 0.001f, 0.001f, 1.0f, 0.001f, true },
        { "resonance alone filters", { B::gen (opQ, 10) }, {}, 13500.0f, 1.0f, 0.0f, 0.001f, 0.001f, 1.0f, 0.001f, true },
    };
    for (const auto& c : cases)
    {
        SF2Parser p;
        const auto* found = onlyPresetZone (p, simpleBank (c.inst, c.preset), "filter.sf2", c.what);
        if (found == nullptr) continue;
        const auto& z = *found;
        EXPECT_FLOAT_EQ (z.filterCutoff, c.cutoff) << c.what;
        EXPECT_NEAR (z.filterQ, c.q, 1e-5f) << c.what;
        EXPECT_FLOAT_EQ (z.modEnvToFilter, c.reach) << c.what;
        EXPECT_NEAR (z.modAttack, c.attack, c.attack * 2e-3f) << c.what;
        EXPECT_NEAR (z.modDecay, c.decay, c.decay * 2e-3f) << c.what;
        EXPECT_NEAR (z.modSustain, c.sustain, 1e-6f) << c.what;
        EXPECT_NEAR (z.modRelease, c.release, c.release * 2e-3f) << c.what;
        EXPECT_EQ (z.filtered(), c.filtered) << c.what;
    }
}

// The LFOs, the volume envelope's delay and key scaling, and the modulation envelope's reach on
// the pitch, as banks give them (reaches in cents or centibels, delays in timecents, rates in
// absolute cents of 8.176 Hz); a preset zone's are ignored.
TEST (SF2Parser, LfoDelayAndKeyScalingGeneratorsReadAndPresetsAreIgnored)
{
    struct Case
    {
        const char* what;
        std::vector<B::Gen> inst, preset;
        float modToPitch, vibToPitch, envToPitch, modToFilter, modToVolume, modDelay, modHz, vibDelay, vibHz, delay, keyToHold, keyToDecay;
    };
    // Rates double every 1200 cents: 1200 gives 8.176 * 2 = 16.352 Hz and -1200 gives 4.088 Hz. A
    // delay of 0 timecents is 1 s, whereas a delay that is not set is 0 s, so the two must not be
    // confused.
    const Case cases[] = {
        { "nothing set", {}, {}, 0, 0, 0, 0, 0, 0, 8.176f, 0, 8.176f, 0, 0, 0 },
        { "instrument's",
          { B::gen (5, 50), B::gen (6, -30), B::gen (7, 200), B::gen (10, 1200), B::gen (13, 30), B::gen (21, -1200),
            B::gen (22, 1200), B::gen (23, 0), B::gen (24, -1200), B::gen (33, 0), B::gen (39, 50), B::gen (40, -20) }, {},
          50, -30, 200, 1200, 3.0f, 0.5f, 16.352f, 1.0f, 4.088f, 1.0f, 50, -20 },
        { "preset's ignored",
          { B::gen (10, 1200), B::gen (13, 30), B::gen (22, 1200), B::gen (40, -20) },
          { B::gen (10, 300), B::gen (13, -10), B::gen (22, 1200), B::gen (33, 12000), B::gen (40, 30), B::gen (6, 20) },
          0, 0, 0, 1200, 3.0f, 0, 16.352f, 0, 8.176f, 0, 0, -20 },
    };
    for (const auto& c : cases)
    {
        SF2Parser p;
        const auto* found = onlyPresetZone (p, simpleBank (c.inst, c.preset), "lfo.sf2", c.what);
        if (found == nullptr) continue;
        const auto& z = *found;
        // got and want are paired by position and a failure prints only the position, counted from
        // 0: value 6 is modLfoHz.
        const float got[] = { z.modLfoToPitch, z.vibLfoToPitch, z.modEnvToPitch, z.modLfoToFilter, z.modLfoToVolume, z.modLfoDelay,
                              z.modLfoHz, z.vibLfoDelay, z.vibLfoHz, z.delay, z.keyToHold, z.keyToDecay };
        const float want[] = { c.modToPitch, c.vibToPitch, c.envToPitch, c.modToFilter, c.modToVolume, c.modDelay,
                               c.modHz, c.vibDelay, c.vibHz, c.delay, c.keyToHold, c.keyToDecay };
        for (size_t i = 0; i < std::size (got); ++i)
            EXPECT_NEAR (got[i], want[i], std::abs (want[i]) * 1e-3f + 1e-5f) << c.what << ", value " << i;
    }
}

// Modulators are not read: a bank whose instrument and preset zones (their global zones and a
// first preset zone of modulators alone included) carry modulators gives the same zones, field
// for field, as the same bank without them.
TEST (SF2Parser, ABankWithModulatorsGivesTheZonesOfOneWithout)
{
    constexpr uint16_t velToCutoff = 0x0102, velToLevel = 0x0502, cutoff = 8, q = 9, level = 48, velSwitch = 0x0d02;
    const B::Mods instMods { { { velToCutoff, cutoff, -1200, velSwitch } }, { { velToLevel, level, 0 }, { 0x0402, q, -470, velSwitch } } };
    const B::Mods presetMods { { { velToLevel, level, 700 } }, { { velToCutoff, cutoff, 600, velSwitch } } };
    const auto bankOf = [] (const B::Mods& inst, const B::Mods& preset) {
        B b;
        b.addSample ("sine", B::sine (1000, 440, 44100), 100, 900);
        b.addInstrument ("inst", { { B::gen (17, 100), B::gen (48, 30) }, { B::gen (8, 9000), B::gen (opSampleId, 0) } }, inst);
        b.addPreset ("preset", 0, { {}, { B::gen (opInstrument, 0) } }, 0, preset);
        return b;
    };
    SF2Parser with, without;
    const auto* a = onlyPresetZone (with, bankOf (instMods, presetMods), "mods.sf2", "with modulators");
    const auto* z = onlyPresetZone (without, bankOf ({}, {}), "plain.sf2", "without");
    ASSERT_NE (a, nullptr);
    ASSERT_NE (z, nullptr);
    const auto ga = SF2Writer::zoneGenerators (*a), gz = SF2Writer::zoneGenerators (*z);
    ASSERT_EQ (ga.size(), gz.size());
    for (size_t i = 0; i < ga.size(); ++i)
        EXPECT_TRUE (ga[i].op == gz[i].op && ga[i].amount == gz[i].amount) << "generator " << i;
    juce::XmlElement ea ("Zone"), ez ("Zone");
    ZoneShapeXml::write (ea, *a);
    ZoneShapeXml::write (ez, *z);
    EXPECT_TRUE (ea.isEquivalentTo (&ez, false));
    // The fixed values guard against both banks being wrong alike: 30 centibels from the
    // instrument's global zone are 3 dB, and 9000 stays untouched by the -1200 and 600 cutoff
    // modulators.
    EXPECT_FLOAT_EQ (a->atten, 3.0f);
    EXPECT_FLOAT_EQ (a->filterCutoff, 9000.0f);
}
