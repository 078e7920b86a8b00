// Preset loads, pack loads and snapshot switches on the message thread while another thread runs
// the audio road: every switch completes in order and the output stays finite.
#include "support/EditorHarness.h"
#include "instrument/MixerValues.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "engines/sampler/SamplerEngine.h"
#include "support/TestSupport.h"
#include "core/settings/PluginSettings.h"
#include "instrument/document/PresetFile.h"
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

// The audio thread calls processBlock without a break while the message thread loads and switches
// presets. Four rounds alternate between two files, so each load really changes the instrument.
TEST (PresetAudioTest, LoadsAndSwitchesCompleteWhileTheAudioThreadPlays)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    const auto bank = testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2");
    if (! bank.existsAsFile())
        GTEST_SKIP() << "timgm6mb-soundfont missing";
    // Removes settings left by an earlier test, before the editor is created.
    PluginSettings::getSettingsFile().deleteFile();
    const auto dir = testsupport::testHome().getChildFile ("presetaudio");
    dir.deleteRecursively();
    dir.createDirectory();

    guitest::EditorHarness h;
    auto& p = h.processor;
    auto& ed = *h.editor;
    auto& layer = SoundEngines (p).samplerLayers[0];
    juce::String error;
    ASSERT_TRUE (layer.loadSF2 (bank, error)) << error;
    // Remembered because undo has to come back to this preset in the odd rounds, where Piano.xml
    // was loaded.
    const int opening = layer.preset;   // the bank's first preset
    const auto piano = dir.getChildFile ("Piano.xml");
    ASSERT_TRUE (PresetFile::ecrire (p, piano, "Piano").wasOk());
    // A different bank preset and a changed volume make Strings.xml differ from Piano.xml, so
    // layer.preset tells which of the two is in force.
    layer.selectPreset (40);
    MixerValues (p).layerVolume[0] = 0.5f;
    const auto strings = dir.getChildFile ("Strings.xml");
    ASSERT_TRUE (PresetFile::ecrire (p, strings, "Strings").wasOk());

    juce::AudioProcessor& road = audioProcessor (p);
    // Atomics, since the audio thread writes finite and blocks while the message thread writes
    // stop.
    std::atomic<bool> stop { false }, finite { true };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        // Reserves room ahead, so adding the one event of a block needs no allocation in the loop.
        midi.ensureSize (256);
        for (int b = 0; ! stop.load(); ++b)
        {
            midi.clear();
            // A note starts every 20 blocks and ends 10 blocks later. Both use b / 20, so the
            // pitches match: block 20 starts note 49 and block 30, where 30 / 20 is still 1, ends
            // it. The notes run from 48 to 71 and then start over.
            if (b % 20 == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 48 + (b / 20) % 24, (juce::uint8) 100), 0);
            if (b % 20 == 10)
                midi.addEvent (juce::MidiMessage::noteOff (1, 48 + (b / 20) % 24), 0);
            buffer.clear();
            road.processBlock (buffer, midi);
            if (! testsupport::allFinite (buffer))
                finite = false;
            ++blocks;
            // Paces the loop, so the thread does not take a whole core from the message thread it
            // is tested against.
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    });

    int historyDone = 0;
    for (int round = 0; round < 4; ++round)
    {
        const auto& file = round % 2 == 0 ? strings : piano;
        ed.getService().loadPresetFromFile (file);
        const auto name = file.getFileNameWithoutExtension();
        // The two kinds of load end with different status texts, "Imported: " here and "Preset: "
        // below, so the second wait cannot be satisfied by the first load.
        ASSERT_TRUE (guitest::runUntil ([&] { return ed.getStatusLine().getText() == "Imported: " + name; }, 10000))
            << round << ": " << ed.getStatusLine().getText();

        // Taken while the first file is in force. It is the state the undo below has to restore
        // after the other file was loaded.
        const auto snap = ed.getService().getHistorySnapshot();
        const auto& other = round % 2 == 0 ? piano : strings;
        ed.getService().loadPresetFromList (other);
        ASSERT_TRUE (guitest::runUntil ([&] { return ed.getStatusLine().getText() == "Preset: " + other.getFileNameWithoutExtension(); }, 10000));
        // A compare switch still pending when undo asks for another one: both apply, in order.
        ed.getService().applySnapshot (*ed.getService().getCompareSnapshot());
        ed.getService().applyHistorySnapshot (*snap, [&] { ++historyDone; });
        ASSERT_TRUE (guitest::runUntil ([&] { return historyDone == round + 1; }, 10000)) << round;
        // Even rounds loaded Strings first, so undo must end on preset 40; odd rounds loaded
        // Piano, so it must end on the bank's first preset. Had the compare switch landed last,
        // the other file's preset would remain.
        EXPECT_EQ (layer.preset, round % 2 == 0 ? 40 : opening) << "undo came back to " << name;
    }
    // The thread is joined before its results are read and before the buffers and the editor it
    // uses go away.
    stop = true;
    audio.join();
    EXPECT_TRUE (finite.load());
    // Shows that the audio thread really ran during the switches; without it an idle thread would
    // pass the check for finite output.
    EXPECT_GT (blocks.load(), 20);
    dir.deleteRecursively();
}
