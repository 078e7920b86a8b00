/*
 * Draws the calibration scores as a line inside a rounded frame, scaled to the first score, or a
 * hint when there are none.
 */
#include "ui/dna/DNAScoreCurve.h"
#include "engines/dna/edit/DNATabTextes.h"
#include "ui/style/SynthUI.h"

DNAScoreCurve::DNAScoreCurve() { setName ("dnaScoreCurve"); }

void DNAScoreCurve::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    g.setColour (SynthUI::INSET);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 6.0f);
    g.setColour (SynthUI::BORDER);
    g.drawRoundedRectangle (0.5f, 0.5f, std::max (w - 1.0f, 0.0f), std::max (h - 1.0f, 0.0f), 6.0f, 1.0f);

    const float c = std::min (std::max (h - 16.0f, 0.0f), 14.0f);
    g.setFont (SynthUI::captionFont());
    g.setColour (SynthUI::TEXT_LO);
    g.drawText ("SCORE PER GENERATION", juce::Rectangle<float> (10.0f, 8.0f, std::max (w - 20.0f, 0.0f), c),
                juce::Justification::centredLeft, true);
    // A height of 130 gives a caption of 14, so the plot runs from t = 22 to b = 122 with p = 100.
    const float t = 8.0f + c, p = std::max (h - 16.0f, 0.0f) - c, b = t + p;
    const juce::Rectangle<float> plot (10.0f, t, w - 20.0f, p);
    if (scores.empty())
    {
        g.drawText ("Click Calibrate", plot, juce::Justification::centred, true);
        return;
    }
    const float first = scores.front();
    // The 5 % headroom keeps the starting line just under the top: with p = 100 it lies 95 px
    // above the bottom. Higher scores are clamped to the top edge, and the tiny minimum avoids
    // dividing by zero when the first score is 0.
    const float m = std::max (1.05f * first, 1.0e-6f);
    auto y = [&] (float v) { return b - juce::jlimit (0.0f, 1.0f, v / m) * p; };
    if (w - 20.0f > 0.0f)
    {
        const float yl = std::floor (y (first));
        // Dashes of 3 px every 6 px, the last one cut at the right margin.
        for (float x = 10.0f; x < w - 10.0f; x += 6.0f)
            g.fillRect (x, yl, std::min (3.0f, w - 10.0f - x), 1.0f);
    }
    juce::Path path;
    const size_t n = scores.size();
    for (size_t i = 0; i < n; ++i)
    {
        // Five scores at width 220 land at x = 10, 60, 110, 160 and 210. A single score has no
        // interval to divide by, so it stays at the left edge.
        const float x = n > 1 ? 10.0f + (float) i / (float) (n - 1) * (w - 20.0f) : 10.0f;
        if (i == 0)
            path.startNewSubPath (x, y (scores[i]));
        else
            path.lineTo (x, y (scores[i]));
    }
    g.setColour (SynthUI::ACCENT);
    g.strokePath (path, juce::PathStrokeType (1.6f));
    g.setFont (SynthUI::valueFont());
    g.setColour (SynthUI::TEXT_HI);
    const float sh = std::min (p, 14.0f);
    g.drawText (DNATabTextes::resumeCourbe (scores), juce::Rectangle<float> (10.0f, b - sh, w - 20.0f, sh),
                juce::Justification::centredRight, true);
}
