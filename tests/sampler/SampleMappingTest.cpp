/*
 * Checks how audio files become playable zones: a root note is read from the file name or detected
 * in the audio, and the keyboard is then split between the roots. The parser, the range layout and
 * the pitch detector are first called directly on tables of cases. The last test runs the renderer
 * program on real files and compares the zones it prints, which covers the steps together. From
 * the parser and the detector, -1 means that no note was found.
 */
#include "engines/sampler/SampleMapping.h"
#include "engines/sampler/SamplerEngine.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
// Shared by the file name test and the recordings test; note is the expected MIDI key, or -1 for
// none.
struct NameCase
{
    const char* name;
    int note;
};

TEST (SampleMapping, NoteNamesInFileNames)
{
    // A name gives 12 * (octave + 1) + semitone: C#3 is 48 + 1 = 49 and Cb0 is 12 - 1 = 11. G#9
    // would be 128, past the MIDI range. A letter directly before or after the note spoils it,
    // accented letters included, while the multiplication sign does not count as one. A single
    // octave digit is read, so C45 gives C4, and of two notes the first wins.
    const NameCase cases[] = {
        { "Piano_C#3", 49 }, { "Bb3", 58 }, { "E2 Bass", 40 }, { "Strings A2", 45 }, { "Pad C-1", 0 },
        { "G9", 127 }, { "G#9", -1 }, { "DrumC1", -1 }, { "C4x", -1 }, { "c4", -1 }, { "C45", 60 },
        { "", -1 }, { "C", -1 }, { "C4", 60 }, { "kick", -1 }, { "Cb0", 11 }, { "x_A4_G2", 69 },
        { u8"\u00e9C4", -1 }, { u8"C4\u00e9", -1 }, { u8"\u00d7C4", 60 } };
    for (const auto& c : cases)
        EXPECT_EQ (SampleMapping::noteNumberFromFilename (juce::String::fromUTF8 (c.name)), c.note) << c.name;
}

struct MapCase
{
    const char* what;
    std::vector<SampleMapping::MapItem> items;
    std::vector<std::array<int, 3>> expected;   // keyLo, keyHi, root in added order
};

TEST (SampleMapping, AutoMapLayouts)
{
    // Neighbouring zones meet halfway between their roots, with the upper bound rounded down and
    // the lower bound rounded up. Roots 48 and 60 meet at 54, which both zones hold; 60 and 61
    // meet at 60.5, giving 60 and 61.
    const MapCase cases[] = {
        { "three without notes", { { 0, -1 }, { 1, -1 }, { 2, -1 } }, { { 0, 48, 36 }, { 48, 72, 60 }, { 72, 127, 84 } } },
        { "C3 and C4", { { 0, 60 }, { 1, 48 } }, { { 0, 54, 48 }, { 54, 127, 60 } } },
        { "one named, two not", { { 0, 60 }, { 1, -1 }, { 2, -1 } }, { { 0, 44, 36 }, { 44, 56, 52 }, { 56, 127, 60 } } },
        { "same root twice", { { 0, 60 }, { 1, 60 } }, { { 0, 60, 60 }, { 60, 127, 60 } } },
        { "neighbours", { { 0, 61 }, { 1, 60 } }, { { 0, 60, 60 }, { 61, 127, 61 } } },
        { "single without root", { { 4, -1 } }, { { 0, 127, 36 } } },
        { "two without notes", { { 0, -1 }, { 1, -1 } }, { { 0, 60, 36 }, { 60, 127, 84 } } },
    };
    for (const auto& c : cases)
    {
        const auto zones = SampleMapping::autoMapZones (c.items);
        // The loop below indexes expected by zone, so a differing count has to stop the test here.
        ASSERT_EQ (zones.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < zones.size(); ++i)
        {
            EXPECT_EQ (zones[i].keyLo, c.expected[i][0]) << c.what << " zone " << i;
            EXPECT_EQ (zones[i].keyHi, c.expected[i][1]) << c.what << " zone " << i;
            EXPECT_EQ (zones[i].rootKey, c.expected[i][2]) << c.what << " zone " << i;
            EXPECT_EQ (zones[i].velLo, 0);
            EXPECT_EQ (zones[i].velHi, 127);
            EXPECT_EQ (zones[i].presetZone, -1);
        }
    }
    EXPECT_TRUE (SampleMapping::autoMapZones ({}).empty());
    // The sample follows its root through the sort.
    const auto z = SampleMapping::autoMapZones ({ { 7, 72 }, { 3, 40 } });
    EXPECT_EQ (z[0].sampleIndex, 3);
    EXPECT_EQ (z[1].sampleIndex, 7);
}


