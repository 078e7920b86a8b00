// The demo takes of the My presets detail: the take buttons' texts, the default take read from
// the preset, a render that comes back silent, Render All's report, and the panel going while a
// take preview plays.
#include "BankPanelFixture.h"
#include "core/settings/PluginSettings.h"
#include "library/DemoTakes.h"
#include "instrument/EcouteHote.h"
#include "support/GuiTestSupport.h"

namespace
{
struct TakesPanelTest : BankPanelFixture
{
    void SetUp() override
    {
        BankPanelFixture::SetUp();
        ASSERT_TRUE (usePresetsFolder());
        preset = presetsFolder.getChildFile ("Keys.xml");
        midi = folder.getChildFile ("take.mid");
        midi.replaceWithText ("MThd");
        juce::XmlElement root ("OndavellPreset");
        // Deliberately past the five takes: 7 must come out as take 5, which is index 4 in the
        // buttons array.
        root.setAttribute ("demoDefaultTake", 7);
        root.setAttribute ("demoMidiPath2", midi.getFullPathName());
        root.setAttribute ("demoMidiPath4", midi.getFullPathName());
        ASSERT_TRUE (root.writeTo (preset));
    }
    PresetBrowserPanel& open (PreviewQueue::Renderer renderer)
    {
        auto& p = build();
        p.takes.setPreviewRenderer (std::move (renderer));
        p.sf2TabHidden = true;
        p.showMyPresets (true);
        p.myPresetsPage.syncMyDetail (0, false);
        return p;
    }
    juce::String texts (PresetBrowserPanel& p)
    {
        juce::StringArray t;
        for (auto& b : p.takes.buttons)
            t.add (b.getButtonText());
        return t.joinIntoString ("|");
    }
    juce::File preset, midi;
};

PreviewQueue::Renderer writes (bool sound)
{
    // The flag is captured by value because the renderer runs long after this function has
    // returned.
    return [sound] (const juce::File&, const juce::File&, const juce::File& wav, const std::atomic<bool>&)
    {
        // Returning false without writing a file is what the strip reports as a silent render.
        if (! sound)
            return false;
        wav.getParentDirectory().createDirectory();
        return wav.replaceWithText ("RIFF");
    };
}

TEST_F (TakesPanelTest, ButtonsShowMidiPreviewAndTheDefaultTake)
{
    auto& p = open (writes (true));
    EXPECT_EQ (texts (p), juce::String::fromUTF8 ("1|2 \xe2\x97\x8f|3|4 \xe2\x97\x8f|5"));
    EXPECT_TRUE (p.takes.buttons[4].getTooltip().endsWith (" - default site demo")) << "demoDefaultTake 7 reads as 5";
    EXPECT_FALSE (p.takes.buttons[1].getTooltip().contains ("default"));

    // A preview file alone is not enough: the button changes from the dot to the play sign once
    // refresh() looks at the disk again.
    PresetPreviewRenderer::previewWavFileFor (preset, 1).getParentDirectory().createDirectory();
    PresetPreviewRenderer::previewWavFileFor (preset, 1).replaceWithText ("RIFF");
    p.takes.refresh();
    EXPECT_EQ (p.takes.buttons[1].getButtonText(), juce::String::fromUTF8 ("2 \xe2\x96\xb6"));
    EXPECT_EQ (p.takes.buttons[1].getTooltip(), "Play take 2 preview");
    PresetPreviewRenderer::previewWavFileFor (preset, 1).deleteFile();
}

TEST_F (TakesPanelTest, ASilentRenderSaysNoAudibleOutput)
{
    guitest::FakeDialogs dialogs;
    auto& p = open (writes (false));
    p.takes.click (1);
    p.takes.renderSelected();
    // The render does not finish inside renderSelected(), so events are run until its dialog has
    // been asked.
    ASSERT_TRUE (guitest::runUntil ([&] { return ! dialogs.asked.empty(); }));
    EXPECT_EQ (dialogs.asked[0].title, "No audible output - take 2");
    EXPECT_TRUE (dialogs.asked[0].text.startsWith ("Rendering \"take.mid\" through \"Keys\" produced silence.")) << dialogs.asked[0].text;

    // Emptied so that asked[0] below is the answer for take 3. That take has no MIDI path and is
    // refused at once, hence no waiting here.
    dialogs.asked.clear();
    p.takes.click (2);
    p.takes.renderSelected();
    ASSERT_EQ (dialogs.asked.size(), 1u);
    EXPECT_EQ (dialogs.asked[0].title, "No demo MIDI");
}

TEST_F (TakesPanelTest, RenderAllReportsHowManyPreviewsWereRendered)
{
    guitest::FakeDialogs dialogs;
    auto& p = open (writes (true));
    p.takes.renderAll();
    ASSERT_TRUE (guitest::runUntil ([&] { return ! dialogs.asked.empty(); }));
    EXPECT_EQ (dialogs.asked[0].title, "Render All");
    // The total counts takes that have MIDI, not buttons: five takes with two paths give 2/2.
    EXPECT_TRUE (dialogs.asked[0].text.startsWith ("2/2 previews rendered to:\n")) << dialogs.asked[0].text;
    EXPECT_TRUE (PresetPreviewRenderer::previewWavFileFor (preset, 3).existsAsFile());
    EXPECT_TRUE (p.takes.renderAllButton.isEnabled());
    // A preview left behind could be found by a later test using the same path, and its button
    // would show the play sign instead of the dot.
    for (int slot : { 1, 3 })
        PresetPreviewRenderer::previewWavFileFor (preset, slot).deleteFile();
}
} // namespace

TEST_F (TakesPanelTest, ThePanelGoesWhileATakePreviewPlays)
{
    // A second of sound, played through the panel's take player.
    const auto wav = folder.getChildFile ("take1_preview.wav");
    {
        juce::AudioBuffer<float> sound (1, 48000);
        for (int i = 0; i < sound.getNumSamples(); ++i)
            sound.setSample (0, i, 0.25f * std::sin (0.05f * (float) i));
        juce::WavAudioFormat format;
        // The writer owns the stream, and the WAV is complete only when the writer is destroyed;
        // the enclosing block ends before playback opens the file.
        std::unique_ptr<juce::AudioFormatWriter> writer (
            format.createWriterFor (new juce::FileOutputStream (wav), 48000.0, 1, 16, {}, 0));
        ASSERT_NE (writer, nullptr);
        ASSERT_TRUE (writer->writeFromAudioSampleBuffer (sound, 0, sound.getNumSamples()));
    }
    // Declared outside the panel because it must outlive it: the last check asks it whether
    // playback stopped.
    EcouteHote hote;
    hote.prepareToPlay (512, 48000.0);
    auto& p = open (writes (true));
    p.takePlayer.player = &hote;
    p.takePlayer.togglePlay (wav);
    ASSERT_TRUE (p.takePlayer.isPlaying (wav));

    // The strip's callback, watched: the strip goes before the player, so the player's stop at
    // the end must not reach it.
    int calls = 0;
    // The strip's own callback is copied into the wrapper before being replaced, so it still runs.
    // Wrapping after togglePlay keeps the start of playback out of the count.
    p.takePlayer.onStateChange = [&calls, strip = p.takePlayer.onStateChange]
    {
        ++calls;
        if (strip)
            strip();
    };
    // Destroys the panel, so p dangles from here on; only calls and hote may be read.
    panel = nullptr;
    EXPECT_EQ (calls, 0) << "the player told the strip after it was gone";
    EXPECT_FALSE (hote.isPlaying()) << "the take preview stopped with the panel";
}
