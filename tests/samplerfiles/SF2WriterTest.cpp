// The SoundFont 2 writer: generators of a zone, the whole file read back by our reader and by
// fluidsynth, refusal of banks that overflow the 16-bit indexes, and the write-then-move rule.
#include "SamplerFilesTestUtil.h"
#include "engines/sampler/SF2BankFile.h"
#include "engines/sampler/SF2Parser.h"
#include "engines/sampler/SF2Writer.h"
#include "engines/sampler/SamplerEngine.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

namespace
{
std::map<int, int> gensOf (const SF2Zone& z)
{
    std::map<int, int> m;
    // Amounts are 16-bit words; the cast restores the sign, so 0xFFE2 reads as -30. An operator
    // that came twice would keep its last amount.
    for (const auto& g : SF2Writer::zoneGenerators (z))
        m[g.op] = (int16_t) g.amount;
    return m;
}

// The result points into `data` and copies nothing: the vector must outlive the sample and each
// write that uses it.
SF2WriteSample writeSample (const std::string& name, const std::vector<float>& data, bool loop = false, int ls = 0, int le = 0)
{
    SF2WriteSample s;
    s.name = name;
    s.data = data.data();
    s.frames = (int) data.size();
    s.hasLoop = loop;
    s.loopStart = ls;
    s.loopEnd = le;
    return s;
}

std::vector<float> sineData (int frames, double hz, float amp = 0.5f)
{
    const auto b = sftest::sine (1, frames, hz, amp);
    return { b.getReadPointer (0), b.getReadPointer (0) + frames };
}
} // namespace

TEST (SF2Writer, ZoneGeneratorsFollowTheirConditionsAndUnits)
{
    struct Case { const char* what; SF2Zone zone; int op; int amount; };   // amount -1000000: absent
    // Each case changes one or two fields of a default zone, so the generator looked up can only
    // come from those fields or from a default.
    auto with = [] (auto f) { SF2Zone z; f (z); return z; };
    // Times are whole timecents, 1200 * log2 (seconds): 1 s gives 0, 10 s gives 3986, and 50 us
    // would be about -17146 but stops at -12000. Attenuation and sustain count tenths of a
    // decibel, sustain up to 1440. Pan runs from -500 to 500. LFO rates are cents above about
    // 8.176 Hz, so 16.3516 Hz is 1200, and a rate is written only with an amount that uses it.
    const Case cases[] = {
        { "attack 1 ms: default", with ([] (SF2Zone& z) { z.attack = 0.001f; }), 34, -1000000 },
        { "attack 1 s", with ([] (SF2Zone& z) { z.attack = 1.0f; }), 34, 0 },
        { "attack 10 s", with ([] (SF2Zone& z) { z.attack = 10.0f; }), 34, 3986 },
        { "hold 50 us", with ([] (SF2Zone& z) { z.hold = 0.00005f; }), 35, -12000 },
        { "release 50 ms: default", with ([] (SF2Zone& z) { z.release = 0.05f; }), 38, -1000000 },
        { "sustain 0.05 dB", with ([] (SF2Zone& z) { z.sustain = 0.05f; }), 37, 0 },
        { "sustain 200 dB", with ([] (SF2Zone& z) { z.sustain = 200.0f; }), 37, 1440 },
        { "pan 1", with ([] (SF2Zone& z) { z.pan = 1.0f; }), 17, 500 },
        { "pan -1.5", with ([] (SF2Zone& z) { z.pan = -1.5f; }), 17, -500 },
        { "atten 6.5", with ([] (SF2Zone& z) { z.atten = 6.5f; }), 48, 65 },
        { "root -1: absent", with ([] (SF2Zone& z) { z.rootKey = -1; }), 58, -1000000 },
        { "exclusive class", with ([] (SF2Zone& z) { z.exclusiveClass = 3; }), 57, 3 },
        { "atten -3 dB: louder than full, kept", with ([] (SF2Zone& z) { z.atten = -3.0f; }), 48, -30 },
        { "delay 1 s", with ([] (SF2Zone& z) { z.delay = 1.0f; }), 33, 0 },
        { "modulation LFO on the cutoff", with ([] (SF2Zone& z) { z.modLfoToFilter = 1200.0f; }), 10, 1200 },
        { "its rate with it", with ([] (SF2Zone& z) { z.modLfoToFilter = 1200.0f; z.modLfoHz = 16.3516f; }), 22, 1200 },
        { "an LFO's rate alone: absent", with ([] (SF2Zone& z) { z.modLfoHz = 2.0f; }), 22, -1000000 },
        { "vibrato 30 cents", with ([] (SF2Zone& z) { z.vibLfoToPitch = 30.0f; }), 6, 30 },
        { "the modulation envelope on the pitch", with ([] (SF2Zone& z) { z.modEnvToPitch = -600.0f; }), 7, -600 },
    };
    for (const auto& c : cases)
    {
        const auto g = gensOf (c.zone);
        if (c.amount == -1000000) EXPECT_EQ (g.count (c.op), 0u) << c.what;
        else { ASSERT_EQ (g.count (c.op), 1u) << c.what; EXPECT_EQ (g.at (c.op), c.amount) << c.what; }
    }
    SF2Zone z;
    z.sampleIndex = 7;
    const auto list = SF2Writer::zoneGenerators (z);
    // The SoundFont format wants the key range (43) first and the sample (53) last in an
    // instrument zone; a reader may ignore generators placed otherwise. The key range is written
    // even though this zone sets nothing but its sample.
    EXPECT_EQ (list.front().op, 43);
    EXPECT_EQ (list.back().op, 53);
    EXPECT_EQ (list.back().amount, 7);
}

