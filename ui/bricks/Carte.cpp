/*
 * Paints the card and group frames, and keeps a component's opacity in step with its dimmed mark.
 * carte() lays its layers from the back (body, header band, rule and outline, grip, texts, dot),
 * so the order of its calls matters. alphaDe() and opacite() both reason in whole alpha bytes from
 * 0 to 255, and opacite() leaves the mark to markDimmed().
 */
#include "ui/bricks/Carte.h"
#include "ui/kit/KeptLayer.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

namespace PhysiqueBriques
{
juce::Colour alphaDe (juce::Colour c, float a)
{
    // The ends are cut off before the cast because a byte wraps round: 1.2 would give 306, stored
    // as 50. Inside the range, 0.6 gives 153.
    const int byte = a <= 0.0f ? 0 : a >= 1.0f ? 255 : juce::roundToInt (a * 255.0f);
    return c.withAlpha ((juce::uint8) byte);
}

const juce::Identifier dimmedMark { "dimmed" };

void markDimmed (juce::Component& c, bool dimmed)
{
    auto& properties = c.getProperties();
    if (dimmed && ! properties.contains (dimmedMark))
        properties.set (dimmedMark, true);
    else if (! dimmed && properties.contains (dimmedMark))
        properties.remove (dimmedMark);
}

// The comparison is made in bytes, so a change too small to alter the byte sets nothing: 0.45 and
// 0.451 both give 115. The mark follows the same rounding, so 0.999 gives 255 and counts as full
// opacity.
void opacite (juce::Component& c, float alpha)
{
    if (alpha < 1.0f)
        KeptLayer::keep (c);
    if (juce::roundToInt (c.getAlpha() * 255.0f) != juce::roundToInt (alpha * 255.0f))
        c.setAlpha (alpha);
    markDimmed (c, juce::roundToInt (alpha * 255.0f) < 255);
}

void carte (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& title, const juce::String& subtitle,
            bool marked, int subtitleEnd)
{
    const juce::Rectangle<float> r ((float) bounds.getX() + 0.5f, (float) bounds.getY() + 0.5f,
                                    (float) juce::jmax (0, bounds.getWidth() - 1),
                                    (float) juce::jmax (0, bounds.getHeight() - 1));
    g.setColour (SynthUI::CARD);
    g.fillRoundedRectangle (r, 8.0f);
    juce::Path header;
    // Rounds the top corners alone, so that the band's lower edge stays straight under the rule
    // drawn at 29 px.
    header.addRoundedRectangle (r.getX(), r.getY(), r.getWidth(), 30.0f, 8.0f, 8.0f, true, true, false, false);
    if (! header.isEmpty())
    {
        g.setColour (SynthUI::INSET);
        g.fillPath (header);
    }
    g.setColour (SynthUI::BORDER);
    g.fillRect (r.getX(), r.getY() + 29.0f, r.getWidth(), 1.0f);
    g.drawRoundedRectangle (r, 8.0f, 1.0f);
    g.setColour (SynthUI::HANDLE);
    g.fillRoundedRectangle (r.getX() + 12.0f, r.getY() + 12.0f, 8.0f, 2.0f, 1.0f);
    g.fillRoundedRectangle (r.getX() + 12.0f, r.getY() + 16.0f, 8.0f, 2.0f, 1.0f);

    const auto titre = PhysiqueUI::police (12.5f, true);
    g.setFont (titre);
    g.setColour (SynthUI::TEXT_HI);
    g.drawText (title, juce::Rectangle<float> (r.getX() + 28.0f, r.getY(), 200.0f, 30.0f), juce::Justification::centredLeft, false);
    if (subtitle.isNotEmpty())
    {
        const float t = titre.getStringWidthFloat (title);
        const auto sous = PhysiqueUI::police (10.5f, true);
        g.setFont (sous);
        g.setColour (SynthUI::TEXT_LO);
        // The subtitle starts 8 px after the measured title: with the card at x 0 and a title 60
        // px wide, at 0.5 + 28 + 60 + 8 = 96.5. On a marked card the default right limit stays 7
        // px clear of the dot.
        const float x = r.getX() + 28.0f + t + 8.0f;
        const float subtitleRight = subtitleEnd >= 0 ? (float) subtitleEnd : r.getRight() - (marked ? 22.0f : 12.0f);
        // A header too short for the subtitle shows the title alone: never a word cut short.
        if (sous.getStringWidthFloat (subtitle) <= subtitleRight - x)
            g.drawText (subtitle, juce::Rectangle<float> (x, r.getY(), subtitleRight - x, 30.0f), juce::Justification::centredLeft, false);
    }
    if (marked)
    {
        g.setColour (SynthUI::ACCENT);
        g.fillEllipse (r.getRight() - 15.0f, r.getY() + 12.0f, 6.0f, 6.0f);
    }
}

void groupe (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, float alpha)
{
    const auto texte = SynthUI::TEXT_LO;
    // The caption scales the palette colour's own alpha, whereas alphaDe() replaces that of the
    // rule: at alpha 1 the caption keeps its own and the rule gets 153.
    g.setColour (texte.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt ((float) texte.getAlpha() * juce::jmax (0.0f, alpha)))));
    g.setFont (PhysiqueUI::police (10.0f, true).withExtraKerningFactor (0.08f));
    // The caption sits in the top 13 units, clear of the rule under it (a rule close under the
    // letters takes from their contrast, all the more on a page drawn below its scale).
    g.drawText (title, area.toFloat().withHeight (juce::jmin ((float) area.getHeight(), 13.0f)), juce::Justification::centredLeft, false);
    g.setColour (alphaDe (SynthUI::BORDER, alpha * 0.6f));
    g.fillRect (area.getX(), area.getY() + 15, area.getWidth(), 1);
}
} // namespace PhysiqueBriques
