// The FRACTAL tab in a real window: its buttons and status line, the animation that runs only
// while it shows, every scene's picture under a scripted MPE performance on a fixed seed, and the
// application's --seed batch run.
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "instrument/PluginProcessor.h"
#include "ui/fractal/FractalView.h"
#include <gtest/gtest.h>

namespace
{
struct FractalViewTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        for (auto& c : processor.mpeChannels)
            c.note = -1;
    }
    void TearDown() override
    {
        FractalView::setSeed (std::nullopt);
        FractalView::setSteppedClock (false);
    }
    /** A chord on member channels with bend, pressure and timbre, moved by frame k. */
    void perform (int k)
    {
        const struct { int channel, note; } voices[] = { { 2, 48 }, { 3, 60 }, { 5, 67 }, { 9, 79 } };
        for (int v = 0; v < 4; ++v)
        {
            auto& c = processor.mpeChannels[(size_t) (voices[v].channel - 1)];
            c.note = voices[v].note;
            c.velocity = 0.4f + 0.2f * (float) v;
            c.pitchbend = 0.3f * std::sin (0.2f * (float) k + (float) v);
            c.pressure = 0.5f + 0.45f * std::sin (0.1f * (float) k + 0.7f * (float) v);
            c.cc74 = 0.25f * (float) v + 0.1f;
        }
    }
    /** The view's picture of scene k after 30 frames of the performance. */
    juce::Image picture (int scene)
    {
        FractalView::setSeed (1234);
        FractalView::setSteppedClock (true);
        FractalView view (processor);
        guitest::TestWindow window (view, 1200, 880);
        view.selectScene (scene);
        for (int k = 0; k < 30; ++k)
        {
            perform (k);
            EXPECT_EQ (view.runFrames (1), 1);
        }
        return guitest::paint (view);
    }
    static int differingPixels (const juce::Image& a, const juce::Image& b)
    {
        int n = 0;
        for (int y = 0; y < a.getHeight(); y += 2)
            for (int x = 0; x < a.getWidth(); x += 2)
                n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
        return n;
    }
    OndavellProcessor processor;
};
} // namespace

TEST_F (FractalViewTest, OpensOnJuliaSetAndPeintureShowsItsClearButton)
{
    FractalView::setSteppedClock (true);   // frames only where the test runs them
    FractalView view (processor);
    guitest::TestWindow window (view, 1200, 880);
    EXPECT_TRUE (view.getSceneButton (0).getToggleState());
    EXPECT_FALSE (view.getClearButton().isVisible());
    EXPECT_EQ (view.getProperties()["status"].toString(), "Julia Set  |  notes 0   prs 0.00   timbre 0.50");
    EXPECT_EQ (view.getSceneButton (3).getBounds(), juce::Rectangle<int> (302, 3, 96, 24));
    EXPECT_EQ (view.getClearButton().getBounds(), juce::Rectangle<int> (1122, 36, 68, 22));
    EXPECT_EQ (view.getState().renderImage.getWidth(), 400);

    ASSERT_TRUE (guitest::click (view.getSceneButton (11)));
    EXPECT_EQ (view.getState().scene, 11);
    EXPECT_TRUE (view.getSceneButton (11).getToggleState());
    EXPECT_FALSE (view.getSceneButton (0).getToggleState());
    EXPECT_TRUE (view.getClearButton().isVisible());
    EXPECT_EQ (view.getProperties()["scene"].toString(), "Peinture");

    // A stroke, then "Effacer" gives a clean canvas.
    processor.mpeChannels[1].note = 60;
    processor.mpeChannels[1].pressure = 1.0f;
    processor.mpeChannels[1].velocity = 1.0f;
    view.tick();
    ASSERT_TRUE (view.getState().brushes[1].active);
    ASSERT_TRUE (guitest::click (view.getClearButton()));
    EXPECT_FALSE (view.getState().brushes[1].active);
    EXPECT_EQ (view.getState().canvas.getPixelAt (500, 280), juce::Colour (0xff17120d));

    ASSERT_TRUE (guitest::click (view.getSceneButton (3)));
    EXPECT_FALSE (view.getClearButton().isVisible());
}