TEST (SF2Writer, AWrittenBankReadsBackThroughOurReader)
{
    const auto a = sineData (2000, 440.0), b = sineData (1000, 220.0, 0.9f);
    std::vector<SF2WriteSample> samples { writeSample ("A long sample name over twenty", a, true, 500, 2000), writeSample ("b", b) };
    // The sample's own root 69 differs from the 72 of the zone, so the checks below can tell which
    // of the two came back.
    samples[0].rootKey = 69;
    samples[0].sampleRate = 32000;

    SF2Zone z1;
    z1.keyLo = 10; z1.keyHi = 70; z1.velLo = 5; z1.velHi = 100; z1.sampleIndex = 0; z1.rootKey = 72;
    z1.coarse = -3; z1.fine = 12; z1.atten = 6.0f; z1.pan = -0.5f; z1.exclusiveClass = 2; z1.sampleMode = 1;
    z1.attack = 0.5f; z1.hold = 0.1f; z1.decay = 2.0f; z1.sustain = 12.0f; z1.release = 1.5f;
    z1.delay = 0.25f; z1.keyToDecay = -20.0f; z1.modLfoToVolume = 3.0f; z1.modLfoHz = 4.0f; z1.vibLfoToPitch = 20.0f;
    z1.vibLfoDelay = 0.5f;
    SF2Zone z2;
    z2.keyLo = 71; z2.sampleIndex = 1;
    SF2Zone outside;
    outside.sampleIndex = 9;                                    // no such sample: left out
    std::vector<SF2WritePreset> presets { { "First", 0, 5, { z1, outside, z2 } }, { "Empty", 1, 7, {} }, { "Second", 128, 0, { z2 } } };

    const auto file = sftest::freshFolder ("sf2-rt").getChildFile ("bank.sf2");
    juce::String error;
    ASSERT_TRUE (SF2BankFile::write (file, "Kestruma", presets, samples, error)) << error;

    SF2Parser p;
    ASSERT_TRUE (p.load (file)) << p.error;
    ASSERT_EQ (p.presets.size(), 2u) << "a preset with no zones is written but not playable";
    EXPECT_EQ (p.instrumentHeaders.size(), 4u);
    EXPECT_EQ (p.presets[0].name, "First");
    EXPECT_EQ (p.presets[0].program, 5);
    EXPECT_EQ (p.presets[1].name, "Second");
    EXPECT_EQ (p.presets[1].bank, 128);
    // Three zones went in; the one naming sample 9 is gone and z2 has moved up to index 1.
    ASSERT_EQ (p.presets[0].zones.size(), 2u);
    const auto& r = p.presets[0].zones[0];
    EXPECT_EQ (r.keyLo, 10); EXPECT_EQ (r.keyHi, 70); EXPECT_EQ (r.velLo, 5); EXPECT_EQ (r.velHi, 100);
    EXPECT_EQ (r.rootKey, 72); EXPECT_EQ (r.coarse, -3); EXPECT_EQ (r.fine, 12);
    // Levels and times read back as written: 10 centibels a dB, timecents both ways.
    EXPECT_FLOAT_EQ (r.atten, 6.0f); EXPECT_FLOAT_EQ (r.pan, -0.5f);
    EXPECT_EQ (r.exclusiveClass, 2); EXPECT_EQ (r.sampleMode, 1);
    // The tolerances cover the rounding to whole timecents: 0.1 s is about -3986.3 timecents,
    // stored as -3986 and read back as about 0.10002 s.
    EXPECT_NEAR (r.attack, 0.5f, 0.001f); EXPECT_NEAR (r.hold, 0.1f, 0.001f); EXPECT_NEAR (r.decay, 2.0f, 0.002f);
    EXPECT_NEAR (r.sustain, 12.0f, 0.001f); EXPECT_NEAR (r.release, 1.5f, 0.002f);
    // A release at its default is not written, so the reader's own default comes back exactly.
    EXPECT_FLOAT_EQ (p.presets[0].zones[1].release, 0.05f);
    EXPECT_NEAR (r.delay, 0.25f, 0.001f); EXPECT_FLOAT_EQ (r.keyToDecay, -20.0f); EXPECT_FLOAT_EQ (r.modLfoToVolume, 3.0f);
    EXPECT_NEAR (r.modLfoHz, 4.0f, 0.003f); EXPECT_FLOAT_EQ (r.vibLfoToPitch, 20.0f); EXPECT_NEAR (r.vibLfoDelay, 0.5f, 0.001f);

    ASSERT_EQ (p.samples.size(), 3u);
    // A name has 20 bytes in the header, the last one zero, so 19 characters remain; here the 19th
    // is a space and is kept.
    EXPECT_EQ (p.samples[0].name, "A long sample name ");
    EXPECT_EQ (p.samples[0].name.size(), 19u);
    EXPECT_EQ (p.samples[0].sampleRate, 32000u);
    EXPECT_EQ (p.samples[0].originalPitch, 69);
    EXPECT_EQ (p.samples[0].loopStart - p.samples[0].start, 500u);
    // The loop was given the end 2000, which is the frame count; it comes back one less.
    EXPECT_EQ (p.samples[0].loopEnd - p.samples[0].start, 1999u) << "a loop ending at the last frame";
    // The 2000 frames of the first sample and the 46 zero frames that the format asks for after
    // each sample.
    EXPECT_EQ (p.samples[1].start, 2046u);
    EXPECT_EQ (p.samples[1].loopEnd, p.samples[1].end) << "no loop: the whole sample";
    EXPECT_EQ (p.samples[2].name, "EOS");
    const auto back = p.getSampleAudio (1);
    ASSERT_EQ (back.getNumSamples(), 1000);
    // 1/16384 is two steps of 16-bit audio. The first and last frames are among those compared, so
    // audio cut or shifted at either end shows up.
    for (int i : { 0, 17, 500, 999 })
        EXPECT_NEAR (back.getSample (0, i), b[(size_t) i], 1.0f / 16384.0f);
}