TEST (SampleMapping, RootFromRecordings)
{
    const NameCase cases[] = { { "piano01.ogg", 60 }, { "piano02.ogg", 48 }, { "trumpet01.ogg", 69 },
                               { "violin_pizzicato01.ogg", 67 }, { "flute01.ogg", 81 } };
    for (const auto& c : cases)
    {
        const auto file = testsupport::systemFile ((juce::String ("/usr/share/lmms/samples/instruments/") + c.name).toRawUTF8());
        ASSERT_TRUE (file.existsAsFile()) << c.name << ": lmms-common is missing";
        double rate = 0;
        const auto audio = testsupport::readAudioFile (file, rate);
        EXPECT_EQ (SampleMapping::detectRootNoteFromAudio (audio, rate), c.note) << c.name;
    }
}

TEST (SampleMapping, RootFromSineSilenceAndShortAudio)
{
    juce::AudioBuffer<float> sine (1, 44100);
    for (int i = 0; i < sine.getNumSamples(); ++i)
        sine.setSample (0, i, 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 440.0 * i / 44100.0));
    EXPECT_EQ (SampleMapping::detectRootNoteFromAudio (sine, 44100.0), 69);

    // The constructor leaves the samples uninitialised, so the silence has to be written.
    juce::AudioBuffer<float> silence (1, 44100);
    silence.clear();
    EXPECT_EQ (SampleMapping::detectRootNoteFromAudio (silence, 44100.0), -1);

    // 511 frames hold about five periods of 440 Hz, yet the answer is no note instead of a guess.
    juce::AudioBuffer<float> shortSine (1, 511);
    shortSine.copyFrom (0, 0, sine, 0, 0, 511);
    EXPECT_EQ (SampleMapping::detectRootNoteFromAudio (shortSine, 44100.0), -1);

    EXPECT_EQ (SampleMapping::detectRootNoteFromAudio (juce::AudioBuffer<float>(), 44100.0), -1);
}

TEST (SampleMapping, InsertZonePlacesTheCopyAndClampsThePosition)
{
    SamplerEngine layer;
    for (int k : { 10, 20, 30 })
    {
        SF2Zone z;
        z.keyLo = z.keyHi = k;
        layer.addZone (z);
    }
    SF2Zone copy;
    copy.keyLo = copy.keyHi = 21;
    layer.insertZone (2, copy);
    // The same object is changed and inserted again, so the layer must hold its own copy of each
    // zone. Position 50 is past the end and appends; -3 goes to the front.
    copy.keyLo = copy.keyHi = 99;
    layer.insertZone (50, copy);
    copy.keyLo = copy.keyHi = 1;
    layer.insertZone (-3, copy);
    std::vector<int> keys;
    for (auto& z : layer.layerZones)
        keys.push_back (z.keyLo);
    EXPECT_EQ (keys, (std::vector<int> { 1, 10, 20, 21, 30, 99 }));
    EXPECT_TRUE (layer.zonesReady.load());
}
} // namespace

TEST (SampleMapping, RendererImportsAudioAsThePageDoes)
{
    const juce::String dir = "/usr/share/lmms/samples/instruments/";
    if (! juce::File (dir + "piano01.ogg").existsAsFile())
        GTEST_SKIP() << "lmms-common missing";
    auto run = testsupport::runProgram (ONDAVELL_RENDER_BINARY,
                                        { "--import-audio", dir + "piano01.ogg," + dir + "flute01.ogg," + dir + "trumpet01.ogg",
                                          "--print-zones" });
    EXPECT_EQ (run.exitCode, 0) << run.output;
    // Sample numbers follow the argument order while zones follow the roots, so the trumpet (69)
    // sits between piano and flute as sample 2. Roots 60 and 69 meet at 64.5, giving 64 and 65; 69
    // and 81 share key 75.
    EXPECT_EQ (juce::StringArray::fromLines (run.output.trim()),
               juce::StringArray ({ "zone 0: keys 0-64 vel 0-127 root 60 sample 0", "zone 1: keys 65-75 vel 0-127 root 69 sample 2",
                                    "zone 2: keys 75-127 vel 0-127 root 81 sample 1" }));

    // One file named with a note: a full-range zone rooted from the name.
    const auto named = testsupport::testHome().getChildFile ("Lead A3.ogg");
    // This recording is detected as 81 in the test above, so a root of 57 shows that the name is
    // preferred to the audio.
    ASSERT_TRUE (juce::File (dir + "flute01.ogg").copyFileTo (named));
    run = testsupport::runProgram (ONDAVELL_RENDER_BINARY, { "--import-audio", named.getFullPathName(), "--print-zones" });
    EXPECT_EQ (run.output.trim(), "zone 0: keys 0-127 vel 0-127 root 57 sample 0");

    const auto broken = testsupport::testHome().getChildFile ("broken.wav");
    broken.replaceWithText ("RIFF but not really");
    run = testsupport::runProgramErrors ({ ONDAVELL_RENDER_BINARY, "--import-audio", broken.getFullPathName() });
    EXPECT_EQ (run.exitCode, 1);
    EXPECT_TRUE (run.output.contains ("broken.wav")) << run.output;
}
