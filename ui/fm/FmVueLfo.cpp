/*
 * Draws the LFO's curve after a key press and the small wave icons of the buttons. VueLfo reads
 * delay, speed and wave from params at each paint and keeps no copy, so it must be repainted when
 * they change. BoutonOnde needs no params: its icon depends on its wave number, and its colours on
 * the toggle and hover states.
 */
#include "ui/fm/FmVueLfo.h"
#include "engines/fm/FmLecture.h"
#include "engines/fm/FmParams.h"
#include "ui/fm/FmDessins.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

namespace FmUI
{
void VueLfo::paint (juce::Graphics& g)
{
    const float W = (float) getWidth(), H = (float) getHeight();
    cadre (g, getLocalBounds(), SynthUI::INSET);
    if (params == nullptr)
        return;
    const float pw = std::max (W - 16.0f, 0.0f), ph = std::max (H - 16.0f, 0.0f), yc = 8.0f + ph / 2.0f;
    const float delay = params->get (FmIdx::lfoDelay), speed = params->get (FmIdx::lfoSpeed);
    const int wave = FmUI::arrondiLoin (params->get (FmIdx::lfoWave));
    // The longest delay, 99, shades 45 % of the width, which leaves room for the wave after it.
    // Values up to about 2 stay under the 0.01 test and get neither shading nor text.
    const float d = delay / 99.0f * 0.45f;
    if (d > 0.01f)
    {
        g.setColour (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x14));
        g.fillRect (8.0f, 8.0f, pw * d, ph);
        g.setColour (SynthUI::TEXT_LO);
        g.setFont (PhysiqueUI::police (9.5f, false));
        g.drawText ("delay", juce::Rectangle<float> (11.0f, 11.0f, std::max (std::max (pw * d, 40.0f) - 6.0f, 0.0f),
                                                     std::max (ph - 6.0f, 0.0f)),
                    juce::Justification::bottomLeft, false);
    }
    juce::Path p;
    // Declared outside the loop so that the 301 calls to pointLfo share one variable; the points
    // are taken in order from left to right.
    float sh = 0.3f;
    for (int j = 0; j <= 300; ++j)
    {
        const float v = pointLfo (j, wave, speed, delay, sh);
        // A value of 1 rises 45 % of the plot height above the centre, so a full swing keeps 5 %
        // free at top and bottom.
        const juce::Point<float> pt (8.0f + (float) j / 300.0f * pw, yc - 0.45f * ph * v);
        if (j == 0)
            p.startNewSubPath (pt);
        else
            p.lineTo (pt);
    }
    g.setColour (juce::Colour (0xff4cc9f0));
    g.strokePath (p, juce::PathStrokeType (1.6f));
}

void BoutonOnde::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    const float w = std::max ((float) getWidth() - 1.0f, 0.0f), h = std::max ((float) getHeight() - 1.0f, 0.0f);
    // The half-pixel offset centres the 1 px outline on whole pixels, which keeps it sharp.
    const juce::Rectangle<float> b (0.5f, 0.5f, w, h);
    const bool on = getToggleState();
    g.setColour (on ? SynthUI::ACCENT.withAlpha ((juce::uint8) 0x38) : SynthUI::INSET);
    g.fillRoundedRectangle (b, 4.0f);
    g.setColour (on ? SynthUI::ACCENT : (highlighted ? SynthUI::BORDER.brighter (0.4f) : SynthUI::BORDER));
    g.drawRoundedRectangle (b, 4.0f, 1.0f);
    const float iw = std::max (w - 20.0f, 0.0f), ih = std::max (h - 12.0f, 0.0f);
    // Icons are described in a unit square with y downwards, (0, 0) being top left, and keep
    // margins of 10 px at the sides and 6 px above and below.
    const auto pt = [iw, ih] (float fx, float fy) { return juce::Point<float> (10.5f + fx * iw, 6.5f + fy * ih); };
    juce::Path p;
    // Each call starts its own sub-path, so a wave can be made of separate strokes, as case 1 does
    // for its short upright at the left.
    const auto ligne = [&p, &pt] (std::initializer_list<std::pair<float, float>> points)
    {
        bool premier = true;
        for (auto [x, y] : points)
        {
            if (premier)
                p.startNewSubPath (pt (x, y));
            else
                p.lineTo (pt (x, y));
            premier = false;
        }
    };
    switch (wave)
    {
        case 0: ligne ({ { 0, 1 }, { 0.5f, 0 }, { 1, 1 } }); break;
        case 1: ligne ({ { 0, 0 }, { 1, 1 } }); ligne ({ { 0, 0 }, { 0, 0.3f } }); break;
        case 2: ligne ({ { 0, 1 }, { 1, 0 }, { 1, 0.7f } }); break;
        case 3: ligne ({ { 0, 0 }, { 0.5f, 0 }, { 0.5f, 1 }, { 1, 1 } }); break;
        case 4:
            p.startNewSubPath (pt (0.0f, 0.5f));
            // The minus sign turns the sine upright, since y grows downwards: j = 6 gives 0, the
            // top.
            for (int j = 1; j <= 24; ++j)
                p.lineTo (pt ((float) j / 24.0f, 0.5f - 0.5f * std::sin (juce::MathConstants<float>::twoPi * (float) j / 24.0f)));
            break;
        // Any number outside 0..4 gets the stepped icon.
        default:
            ligne ({ { 0, 0.6f }, { 0.2f, 0.6f }, { 0.2f, 0.1f }, { 0.4f, 0.1f }, { 0.4f, 0.8f }, { 0.6f, 0.8f },
                     { 0.6f, 0.35f }, { 0.8f, 0.35f }, { 0.8f, 0.7f }, { 1, 0.7f } });
            break;
    }
    g.setColour (on ? SynthUI::TEXT_HI : SynthUI::TEXT_MID);
    g.strokePath (p, juce::PathStrokeType (1.5f));
}
} // namespace FmUI
