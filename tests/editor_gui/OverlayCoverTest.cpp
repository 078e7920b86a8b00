// The overlays over the full editor (the settings call-out, the pack browser, the CPU profile and
// the publish window): the page under their opaque parts is left out of the paint, and the
// picture stays that of the whole page painted under them. The figures the profile and the load
// meter show are set by the test, so the pictures compare the drawing and not two measurements.
#include "support/EditorHarness.h"
#include "ui/kit/OpaqueCover.h"
#include "ui/mixer/CpuLoadMeter.h"
#include "ui/mixer/PerfPanel.h"
#include "ui/publish/PublishHost.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
juce::Image paintEditor (juce::Component& editor, int scale)
{
    juce::Image out (juce::Image::ARGB, editor.getWidth() * scale, editor.getHeight() * scale, true);
    juce::Graphics g (out);
    g.addTransform (juce::AffineTransform::scale ((float) scale));
    editor.paintEntireComponent (g, true);
    return out;
}

/** The largest difference of one channel between the two pictures, and the mean one. */
std::pair<int, double> difference (const juce::Image& a, const juce::Image& b)
{
    int worst = 0;
    double sum = 0.0;
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = da.getPixelColour (x, y), q = db.getPixelColour (x, y);
            for (const auto d : { p.getRed() - q.getRed(), p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue(),
                                  p.getAlpha() - q.getAlpha() })
            {
                worst = std::max (worst, std::abs (d));
                sum += std::abs (d);
            }
        }
    return { worst, sum / (4.0 * a.getWidth() * a.getHeight()) };
}
} // namespace

TEST (OverlayCover, APageUnderAnOverlayLooksTheSameLeftOutUnderItsCard)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::EditorHarness h;
    auto& editor = *h.editor;
    auto* content = h.find ("content");
    ASSERT_NE (content, nullptr);
    const auto preset = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("overlays/Bench Bell.xml");
    ASSERT_TRUE (preset.getParentDirectory().createDirectory());
    ASSERT_TRUE (preset.replaceWithText ("<OndavellPreset/>"));
    PublishHost publish;

    // A clip edge crossing an antialiased shape of the page may move its edge pixel by a level.
    for (const juce::String overlay : { "bar/settings", "bar/packs", "perf", "publish" })
    {
        ASSERT_TRUE (editor.getPageOpener().open ("sampler"));
        if (overlay == "publish")
            publish.open (editor, preset);
        else
            ASSERT_TRUE (editor.getPageOpener().open (overlay));
        guitest::runFor (50);
        // The profile and the load meter show measurements: every paint below shows the same ones.
        if (auto* perf = dynamic_cast<PerfPanel*> (h.find ("perfPanel")))
            perf->show (0.42f, { { "Sampler L1 (total)", 1.25f }, { "Master FX", 0.5f }, { "MIDI", 0.02f } });
        if (auto* meter = dynamic_cast<CpuLoadMeter*> (h.find ("cpuMeter")))
            meter->show (0.42f);
        for (const int scale : { 1, 2 })
        {
            SCOPED_TRACE (overlay + " x" + juce::String (scale));
            const auto leftOut = paintEditor (editor, scale);
            content->setCachedComponentImage (nullptr);
            const auto whole = paintEditor (editor, scale);
            content->setCachedComponentImage (new PaintAroundCover (*content));
            const auto [worst, mean] = difference (whole, leftOut);
            EXPECT_LE (worst, 2);
            EXPECT_LT (mean, 0.01);
            if (auto* backing = h.find ("perfPanelBacking"); backing != nullptr && backing->isVisible())
            {
                // The CPU profile's backing leaves the page out under its card.
                backing->setVisible (false);
                const auto [worstUnder, meanUnder] = difference (paintEditor (editor, scale), leftOut);
                backing->setVisible (true);
                EXPECT_LE (worstUnder, 2);
                EXPECT_LT (meanUnder, 0.01);
            }
        }
        publish.close();
        editor.getMeters().showPerfPanel (false);
        if (auto* packs = h.find ("packBrowser"))
            packs->setVisible (false);
        for (auto* c : editor.getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (c))
                box->dismiss();
        guitest::runFor (50);
    }
}
