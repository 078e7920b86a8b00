/*
 * Draws small pieces of text for the cards straight into the Graphics it is given and keeps
 * nothing between calls. pill and legende set their own fonts and palette colours, the runs of
 * drawRuns carry theirs, and fittedText uses the font and colour already set on g.
 */
#include "ui/fm/FmCardText.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

namespace FmUI
{
void pill (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& text, bool lit)
{
    const auto fond = lit ? SynthUI::ACCENT.withAlpha ((juce::uint8) 0x2e) : SynthUI::INSET;
    // The lit pill in the accent.
    const auto ink = lit ? SynthUI::ACCENT : SynthUI::TEXT_MID;
    g.setColour (fond);
    g.fillRoundedRectangle (r, 10.0f);
    g.setColour (ink);
    // The outline is inset by half its 1 px width to stay inside the filled shape; the max keeps a
    // tiny pill from getting a negative size.
    g.drawRoundedRectangle (r.getX() + 0.5f, r.getY() + 0.5f, std::max (r.getWidth() - 1.0f, 0.0f),
                            std::max (r.getHeight() - 1.0f, 0.0f), 10.0f, 1.0f);
    const juce::Rectangle<float> point (r.getX() + 8.0f, r.getY() + r.getHeight() / 2.0f - 3.0f, 6.0f, 6.0f);
    if (lit)
        g.fillEllipse (point);
    else
        g.drawEllipse (point, 1.5f);
    g.setFont (PhysiqueUI::police (9.5f, true));
    g.drawText (text, juce::Rectangle<float> (r.getX() + 18.0f, r.getY(), std::max (r.getWidth() - 18.0f, 0.0f), r.getHeight()),
                juce::Justification::centredLeft, false);
}

void fittedText (juce::Graphics& g, const juce::String& t, juce::Rectangle<int> r, int lignes)
{
    // A minimum scale of 1 forbids squeezing the letters: text too long for the lines ends in an
    // ellipsis.
    g.drawFittedText (t, r, juce::Justification::topLeft, lignes, 1.0f);
}

void drawRuns (juce::Graphics& g, std::initializer_list<std::tuple<juce::String, juce::Font, juce::Colour>> runs,
               juce::Rectangle<int> r, float lineGap, juce::Justification j)
{
    juce::AttributedString s;
    for (const auto& [t, f, c] : runs)
        s.append (t, f, c);
    s.setWordWrap (juce::AttributedString::byWord);
    s.setJustification (j);
    s.setLineSpacing (lineGap);
    s.draw (g, r.toFloat());
}

void legende (juce::Graphics& g, juce::Component& c, const juce::String& title, const juce::String& text)
{
    // These bounds are in the parent's coordinates, so g must be the parent's. The lower text sits
    // 40 px below the control's top, whatever the control's height.
    const auto b = c.getBounds();
    const int cx = b.getX() + b.getWidth() / 2;
    g.setColour (SynthUI::TEXT_MID);
    g.setFont (PhysiqueUI::police (11.0f, true));
    g.drawText (title, cx - 40, b.getY() - 34, 80, 14, juce::Justification::centred, false);
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (PhysiqueUI::police (10.0f, false));
    g.drawText (text, cx - 50, b.getY() + 40, 100, 14, juce::Justification::centred, false);
}
} // namespace FmUI