TEST (SF2Writer, ModulatorTablesHoldOnlyTheirTerminalRecord)
{
    // Two zones and a made-here one: pmod and imod each hold one record of ten zero bytes, and
    // every preset and instrument bag points at modulator 0.
    const auto data = sineData (2000, 440.0);
    const std::vector<SF2WriteSample> samples { writeSample ("a", data) };
    SF2Zone low, high;
    low.sampleIndex = high.sampleIndex = 0;
    low.keyHi = 59; high.keyLo = 60; high.atten = 3.0f;
    const auto file = sftest::freshFolder ("sf2-mods").getChildFile ("one.sf2");
    juce::String error;
    ASSERT_TRUE (SF2BankFile::write (file, "Kestruma", { { "Mods", 0, 0, { low, high } } }, samples, error)) << error;
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    const auto* d = static_cast<const uint8_t*> (bytes.getData());
    for (const char* id : { "pmod", "imod" })
    {
        // Looks for the chunk's name byte by byte. A chunk of one record takes 18 bytes: 4 of
        // name, 4 of size and 10 of content. The bound keeps the comparison and the reads below
        // inside the file, and the assertion after the loop fails when the name was not found.
        size_t at = 0;
        while (at + 18 <= bytes.getSize() && std::memcmp (d + at, id, 4) != 0) ++at;
        ASSERT_LE (at + 18, bytes.getSize()) << id;
        EXPECT_EQ (d[at + 4] | d[at + 5] << 8 | d[at + 6] << 16 | d[at + 7] << 24, 10) << id;
        EXPECT_TRUE (std::all_of (d + at + 8, d + at + 18, [] (uint8_t v) { return v == 0; })) << id;
    }
    SF2Parser back;
    ASSERT_TRUE (back.load (file)) << back.error;
    // A loop over no instrument bags would pass without checking anything.
    ASSERT_FALSE (back.instrumentBags.empty());
    for (const auto* bags : { &back.presetBags, &back.instrumentBags })
        for (const auto& bag : *bags)
            EXPECT_EQ (bag.modIndex, 0);
    ASSERT_EQ (back.presets.size(), 1u);
    EXPECT_EQ (back.presets[0].zones.size(), 2u);
}

