// The cached smooth stretch of the macro panel's membrane and the fractal scenes: it looks like
// the framework's bilinear drawing, follows a changed picture and keeps an unchanged one.
#include "ui/kit/SmoothStretch.h"
#include <gtest/gtest.h>

namespace
{
juce::Image testPicture (int w, int h, int seed)
{
    juce::Image img (juce::Image::ARGB, w, h, true);
    juce::Random r (seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixelAt (x, y, juce::Colour ((juce::uint8) r.nextInt (256), (juce::uint8) r.nextInt (256),
                                                (juce::uint8) r.nextInt (256)));
    return img;
}

/** The largest channel difference over the whole pictures, and the mean one. */
std::pair<int, double> difference (const juce::Image& a, const juce::Image& b)
{
    int worst = 0;
    double sum = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            for (int d : { p.getRed() - q.getRed(), p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue() })
            {
                worst = juce::jmax (worst, std::abs (d));
                sum += std::abs (d);
            }
        }
    return { worst, sum / (3.0 * a.getWidth() * a.getHeight()) };
}
} // namespace

TEST (SmoothStretch, LooksLikeTheFrameworksBilinearDrawingAtEachScale)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const auto picture = testPicture (64, 38, 3);
    for (const float scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        const int w = 600, h = 440;
        juce::Image framework (juce::Image::ARGB, (int) (w * scale), (int) (h * scale), true);
        {
            juce::Graphics g (framework);
            g.addTransform (juce::AffineTransform::scale (scale));
            g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);
            g.drawImage (picture, juce::Rectangle<float> (0.0f, 0.0f, (float) w, (float) h), juce::RectanglePlacement::stretchToFit);
        }
        juce::Image ours (juce::Image::ARGB, (int) (w * scale), (int) (h * scale), true);
        {
            juce::Graphics g (ours);
            g.addTransform (juce::AffineTransform::scale (scale));
            SmoothStretch stretch;
            stretch.draw (g, picture, { 0, 0, w, h }, 1.0f);
        }
        const auto [worst, mean] = difference (framework, ours);
        EXPECT_LT (mean, 3.0) << "the same picture, to the rounding of the two blends";
        EXPECT_LT (worst, 48) << "the edges may differ by a part of a pixel's step";
    }
}

TEST (SmoothStretch, FollowsAChangedPictureAndKeepsAnUnchangedOne)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    SmoothStretch stretch;
    auto picture = testPicture (64, 38, 5);
    const auto first = stretch.stretched (picture, 320, 200).createCopy();
    const auto* kept = stretch.stretched (picture, 320, 200).getPixelData();
    EXPECT_EQ (stretch.stretched (picture, 320, 200).getPixelData(), kept);
    EXPECT_EQ (difference (first, stretch.stretched (picture, 320, 200)).first, 0);

    picture.setPixelAt (10, 10, juce::Colours::white);   // a membrane frame changes a few cells
    const auto& changed = stretch.stretched (picture, 320, 200);
    EXPECT_GT (difference (first, changed).first, 0) << "a changed picture is stretched again";
    EXPECT_EQ (stretch.stretched (picture, 160, 100).getWidth(), 160) << "and a changed size";
    EXPECT_FALSE (stretch.stretched (picture, 0, 100).isValid());
}
