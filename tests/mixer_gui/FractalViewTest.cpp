// The FRACTAL tab in a real window: its buttons and status line, the animation that runs only
// while it shows, every scene's picture under a scripted MPE performance on a fixed seed, and the
// application's --seed batch run, and the texts over the scene reading on whatever it shows.
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "instrument/LiveReadings.h"
#include "instrument/OwnedProcessor.h"
#include "ui/fractal/FractalPainter.h"
#include "ui/fractal/FractalView.h"
#include "ui/style/Contrast.h"
#include <gtest/gtest.h>

namespace
{
struct FractalViewTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        for (auto& c : readings.mpeChannels)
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
            auto& c = readings.mpeChannels[(size_t) (voices[v].channel - 1)];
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
        FractalView view (readings);
        guitest::TestWindow window (view, 1200, 880);
        view.selectScene (scene);
        for (int k = 0; k < 30; ++k)
        {
            perform (k);
            EXPECT_EQ (view.runFrames (1), 1);
        }
        return guitest::paint (view);
    }
    /** The mean colour of each of 4 x 3 cells of the scene area below the status line, as
        "RRGGBB" texts: a picture's fingerprint, steady against small changes of edges. */
    static juce::StringArray fingerprint (const juce::Image& image)
    {
        juce::StringArray cells;
        const int top = 52, w = image.getWidth(), h = image.getHeight() - top;
        for (int cy = 0; cy < 3; ++cy)
            for (int cx = 0; cx < 4; ++cx)
            {
                juce::int64 r = 0, g = 0, b = 0, n = 0;
                for (int y = top + cy * h / 3; y < top + (cy + 1) * h / 3; y += 2)
                    for (int x = cx * w / 4; x < (cx + 1) * w / 4; x += 2)
                    {
                        const auto c = image.getPixelAt (x, y);
                        r += c.getRed();
                        g += c.getGreen();
                        b += c.getBlue();
                        ++n;
                    }
                cells.add (juce::String::toHexString ((int) ((r / n) << 16 | (g / n) << 8 | (b / n))).paddedLeft ('0', 6));
            }
        return cells;
    }
    /** True when every cell's channels are within `tolerance` of the golden one. */
    static bool matches (const juce::StringArray& cells, const char* golden, int tolerance = 8)
    {
        const auto expected = juce::StringArray::fromTokens (golden, " ", "");
        if (expected.size() != cells.size())
            return false;
        for (int i = 0; i < cells.size(); ++i)
        {
            const juce::Colour a ((juce::uint32) cells[i].getHexValue32()), e ((juce::uint32) expected[i].getHexValue32());
            if (std::abs (a.getRed() - e.getRed()) > tolerance || std::abs (a.getGreen() - e.getGreen()) > tolerance
                || std::abs (a.getBlue() - e.getBlue()) > tolerance)
                return false;
        }
        return true;
    }
    static int differingPixels (const juce::Image& a, const juce::Image& b)
    {
        int n = 0;
        for (int y = 0; y < a.getHeight(); y += 2)
            for (int x = 0; x < a.getWidth(); x += 2)
                n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
        return n;
    }
    OwnedProcessor owned;
    LiveReadings readings { *owned };
};
} // namespace

TEST_F (FractalViewTest, OpensOnJuliaSetAndPeintureShowsItsClearButton)
{
    FractalView::setSteppedClock (true);   // frames only where the test runs them
    FractalView view (readings);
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
    readings.mpeChannels[1].note = 60;
    readings.mpeChannels[1].pressure = 1.0f;
    readings.mpeChannels[1].velocity = 1.0f;
    view.tick();
    ASSERT_TRUE (view.getState().painting.brushes[1].active);
    ASSERT_TRUE (guitest::click (view.getClearButton()));
    EXPECT_FALSE (view.getState().painting.brushes[1].active);
    EXPECT_EQ (view.getState().painting.canvas.getPixelAt (500, 280), juce::Colour (0xff17120d));

    ASSERT_TRUE (guitest::click (view.getSceneButton (3)));
    EXPECT_FALSE (view.getClearButton().isVisible());
}

