/*
 * Shows the 32 algorithms as a grid of thumbnails and reports the one the mouse is released on.
 * The grid is worked out twice, in algorithmAt for the mouse and in paint for the drawing, and
 * both must keep the same origin and pitch. A mouse move changes only the hover mark; a release
 * goes to onChoice, which forEngine wires to write the engine and then move the chosen mark.
 */
#include "ui/fm/FmChoixAlgo.h"
#include "engines/fm/FmEngine.h"
#include "engines/fm/FmLecture.h"
#include "ui/fm/FmDessins.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

namespace FmUI
{
std::unique_ptr<ChoixAlgo> ChoixAlgo::forEngine (FmEngine& engine)
{
    auto c = std::make_unique<ChoixAlgo>();
    c->setName ("algoChooser");
    c->current = juce::jlimit (1, 32, FmUI::arrondiLoin (engine.params.get (FmIdx::algo)));
    // The callback belongs to the chooser, so the plain pointer self lives as long as it does; the
    // engine is held by reference and must outlive the chooser.
    c->onChoice = [&engine, self = c.get()] (int n)
    {
        engine.params.set (FmIdx::algo, (float) juce::jlimit (1, 32, n));
        self->current = juce::jlimit (1, 32, n);
        self->repaint();
    };
    // The size follows from the grid: 12 + 7 * 98 + 92 + 12 = 802 across, and 34 + 3 * 88 + 82 +
    // 28 = 408 down, the last 28 for the footer.
    c->setSize (802, 408);
    return c;
}

int ChoixAlgo::algorithmAt (juce::Point<int> p) noexcept
{
    for (int n = 1; n <= 32; ++n)
    {
        // Algorithm 10 is column 1 of row 1, so its cell starts at 110, 122. A point in the 6 px
        // gaps between cells gives -1.
        const int ox = 12 + 98 * ((n - 1) % 8), oy = 34 + 88 * ((n - 1) / 8);
        if (ox <= p.x && p.x < ox + 92 && oy <= p.y && p.y < oy + 82)
            return n;
    }
    return -1;
}

void ChoixAlgo::mouseMove (const juce::MouseEvent& e)
{
    const int n = algorithmAt (e.getPosition());
    // Repaints only when the hovered cell changes, as paint goes through all 32 diagrams.
    if (n != hovered)
    {
        hovered = n;
        repaint();
    }
}

void ChoixAlgo::mouseExit (const juce::MouseEvent&)
{
    hovered = -1;
    repaint();
}

void ChoixAlgo::mouseUp (const juce::MouseEvent& e)
{
    const int n = algorithmAt (e.getPosition());
    if (n > 0 && onChoice)
        onChoice (n);
}

void ChoixAlgo::paint (juce::Graphics& g)
{
    // Its own ground, so that the texts read the same in a call-out box and alone.
    g.setColour (SynthUI::PAGE);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 6.0f);
    g.setColour (SynthUI::TEXT_HI);
    g.setFont (PhysiqueUI::police (12.5f, true));
    g.drawText ("ALGORITHMS", 12, 0, 100, 34, juce::Justification::centredLeft, false);
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (PhysiqueUI::police (10.5f, true));
    g.drawText (juce::String::fromUTF8 ("32 \xc2\xb7 amber = heard \xc2\xb7 grey = shaping \xc2\xb7 dashed line = feedback"),
                104, 0, 400, 34, juce::Justification::centredLeft, false);
    for (int n = 1; n <= 32; ++n)
    {
        // The half pixel puts the 1 px outline on whole pixels, and 91 by 81 keeps it within the
        // 92 by 82 cell that algorithmAt tests.
        const float x = 12.0f + 98.0f * (float) ((n - 1) % 8) + 0.5f, y = 34.0f + 88.0f * (float) ((n - 1) / 8) + 0.5f;
        const juce::Rectangle<float> cell (x, y, 91.0f, 81.0f);
        g.setColour (SynthUI::INSET);
        g.fillRoundedRectangle (cell, 6.0f);
        if (n == current)
        {
            g.setColour (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x2e));
            g.fillRoundedRectangle (cell, 6.0f);
            g.setColour (SynthUI::ACCENT);
            g.drawRoundedRectangle (cell, 6.0f, 1.5f);
        }
        else
        {
            g.setColour (n == hovered ? SynthUI::BORDER.brighter (0.5f) : SynthUI::BORDER);
            g.drawRoundedRectangle (cell, 6.0f, 1.0f);
        }
        g.setColour (SynthUI::TEXT_HI);
        g.setFont (PhysiqueUI::mono (11.0f));
        g.drawText (juce::String (n), juce::Rectangle<float> (x + 6.0f, y + 3.0f, 30.0f, 14.0f), juce::Justification::centredLeft, false);
        g.setColour (SynthUI::TEXT_LO);
        g.setFont (PhysiqueUI::police (9.0f, true));
        g.drawText (juce::String (porteuses (n)) + " HEARD", juce::Rectangle<float> (x, y + 3.0f, 85.0f, 14.0f),
                    juce::Justification::centredRight, false);
        dessinerAlgo (g, n, juce::Rectangle<float> (x + 4.0f, y + 18.0f, 83.0f, 59.0f), chooserOptions());
    }
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (PhysiqueUI::police (10.5f, false));
    g.drawText ("Click one to use it. The operators keep their settings; only the connections change.", 12,
                getHeight() - 28, getWidth() - 24, 28, juce::Justification::centredLeft, false);
}
} // namespace FmUI
