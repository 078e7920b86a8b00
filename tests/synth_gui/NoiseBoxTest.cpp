// The SYNTH page's noise box over the Noises folder: the items on an empty and a filled folder,
// natural order, a recording chosen, and a silent file that falls back to white noise.
#include <gtest/gtest.h>
#include "support/GuiTestSupport.h"
#include "engines/synth/NoiseLibrary.h"
#include "ui/synth/SynthEditor.h"

namespace
{
void writeWav (const juce::File& file, float amplitude)
{
    juce::AudioBuffer<float> buffer (1, 4800);
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        buffer.setSample (0, i, amplitude * std::sin ((float) i * 0.05f));
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), 48000.0, 1, 16, {}, 0));
    ASSERT_NE (writer, nullptr);
    writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
}

juce::StringArray itemTexts (juce::ComboBox& box)
{
    juce::StringArray texts;
    for (int i = 0; i < box.getNumItems(); ++i)
        texts.add (box.getItemText (i) + "=" + juce::String (box.getItemId (i)));
    return texts;
}

TEST (NoiseBox, ListsTheFolderAndChoosesThroughTheLayer)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    const auto folder = NoiseLibrary::folder();
    folder.deleteRecursively();
    folder.createDirectory();

    MoogEngine engine;
    SynthEditor page (engine);
    EXPECT_EQ (itemTexts (page.noiseBox), juce::StringArray ({ "White=1", "Open noises folder...=2", "Rescan=3" }));
    EXPECT_EQ (page.noiseBox.getSelectedId(), 1);

    writeWav (folder.getChildFile ("Air 10.wav"), 0.5f);
    writeWav (folder.getChildFile ("Air 2.wav"), 0.5f);
    writeWav (folder.getChildFile ("quiet.wav"), 0.0f);
    folder.getChildFile ("notes.txt").replaceWithText ("not a recording");
    page.noiseBox.setSelectedId (3, juce::sendNotificationSync);   // Rescan
    EXPECT_EQ (itemTexts (page.noiseBox),
               juce::StringArray ({ "White=1", "Air 2.wav=100", "Air 10.wav=101", "quiet.wav=102", "Open noises folder...=2", "Rescan=3" }));

    page.noiseBox.setSelectedId (101, juce::sendNotificationSync);
    EXPECT_EQ (engine.params.noiseFile, "Air 10.wav");
    EXPECT_NE (engine.params.noiseSample.latestPublished(), nullptr);
    EXPECT_EQ (page.noiseBox.getSelectedId(), 101);

    // A silent recording publishes nothing: white noise plays and the box says "White".
    page.noiseBox.setSelectedId (102, juce::sendNotificationSync);
    EXPECT_EQ (engine.params.noiseSample.latestPublished(), nullptr);
    EXPECT_EQ (page.noiseBox.getSelectedId(), 1);

    // A layer's recording is shown by name after a re-read; an unknown name shows "White".
    engine.params.noiseFile = "Air 2.wav";
    page.syncFromState();
    EXPECT_EQ (page.noiseBox.getSelectedId(), 100);
    engine.params.noiseFile = "gone.wav";
    page.syncFromState();
    EXPECT_EQ (page.noiseBox.getSelectedId(), 1);
}
} // namespace