TEST (SF2Writer, FluidsynthPlaysAWrittenBank)
{
    juce::File fluid ("/usr/bin/fluidsynth");
    if (! fluid.existsAsFile()) GTEST_SKIP() << "fluidsynth is not installed";
    const auto dir = sftest::freshFolder ("sf2-fluid");
    const auto data = sineData (4410, 441.0, 0.8f);             // 10 whole cycles: a clean loop
    SF2Zone z;
    // Mode 1 loops the sample while the note sounds; its 4410 frames alone are far fewer than the
    // 16384 measured below.
    z.sampleIndex = 0; z.sampleMode = 1; z.rootKey = 60; z.release = 0.2f;
    const auto bank = dir.getChildFile ("written.sf2");
    juce::String error;
    ASSERT_TRUE (SF2BankFile::write (bank, "Kestruma", { { "Sine", 0, 0, { z } } }, { writeSample ("sine", data, true, 0, 4410) }, error)) << error;

    const auto midiFile = sftest::writeOneNoteMidi (dir.getChildFile ("note.mid"), 69, 110, 960);
    ASSERT_TRUE (midiFile.existsAsFile());
    const auto wav = dir.getChildFile ("out.wav");
    juce::ChildProcess proc;
    // -F renders into a file instead of a sound device. The rate is fixed because the frequency
    // below is worked out at 44100.
    ASSERT_TRUE (proc.start (juce::StringArray { fluid.getFullPathName(), "-ni", "-F", wav.getFullPathName(), "-r", "44100",
                                                 bank.getFullPathName(), midiFile.getFullPathName() }));
    // Reading to the end of the output also waits for the process, so the file is complete when it
    // is opened.
    proc.readAllProcessOutput();
    ASSERT_TRUE (wav.existsAsFile());
    const auto audio = sftest::readAll (wav);
    // The measurements read frames 4410 to 20793, so the render has to be longer than that.
    ASSERT_GT (audio.getNumSamples(), 22050);
    const float* left = audio.getReadPointer (0);
    EXPECT_GT (testsupport::rms (left + 4410, 16384), 0.01);
    // 441 Hz raised by nine semitones is 441 * 2^(9/12), about 741.7 Hz. Over 16384 frames one
    // frequency step is about 2.7 Hz, so the tolerance of 8 Hz is about three steps.
    EXPECT_NEAR (testsupport::peakFrequency (left + 4410, 16384, 44100.0), 441.0 * std::pow (2.0, 9.0 / 12.0), 8.0)
        << "root 60 played at key 69";
}

