#include "instrument/operations/PreviewRender.h"
#include "instrument/document/PresetFile.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "effects/FxSlotChain.h"
#include "effects/FxSlotType.h"
#include "library/DemoTakes.h"
#include "LibraryTestUtil.h"
#include "ChordRender.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <atomic>
#include <cstring>
#include <thread>
#include "effects/FxSlotParams.h"

namespace
{
constexpr int fadeSamples = 13230;

// A take of one note on channel 2 from 0 to `noteBeats`, at 120 bpm in `beatsPerBar`/4 time.
juce::File writeTake (const juce::File& f, double noteBeats, int beatsPerBar, bool withNote = true)
{
    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::timeSignatureMetaEvent (beatsPerBar, 4), 0);
    track.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0);
    if (withNote)
    {
        track.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 110), 0);
        track.addEvent (juce::MidiMessage::noteOff (2, 60), 480.0 * noteBeats);
    }
    else
        track.addEvent (juce::MidiMessage::controllerEvent (2, 74, 64), 480.0 * noteBeats);
    juce::MidiFile mf;
    mf.setTicksPerQuarterNote (480);
    mf.addTrack (track);
    f.deleteFile();
    juce::FileOutputStream out (f);
    mf.writeTo (out);
    return f;
}

// A whole-instrument preset of the default instrument, with `masterType` in the master chain's first slot.
juce::File writePreset (const juce::File& f, int masterType = 0)
{
    OwnedProcessor p { ProcessorMode::privateRender };
    if (masterType != 0)
    {
        auto& slot = SoundEngines (*p).masterFxChain.slots[0];
        slot.type = masterType;
        slot.enabled = true;
        slot.mix = 1.0f;
    }
    const auto written = PresetFile::ecrire (*p, f, f.getFileNameWithoutExtension());
    EXPECT_TRUE (written.wasOk()) << written.getErrorMessage();
    return f;
}

juce::AudioBuffer<float> readWav (const juce::File& f)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (f.createInputStream().release(), true));
    juce::AudioBuffer<float> out;
    if (reader == nullptr)
        return out;
    EXPECT_EQ (reader->sampleRate, 44100.0);
    EXPECT_EQ (reader->numChannels, 2u);
    EXPECT_EQ (reader->bitsPerSample, 24u);
    out.setSize (2, (int) reader->lengthInSamples);
    reader->read (&out, 0, out.getNumSamples(), 0, true, true);
    return out;
}

double rmsOver (const juce::AudioBuffer<float>& b, int from, int to)
{
    return testsupport::rms (b.getReadPointer (0, from), to - from);
}

struct PreviewFixture : ::testing::Test
{
    juce::File folder = librarytest::freshFolder ("preview");
    juce::File preset = writePreset (folder.getChildFile ("Plain.xml"));

    /** Renders the take through the preset into `name` and reads it back; empty when nothing was written. */
    juce::AudioBuffer<float> preview (const juce::File& presetFile, const juce::File& take, const juce::String& name)
    {
        const auto out = folder.getChildFile (name);
        if (! PresetPreviewRenderer::renderPreview (presetFile, take, out))
        {
            ADD_FAILURE() << "no preview written for " << name;
            return {};
        }
        return readWav (out);
    }
};
} // namespace

