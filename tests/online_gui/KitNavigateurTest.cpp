// The sound browser's drawing kit: chip widths, the play glyph's opacity, state colours and the
// strip's waveform bars.
#include "support/GuiTestSupport.h"
#include "ui/online/BrowserHeader.h"
#include "ui/online/BrowserKit.h"
#include "ui/online/BrowserPlayerStrip.h"
#include <gtest/gtest.h>

using K = BrowserKit;

TEST (BrowserKit, ChipWidthsFollowTheirParts)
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

TEST (BrowserKit, InactivePlayLeavesTheCallersOpacityAndStatesTakeTheirColours)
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

TEST (BrowserKit, WaveformBars)
{
    EXPECT_EQ (BrowserPlayerStrip::barres (25), 8);
    EXPECT_EQ (BrowserPlayerStrip::barres (20), 0);
    EXPECT_EQ (BrowserPlayerStrip::barres (300), 100);
}

TEST (BrowserKit, TheInformationLineWrapsALongSentenceRatherThanCutIt)
{
    // The header's line at x 352 .. 744 of a 768-wide browser: a short text on its one line, a
    // sentence longer than the line on two, every word inside the zone.
    const juce::Rectangle<float> zone (352, 94, 392, 18);
    struct Case { const char* text; int lines; };
    for (const auto& c : { Case { "Downloading Warm Pad...", 1 },
                           Case { "The new version of Warm Pad is installed as Warm Pad 2; yours is kept under its own name.", 2 } })
    {
        juce::Image image (juce::Image::RGB, 768, 140, true);
        {
            juce::Graphics g (image);
            g.setFont (BrowserKit::police (11.0f));
            g.setColour (juce::Colours::white);
            BrowserHeader::drawStatusLine (g, c.text, zone);
        }
        auto ink = [&image] (int y0, int y1, int x0, int x1)
        {
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (image.getPixelAt (x, y).getBrightness() > 0.3f)
                        return true;
            return false;
        };
        EXPECT_FALSE (ink (0, 140, 0, 352)) << c.text << ": ink left of the zone";
        EXPECT_FALSE (ink (0, 140, 745, 768)) << c.text << ": ink right of the zone";
        EXPECT_FALSE (ink (118, 140, 0, 768)) << c.text << ": ink over the card below";
        EXPECT_FALSE (ink (0, 88, 0, 768)) << c.text << ": ink over the chips above";
        // Two lines reach above and below where one line's letters lie (about 98 .. 109).
        EXPECT_EQ (ink (89, 96, 352, 745), c.lines == 2) << c.text;
        EXPECT_EQ (ink (110, 117, 352, 745), c.lines == 2) << c.text;
        // The sentence ends on the line: its last word reaches the zone's right end.
        EXPECT_TRUE (ink (89, 117, 700, 745)) << c.text;
    }
}