TEST (SF2Writer, BanksThatOverflowTheSixteenBitIndexesAreRefusedAndTheOldFileStaysWhole)
{
    const auto data = sineData (100, 440.0);
    const std::vector<SF2WriteSample> one { writeSample ("s", data) };
    SF2Zone z;
    z.sampleIndex = 0;
    const auto dir = sftest::freshFolder ("sf2-limits");
    const auto file = dir.getChildFile ("bank.sf2");
    juce::String error;
    ASSERT_TRUE (SF2BankFile::write (file, "Kestruma", { { "ok", 0, 0, { z } } }, one, error));
    const auto before = file.loadFileAsString();

    struct Case { const char* what; std::vector<SF2WritePreset> presets; std::vector<SF2WriteSample> samples; };
    // 65535 is one more than the limit of 65534 that the messages name.
    std::vector<SF2Zone> manyZones (65535, z);
    SF2Zone rich = z;
    rich.pan = 0.5f; rich.atten = 3; rich.coarse = 1; rich.fine = 1; rich.sampleMode = 1; rich.exclusiveClass = 1;
    rich.rootKey = 60; rich.attack = 1; rich.hold = 1; rich.decay = 1; rich.sustain = 3; rich.release = 1;
    std::vector<SF2Zone> richZones (5000, rich);              // 5000 zones x 15 generators, none shared
    // Every second zone takes other values in all the fields set above, and narrower ranges too. A
    // value equal in all zones can be stored once for the instrument, which would bring these
    // 75000 generators below the limit.
    for (size_t i = 1; i < richZones.size(); i += 2)
    {
        auto& r = richZones[i];
        r.pan = -0.5f; r.atten = 4; r.coarse = 2; r.fine = 2; r.sampleMode = 3; r.exclusiveClass = 2;
        r.rootKey = 61; r.attack = 2; r.hold = 2; r.decay = 2; r.sustain = 4; r.release = 2; r.keyHi = 100; r.velHi = 100;
    }
    std::vector<SF2WritePreset> manyPresets (65535, SF2WritePreset { "p", 0, 0, {} });
    // The 65535 samples all point at the same 100 frames, so that case needs little memory.
    const Case cases[] = {
        { "zones", { { "big", 0, 0, manyZones } }, one },
        { "generators", { { "rich", 0, 0, richZones } }, one },
        { "presets", manyPresets, one },
        { "samples", { { "ok", 0, 0, { z } } }, std::vector<SF2WriteSample> (65535, one[0]) },
    };
    for (const auto& c : cases)
    {
        error.clear();
        EXPECT_FALSE (SF2BankFile::write (file, "Kestruma", c.presets, c.samples, error)) << c.what;
        EXPECT_TRUE (error.containsIgnoreCase (c.what)) << error;
        EXPECT_TRUE (error.contains ("65534")) << error;
        EXPECT_EQ (file.loadFileAsString(), before) << c.what;
    }
    EXPECT_EQ (dir.findChildFiles (juce::File::findFiles, false, "*").size(), 1) << "no temporary file left behind";

    // A plain file in the place of the folder makes creating the target impossible for any user,
    // without relying on permissions.
    const auto blocked = dir.getChildFile ("plain-file");
    blocked.replaceWithText ("x");
    EXPECT_FALSE (SF2BankFile::write (blocked.getChildFile ("bank.sf2"), "Kestruma", { { "ok", 0, 0, { z } } }, one, error));
    EXPECT_TRUE (error.startsWith ("Cannot create: "));
}