TEST (PreviewFinish, ScalesOnlyPeaksAboveOneThenFadesToOneStepAboveZero)
{
    struct Case { float peak; float expectedGain; };
    for (const auto c : { Case { 1.6f, 1.0f / 1.6f }, Case { 0.5f, 1.0f }, Case { 1.0f, 1.0f } })
    {
        juce::AudioBuffer<float> b (2, 20000);
        for (int i = 0; i < b.getNumSamples(); ++i)
        {
            b.setSample (0, i, 0.25f);
            b.setSample (1, i, -0.25f);
        }
        b.setSample (1, 100, -c.peak);
        ASSERT_TRUE (PresetPreviewRenderer::detail::finishPreview (b, fadeSamples)) << c.peak;
        EXPECT_NEAR (b.getSample (1, 100), -c.peak * c.expectedGain, 1e-6f) << c.peak;
        EXPECT_NEAR (b.getSample (0, 20000 - fadeSamples - 1), 0.25f * c.expectedGain, 1e-6f);   // before the fade
        EXPECT_NEAR (b.getSample (0, 20000 - fadeSamples), 0.25f * c.expectedGain, 1e-6f);       // the ramp starts at 1
        EXPECT_NEAR (b.getSample (0, 20000 - fadeSamples / 2), 0.125f * c.expectedGain, 1e-6f);
        EXPECT_NEAR (b.getSample (0, 19999), 0.25f * c.expectedGain / fadeSamples, 1e-9f);       // last: 1/m
        EXPECT_NEAR (b.getSample (1, 19999), -0.25f * c.expectedGain / fadeSamples, 1e-9f);
    }

    // Shorter than the fade: the whole buffer is the ramp. Silence: false and untouched.
    juce::AudioBuffer<float> shortOne (2, 4);
    shortOne.clear();
    for (int i = 0; i < 4; ++i)
        shortOne.setSample (0, i, 0.5f);
    ASSERT_TRUE (PresetPreviewRenderer::detail::finishPreview (shortOne, fadeSamples));
    EXPECT_FLOAT_EQ (shortOne.getSample (0, 0), 0.5f);
    EXPECT_FLOAT_EQ (shortOne.getSample (0, 3), 0.5f * 0.25f);

    juce::AudioBuffer<float> quiet (2, 1000);
    quiet.clear();
    quiet.setSample (0, 10, 0.00009f);
    EXPECT_FALSE (PresetPreviewRenderer::detail::finishPreview (quiet, fadeSamples));
    EXPECT_FLOAT_EQ (quiet.getSample (0, 999), 0.0f);
}

TEST_F (PreviewFixture, ALongTakeStopsAtThirtySecondsWithTheFade)
{
    const auto take = testsupport::systemFile ("/usr/share/games/openttd/baseset/openmsx/5432gone_redfarn.mid");
    ASSERT_TRUE (take.existsAsFile()) << "openttd-openmsx is needed";
    EtatPrise state;
    state.midi = take;
    PresetPreviewRenderer::lireMidi (state);
    ASSERT_GT (state.length, 31.0);

    const auto audio = preview (preset, take, "long.wav");
    ASSERT_EQ (audio.getNumSamples(), 1323000);
    EXPECT_TRUE (testsupport::allFinite (audio));
    EXPECT_LE (testsupport::peakAbs (audio), 1.0f);
    // The fade: the last 0.05 s are far below the second before the fade.
    const double before = rmsOver (audio, 1323000 - fadeSamples - 44100, 1323000 - fadeSamples);
    ASSERT_GT (before, 0.001);
    EXPECT_LT (rmsOver (audio, 1323000 - 2205, 1323000), before * 0.2);
    EXPECT_LE (std::abs (audio.getSample (0, 1322999)), 1.0f / fadeSamples + 1.0e-6f);
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, ".*").size(), 0);   // no temporary left
}

TEST_F (PreviewFixture, AShortTakeGetsItsTailInWholeBlocks)
{
    // One bar of 2/4 at 120 bpm lasts 1 s: the player is first seen stopped in block 87
    // (87 x 512 >= 44,100), which opens the 2.5 s tail of 216 whole blocks.
    const auto take = writeTake (folder.getChildFile ("one-second.mid"), 1.0, 2);
    const auto audio = preview (preset, take, "short.wav");
    const int firstStopped = (44100 + 511) / 512;
    const int tailBlocks = (110250 + 511) / 512;
    EXPECT_EQ (audio.getNumSamples(), (firstStopped - 1 + tailBlocks) * 512);
    EXPECT_GT (testsupport::peakAbs (audio), 0.001f);
}