TEST_F (FractalViewTest, OnlyAShowingViewTicks)
{
    FractalView view (processor);
    view.setSize (800, 600);
    EXPECT_FALSE (view.isAnimating());
    EXPECT_EQ (view.runFrames (5), 0);
    guitest::runFor (200);
    EXPECT_EQ (view.getState().ticks, 0);

    {
        guitest::TestWindow window (view, 800, 600);
        EXPECT_TRUE (view.isAnimating());
        EXPECT_TRUE (guitest::runUntil ([&view] { return view.getState().ticks > 2; }));
        view.setVisible (false);   // another tab shows
        EXPECT_FALSE (view.isAnimating());
        const int ticks = view.getState().ticks;
        guitest::runFor (200);
        EXPECT_EQ (view.getState().ticks, ticks);
        view.setVisible (true);
        EXPECT_TRUE (view.isAnimating());
    }
    EXPECT_FALSE (view.isAnimating());

    // A stepped clock never joins the ticker: it moves through runFrames alone.
    FractalView::setSteppedClock (true);
    FractalView stepped (processor);
    guitest::TestWindow window (stepped, 800, 600);
    EXPECT_FALSE (stepped.isAnimating());
    guitest::runFor (150);
    EXPECT_EQ (stepped.getState().ticks, 0);
    EXPECT_EQ (stepped.runFrames (3), 3);
}

TEST_F (FractalViewTest, EveryScenePaintsTheSamePictureForTheSameSeedAndPerformance)
{
    const auto out = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("fractal-scenes");
    out.createDirectory();
    juce::Image previous;
    for (int scene = 0; scene < FractalState::sceneCount; ++scene)
    {
        SCOPED_TRACE (FractalState::sceneName (scene).toStdString());
        const auto first = picture (scene);
        const auto again = picture (scene);
        ASSERT_EQ (first.getBounds(), again.getBounds());
        EXPECT_EQ (differingPixels (first, again), 0);

        // Something of the scene is drawn over the page's ground, and no two scenes look alike.
        juce::Image ground (juce::Image::ARGB, first.getWidth(), first.getHeight(), true);
        juce::Graphics (ground).fillAll (juce::Colour (0xff05080f));
        EXPECT_GT (differingPixels (first, ground), 2000);
        if (previous.isValid())
            EXPECT_GT (differingPixels (first, previous), 2000);
        previous = first;

        juce::FileOutputStream stream (out.getChildFile ("scene-" + juce::String (scene) + ".png"));
        juce::PNGImageFormat().writeImageToStream (first, stream);
    }
}

TEST_F (FractalViewTest, ABatchRunWithASeedShowsTheSameMomentTwice)
{
    // Two notes on member channels, their expression after the note-ons, held past the second.
    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), 0.0);
    track.addEvent (juce::MidiMessage::pitchWheel (2, 10000), 0.0);
    track.addEvent (juce::MidiMessage::channelPressureChange (2, 90), 0.0);
    track.addEvent (juce::MidiMessage::controllerEvent (2, 74, 30), 0.0);
    track.addEvent (juce::MidiMessage::noteOn (3, 67, (juce::uint8) 127), 0.0);
    track.addEvent (juce::MidiMessage::channelPressureChange (3, 60), 0.0);
    track.addEvent (juce::MidiMessage::controllerEvent (3, 74, 100), 0.0);
    track.addEvent (juce::MidiMessage::noteOff (2, 60), 960.0 * 8);
    track.addEvent (juce::MidiMessage::noteOff (3, 67), 960.0 * 8);
    juce::MidiFile file;
    file.setTicksPerQuarterNote (480);
    file.addTrack (track);
    const auto midi = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("fractal-mpe.mid");
    {
        midi.deleteFile();
        juce::FileOutputStream stream (midi);
        ASSERT_TRUE (file.writeTo (stream));
    }

    juce::MemoryBlock shots[2];
    for (auto& shot : shots)
    {
        const auto png = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("fractal-batch.png");
        png.deleteFile();
        const auto run = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "fractal/8", "--seed", "5", "--synth", "--midi",
                                                                   midi.getFullPathName(), "--seconds", "1", "--screenshot",
                                                                   png.getFullPathName() });
        ASSERT_EQ (run.code, 0) << run.out;
        const auto node = guitest::treeNode (run.tree, "fractalPage");
        EXPECT_EQ (node["props"]["scene"].toString(), "Particle Storm");
        EXPECT_TRUE (node["props"]["status"].toString().startsWith ("Particle Storm  |  notes 2   prs 0.7")) << node["props"]["status"].toString();
        ASSERT_TRUE (png.loadFileAsData (shot));
    }
    EXPECT_GT (shots[0].getSize(), 1000u);
    EXPECT_EQ (shots[0], shots[1]);

    EXPECT_EQ (testsupport::runProgram (ONDAVELL_APP_BINARY, { "--page", "fractal", "--seed", "x", "--quit" }).exitCode, 2);
}