TEST_F (FractalViewTest, OnlyAShowingViewTicks)
{
    FractalView view (readings);
    view.setSize (800, 600);
    EXPECT_FALSE (view.isAnimating());
    EXPECT_EQ (view.runFrames (5), 0);
    guitest::runFor (200);
    EXPECT_EQ (view.getState().ticks, 0);

    {
        guitest::TestWindow window (view, 800, 600);
        EXPECT_TRUE (view.isAnimating());
        EXPECT_TRUE (guitest::waitFor ("the showing view's animation to move", [&view] { return view.getState().ticks > 2; }));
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
    FractalView stepped (readings);
    guitest::TestWindow window (stepped, 800, 600);
    EXPECT_FALSE (stepped.isAnimating());
    guitest::runFor (150);
    EXPECT_EQ (stepped.getState().ticks, 0);
    EXPECT_EQ (stepped.runFrames (3), 3);
}

// The fingerprints of the scenes' pictures after 30 frames of the performance on seed 1234 (the
// pictures themselves are left in the area's temporary folder, fractal-scenes/).
const char* const goldenScenes[FractalState::sceneCount] = {
    "122e40 1a1d35 130e18 16253b 13070b 14090c 140811 13070a 14293d 14111c 191f35 103243",
    "05080f 05080f 05080f 05080f 060910 050b11 050b11 05080f 05080f 05080f 05080f 050910",
    "05080f 05080f 05080f 05080f 05080f 080a0f 05080f 05080f 05080f 05080f 05080f 05080f",
    "080a0f 05080f 060c13 070811 05080f 05080f 04080f 05080f 05080f 05080f 05080f 05080f",
    "05080f 1a281e 2d181c 05080f 060d10 5a5838 733544 0a0d0f 05080f 1c2615 212214 05080f",
    "2e0526 01010a 0e0112 c82b3e 000003 030206 3d0634 e83c30 280428 310531 860e5d e5213a",
    "21233d 0f181f 0c111e 252e3e 174f4b 10433a 0f4337 164f49 145d49 145d49 145d49 145d49",
    "050910 050910 05080f 05080f 05080f 050910 050b11 050910 05080f 05080f 05080f 060f15",
    "05080f 05080f 05080f 05080f 05080f 06090f 05080f 05080f 05080f 05080f 05080f 05080f",
    "261b25 170f1c 160e19 1d1823 33332d 2a202f 160f1a 0b0e1c 0f1117 080911 0a0916 191130",
    "5e1b70 7f266a 8c3158 932a63 72275c 8b3654 511870 8f315b 3a185c 3f1761 21105d 391660",
    "17120d 172720 252015 16120d 17120d 192614 1f1c0e 17120d 17120d 17160d 17120d 17120d",
};

TEST_F (FractalViewTest, EveryScenePaintsItsGoldenPictureForTheSameSeedAndPerformance)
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

        const auto cells = fingerprint (first);
        EXPECT_TRUE (matches (cells, goldenScenes[scene])) << "now: " << cells.joinIntoString (" ");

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

    // The moment is the fractal page's: the top bar's CPU and level meters are live figures,
    // drawn as the machine ran, so the pictures are compared over the page alone.
    juce::Image shots[2];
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
        // The MPE monitor shown from the start counts the same notes, with no click to wake it.
        const auto monitor = guitest::treeNode (run.tree, "mpeMonitor");
        EXPECT_EQ ((int) monitor["props"]["active"], 2);
        EXPECT_EQ ((int) monitor["props"]["total"], 2);
        const auto whole = juce::ImageFileFormat::loadFrom (png);
        ASSERT_TRUE (whole.isValid());
        const auto& b = node["bounds"];
        shot = whole.getClippedImage ({ (int) b[0], (int) b[1], (int) b[2], (int) b[3] }).createCopy();
    }
    EXPECT_GT (shots[0].getWidth() * shots[0].getHeight(), 100000);
    ASSERT_EQ (shots[0].getBounds(), shots[1].getBounds());
    EXPECT_EQ (guitest::differingPixels (shots[0], shots[1]), 0);

    EXPECT_EQ (testsupport::runProgram (ONDAVELL_APP_BINARY, { "--page", "fractal", "--seed", "x", "--quit" }).exitCode, 2);
}

TEST (FractalCaption, DrawsItsOwnColourStraightOverTheScene)
{
    // The caption is the status line's or the hint's own colour over whatever the scene shows:
    // nothing is laid under it, and a fully covered pixel is the ink over the scene.
    const juce::uint32 scenes[] = { 0xff05080f, 0xffffffff, 0xff808080, 0xffffff00 };
    const juce::uint32 inks[] = { 0xb27aadcc, 0x993a5a72 };
    const juce::Rectangle<float> area (20.0f, 20.0f, 160.0f, 40.0f);
    for (auto scene : scenes)
        for (auto ink : inks)
        {
            SCOPED_TRACE (juce::Colour (scene).toDisplayString (true) + " / " + juce::Colour (ink).toDisplayString (true));
            juce::Image image (juce::Image::ARGB, 200, 80, true);
            {
                juce::Graphics g (image);
                g.fillAll (juce::Colour (scene));
                // A large font, so the strokes' middles are fully covered pixels.
                g.setFont (juce::Font (32.0f));
                FractalPainter::drawCaption (g, "Hz", area, juce::Justification::topLeft, juce::Colour (ink));
            }
            EXPECT_EQ (image.getPixelAt (17, 36), juce::Colour (scene));
            EXPECT_EQ (image.getPixelAt (190, 70), juce::Colour (scene));
            const auto covered = juce::Colour (scene).overlaidWith (juce::Colour (ink));
            bool found = false;
            for (int y = 20; y < 56 && ! found; ++y)
                for (int x = 20; x < 70 && ! found; ++x)
                {
                    const auto p = image.getPixelAt (x, y);
                    found = std::abs (p.getRed() - covered.getRed()) <= 2 && std::abs (p.getGreen() - covered.getGreen()) <= 2
                         && std::abs (p.getBlue() - covered.getBlue()) <= 2;
                }
            EXPECT_TRUE (found);
        }
}