TEST (SF2Writer, ABankPastTheGeneratorIndexIsWrittenWithSharedInstruments)
{
    // Twelve presets playing one 1280-zone instrument (as a General MIDI set's variations do):
    // one instrument per preset would take 12 x 1280 x 6 generators, past the 16-bit bag index.
    // Samples long enough for the reader's bound of zones by file size.
    const auto data = sineData (20000, 440.0);
    const std::vector<SF2WriteSample> samples { writeSample ("a", data), writeSample ("b", data) };
    std::vector<SF2Zone> piano;
    // 128 keys in ten velocity bands of 12: zone 130 is key 2, velocities 12 to 23, sample 0. No
    // two zones cover the same key and velocity.
    for (int i = 0; i < 1280; ++i)
    {
        SF2Zone z;
        z.keyLo = z.keyHi = i % 128;
        z.velLo = (i / 128) * 12;
        z.velHi = z.velLo + 11;
        z.sampleIndex = i % 2;
        z.pan = 0.25f; z.atten = 6.0f; z.release = 0.5f;
        z.layerName = "Grand";
        piano.push_back (z);
    }
    std::vector<SF2WritePreset> presets;
    for (int p = 0; p < 12; ++p)
        presets.push_back ({ "Piano " + std::to_string (p), p / 8, p % 8, piano });
    // The last preset splits the instrument at middle C (two preset zones cutting it) and adds one
    // of its own, and the same zone again as another layer: it shares that instrument.
    auto& split = presets.back().zones;
    // Zones are compared by position after reading back, so each half has to be contiguous and
    // keep its inner order, which a plain partition would not promise.
    std::stable_partition (split.begin(), split.end(), [] (const SF2Zone& z) { return z.keyLo < 60; });
    for (auto& z : split)
        z.layerIndex = z.keyLo < 60 ? 0 : 1;
    // The bell copies key 5 of the lowest velocity band but differs in pan, so the piano's
    // instrument cannot supply it.
    SF2Zone bell = piano[5];
    bell.layerIndex = 2; bell.layerName = "Bell"; bell.pan = -0.5f;
    split.push_back (bell);
    bell.layerIndex = 3;
    split.push_back (bell);

    const auto bank = sftest::freshFolder ("sf2-shared").getChildFile ("gm.sf2");
    juce::String error;
    ASSERT_TRUE (SF2BankFile::write (bank, "Kestruma", presets, samples, error)) << error;

    SF2Parser back;
    ASSERT_TRUE (back.load (bank)) << back.error;
    // The 1280 piano zones need a key range, a velocity range and a sample each: 3840 generators.
    // Below 4000 there is no room for pan, attenuation and release in each zone (7680), so these
    // are stored once, and one piano instrument serves all twelve presets.
    EXPECT_LT (back.instrumentGens.size(), 4000u);
    EXPECT_EQ (back.instrumentHeaders.size(), 3u);   // the piano, the bell and the terminal record
    ASSERT_EQ (back.presets.size(), presets.size());
    for (size_t p = 0; p < presets.size(); ++p)
    {
        const auto& want = presets[p].zones;
        const auto& got = back.presets[p].zones;
        ASSERT_EQ (got.size(), want.size()) << p;
        EXPECT_EQ (back.presets[p].name, presets[p].name);
        for (size_t i = 0; i < want.size(); ++i)
        {
            const auto& a = want[i];
            const auto& b = got[i];
            ASSERT_EQ (std::tie (b.keyLo, b.keyHi, b.velLo, b.velHi, b.sampleIndex, b.layerIndex, b.layerName),
                       std::tie (a.keyLo, a.keyHi, a.velLo, a.velHi, a.sampleIndex, a.layerIndex, a.layerName)) << p << " " << i;
            // 0.25 and -0.5 are whole steps in the file (125 and -250), so pan comes back exactly;
            // the other two values are allowed some rounding.
            ASSERT_EQ (b.pan, a.pan);
            ASSERT_NEAR (b.atten, a.atten, 0.05f);
            ASSERT_NEAR (b.release, a.release, 0.01f);
        }
    }
}

