// The sound browser's drawing kit: chip widths, the play glyph's opacity, state colours and the
// strip's waveform bars.
#include "support/GuiTestSupport.h"
#include "ui/online/KitNavigateur.h"
#include "ui/online/LecteurNavigateur.h"
#include <gtest/gtest.h>

using K = KitNavigateur;

TEST (KitNavigateur, ChipWidthsFollowTheirParts)
{
    K::Puce vide;
    vide.texte = "";
    EXPECT_FLOAT_EQ (K::largeurPuce (vide), 18.0f);
    K::Puce zero = vide;
    zero.compte = 0;
    EXPECT_FLOAT_EQ (K::largeurPuce (zero), 18.0f + K::largeur (K::mono (9.5f), "0") + 6.0f);
    K::Puce ferme = vide;
    ferme.fermable = true;
    EXPECT_FLOAT_EQ (K::largeurPuce (ferme), 30.0f);

    juce::Image image (juce::Image::ARGB, 200, 60, true);
    juce::Graphics g (image);
    K::Puce p;
    p.texte = "Warm";
    p.compte = 3;
    const auto r = K::dessinerPuce (g, p, 10, 5);
    EXPECT_EQ (r, juce::Rectangle<float> (10, 5, K::largeurPuce (p), 22));
    EXPECT_TRUE (K::dessinerPuce (g, { "", -1, false, false, false, 0.5f, 11 }, 0, 0).getHeight() >= 0);
}

TEST (KitNavigateur, InactivePlayLeavesTheCallersOpacityAndStatesTakeTheirColours)
{
    juce::Image image (juce::Image::ARGB, 60, 60, true);
    {
        juce::Graphics g (image);
        K::dessinerPlay (g, { 0, 0, 26, 26 }, false, true);
        g.setColour (juce::Colours::red);
        g.fillRect (40, 40, 10, 10);
    }
    EXPECT_TRUE (guitest::near (image.getPixelAt (45, 45), juce::Colours::red)) << guitest::hex (image.getPixelAt (45, 45));

    juce::Image etats (juce::Image::RGB, 200, 40, true);
    {
        juce::Graphics g (etats);
        K::dessinerEtat (g, "Downloading", { 0, 0, 200, 20 }, false);
        K::dessinerEtat (g, "Retry", { 0, 20, 200, 20 }, false);
    }
    auto plusClair = [&etats] (int y0)
    {
        juce::Colour c;
        for (int x = 0; x < 200; ++x)
            for (int y = y0; y < y0 + 20; ++y)
                if (etats.getPixelAt (x, y).getBrightness() > c.getBrightness())
                    c = etats.getPixelAt (x, y);
        return c;
    };
    EXPECT_LT (plusClair (0).getBrightness(), plusClair (20).getBrightness());   // doux, then vif
}

TEST (KitNavigateur, WaveformBars)
{
    EXPECT_EQ (LecteurNavigateur::barres (25), 8);
    EXPECT_EQ (LecteurNavigateur::barres (20), 0);
    EXPECT_EQ (LecteurNavigateur::barres (300), 100);
}