TEST_F (PreviewFixture, RefusalsLeaveTheOldPreviewWhole)
{
    const auto out = folder.getChildFile ("kept.wav");
    out.replaceWithText ("the old preview");
    const auto silentTake = writeTake (folder.getChildFile ("no-notes.mid"), 2.0, 4, false);
    const auto goodTake = writeTake (folder.getChildFile ("good.mid"), 1.0, 4);
    const auto notMidi = librarytest::writeText (folder.getChildFile ("not.mid"), "MThd? no");
    const auto notXml = librarytest::writeText (folder.getChildFile ("Broken.xml"), "<OndavellPreset");

    struct Case { const char* what; juce::File presetFile, midiFile; };
    const Case cases[] = {
        { "take without notes", preset, silentTake },
        { "missing preset", folder.getChildFile ("none.xml"), goodTake },
        { "preset is a folder", folder, goodTake },
        { "preset not XML", notXml, goodTake },
        { "missing take", preset, folder.getChildFile ("none.mid") },
        { "take not MIDI", preset, notMidi },
        { "empty paths", juce::File(), juce::File() },
    };
    for (const auto& c : cases)
    {
        EXPECT_FALSE (PresetPreviewRenderer::renderPreview (c.presetFile, c.midiFile, out)) << c.what;
        EXPECT_EQ (out.loadFileAsString(), "the old preview") << c.what;
    }

    // A target that cannot be written: false, nothing left beside it.
    const auto lockedFolder = folder.getChildFile ("locked");
    lockedFolder.createDirectory();
    {
        librarytest::ReadOnlyFolder ro (lockedFolder);
        EXPECT_FALSE (PresetPreviewRenderer::renderPreview (preset, goodTake, lockedFolder.getChildFile ("p.wav")));
    }
    EXPECT_EQ (lockedFolder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 0);
}

TEST_F (PreviewFixture, AMasterReverbSoundsFromTheFirstBlock)
{
    // A short note, then its tail: with a reverb in the master chain (slot-resident or built by the
    // hand-over), the quarter second after the note holds clearly more, against the note itself,
    // than the dry preset's does.
    const auto take = writeTake (folder.getChildFile ("staccato.mid"), 0.25, 4);
    const auto dry = preview (preset, take, "dry.wav");
    ASSERT_GT (dry.getNumSamples(), 22050);
    auto tailToNote = [] (const juce::AudioBuffer<float>& b) { return rmsOver (b, 11025, 22050) / juce::jmax (1.0e-9, rmsOver (b, 0, 5512)); };
    const double dryTail = tailToNote (dry);

    for (const int type : { (int) FxSlotType::Reverb, (int) FxSlotType::CloudSeed })
    {
        const auto wetPreset = writePreset (folder.getChildFile ("Wet" + juce::String (type) + ".xml"), type);
        const auto wet = preview (wetPreset, take, "wet" + juce::String (type) + ".wav");
        ASSERT_EQ (wet.getNumSamples(), dry.getNumSamples()) << type;
        EXPECT_GT (rmsOver (wet, 0, 11025), 0.001) << type;
        EXPECT_GT (tailToNote (wet), dryTail * 1.5 + 0.01) << type;
    }
}

TEST_F (PreviewFixture, TwoRendersBesideALiveProcessorLeaveItsSoundAndItsSettingsAlone)
{
    // The live processor and its twin play the FM engine alone, so they agree to the bit; the live
    // one plays over and over while two previews (one through a master Cloud Seed, whose chain a
    // live processor builds on its hand-over timer) render on their own threads.
    const auto take = writeTake (folder.getChildFile ("take.mid"), 2.0, 4);
    const auto wet = writePreset (folder.getChildFile ("Wet.xml"), (int) FxSlotType::CloudSeed);
    OwnedProcessor live, twin;
    ASSERT_TRUE (PluginSettings::setValeur ("style", "Army"));
    const auto before = librarytest::settingsSnapshot();
    const auto alone = librarytest::playChord (*twin, true);
    ASSERT_GT (testsupport::peakAbs (alone), 0.001f);

    std::atomic<int> running { 2 }, written { 0 };
    std::vector<std::thread> renders;
    for (const auto& presetFile : { preset, wet })
        renders.emplace_back ([&, presetFile]
        {
            if (PresetPreviewRenderer::renderPreview (presetFile, take, folder.getChildFile (presetFile.getFileNameWithoutExtension() + ".wav")))
                ++written;
            --running;
        });
    int passes = 0, differing = 0;
    do
    {
        const auto beside = librarytest::playChord (*live, true);
        ++passes;
        if (beside.getNumSamples() != alone.getNumSamples())
            ++differing;
        else
            for (int c = 0; c < 2; ++c)
                if (std::memcmp (beside.getReadPointer (c), alone.getReadPointer (c), sizeof (float) * (size_t) alone.getNumSamples()) != 0)
                    ++differing;
    } while (running.load() > 0 || passes < 2);   // on a slow machine the renders may end within one pass
    for (auto& t : renders)
        t.join();

    EXPECT_EQ (written.load(), 2);
    EXPECT_GT (passes, 1);
    EXPECT_EQ (differing, 0) << "of " << passes << " passes";
    EXPECT_EQ (librarytest::settingsSnapshot(), before);
}