TEST (SF2Writer, SavingALayerWritesItsEditedZonesAndSamples)
{
    const auto dir = sftest::freshFolder ("sf2-layer");
    SamplerEngine layer;
    ASSERT_EQ (layer.importSampleFile (sftest::writeWav (dir.getChildFile ("low.wav"), sftest::sine (1, 3000, 110.0))), 0);
    ASSERT_EQ (layer.importSampleFile (sftest::writeWav (dir.getChildFile ("high.wav"), sftest::sine (2, 2000, 880.0), 48000.0)), 1);
    // The end 3000 is the sample's length; it reads back as 2999 below.
    layer.setLoopEdit (0, 1000, 3000, 64, true);
    layer.layerSamples[1].rootKey = 81;
    SF2Zone z;
    z.sampleIndex = 0; z.keyHi = 59; z.sampleMode = 1;
    layer.addZone (z);
    // `z` is used again, so its upper key has to be set back to 127 after the 59 of the first
    // zone.
    z.sampleIndex = 1; z.keyLo = 60; z.keyHi = 127; z.sampleMode = 0;
    layer.addZone (z);

    const auto bank = dir.getChildFile ("saved.sf2");
    juce::String error;
    ASSERT_TRUE (SF2BankFile::saveLayer (layer, bank, error)) << error;
    // After saving, the layer refers to the written bank: it names that file, and its first sample
    // no longer names the WAV file it came from.
    EXPECT_EQ (layer.sf2, bank.getFullPathName());
    EXPECT_TRUE (layer.layerSamples[0].file.isEmpty());

    SamplerEngine reloaded;
    ASSERT_TRUE (reloaded.loadSF2 (bank, error)) << error;
    ASSERT_EQ (reloaded.parser.presets.size(), 1u);
    // No preset was loaded or added above, so the layer's zones are saved under a default name.
    EXPECT_EQ (reloaded.parser.presets[0].name, "New Preset");
    ASSERT_EQ (reloaded.layerZones.size(), 2u);
    EXPECT_EQ (reloaded.layerZones[1].keyLo, 60);
    ASSERT_EQ (reloaded.layerSamples.size(), 2u);
    EXPECT_EQ (reloaded.layerSamples[0].name, "low");
    EXPECT_EQ (reloaded.layerSamples[0].loopStart, 1000);
    EXPECT_EQ (reloaded.layerSamples[0].loopEnd, 2999);
    EXPECT_TRUE (reloaded.layerSamples[0].hasLoop);
    EXPECT_EQ (reloaded.layerSamples[1].sampleRate, 48000.0);
    EXPECT_EQ (reloaded.layerSamples[1].rootKey, 81);
    // The tolerance is a little over three steps of 16-bit audio.
    EXPECT_NEAR (reloaded.layerSamples[1].audio.getSample (0, 100), layer.layerSamples[1].audio.getSample (0, 100), 1e-4f);
}

TEST (SF2Writer, AKilledWriteLeavesOnlyAHiddenNameThatTheNextWriteClears)
{
    const auto folder = sftest::freshFolder ("sf2-killed");
    const auto file = folder.getChildFile ("T.sf2");
    // What a write killed on the way left: its hidden name beside the target.
    const auto left = folder.getChildFile (".T.sf2.1a2b3c4d.writing");
    ASSERT_TRUE (left.replaceWithText ("RIFF half a bank"));
    const auto a = sineData (500, 440.0);
    SF2Zone z;
    z.sampleIndex = 0;
    juce::String error;
    // One call both writes the bank and removes the leftover; no separate cleaning step is needed.
    ASSERT_TRUE (SF2BankFile::write (file, "Kestruma", { { "One", 0, 0, { z } } }, { writeSample ("a", a) }, error)) << error;
    juce::StringArray names;
    // findChildFiles() lists hidden files too unless told otherwise, so a leftover whose name
    // starts with a dot would show up here.
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, false))
        names.add (f.getFileName());
    EXPECT_EQ (names, juce::StringArray { "T.sf2" }) << "nothing but the bank, no temporary name of any write";
}
