/*
 * Paints a label strip from the top down at fixed offsets from its corner, multiplying its colours
 * by the caller's opacity, and keeps no state between calls.
 */
#include "ui/physical/objects/Etiquette.h"
#include "ui/bricks/Matieres.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

namespace Etiquette
{
void peindre (juce::Graphics& g, juce::Rectangle<int> r, const juce::String& prefixe, const juce::String& mot,
              const juce::String& nom, int vignette, const juce::String& note, float a)
{
    if (r.getWidth() < 100)
        return;
    const int x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    const auto petite = PhysiqueUI::police (10.0f, true).withExtraKerningFactor (0.08f);
    juce::AttributedString titre;
    titre.setWordWrap (juce::AttributedString::none);
    titre.append (prefixe, petite, SynthUI::TEXT_MID.withMultipliedAlpha (a));
    titre.append (mot, petite, SynthUI::ACCENT.withMultipliedAlpha (a));
    titre.draw (g, juce::Rectangle<float> ((float) x + 12.0f, (float) y + 10.0f, (float) w - 72.0f, 13.0f));

    g.setColour (SynthUI::TEXT_HI.withMultipliedAlpha (a));
    // A name of 15 characters or more starts at 13 pt instead of 15, and the fitting below may
    // still squeeze it to 75 % of its width to stay on one line.
    g.setFont (PhysiqueUI::police (nom.length() >= 15 ? 13.0f : 15.0f, true));
    g.drawFittedText (nom, x + 12, y + 26, w - 24, 20, juce::Justification::centredLeft, 1, 0.75f);
    int yNote = y + 52;
    // A negative index means no thumbnail, and the note then starts at y + 52. Otherwise the
    // thumbnail fills 52 to 70 and pushes the note down to 76.
    if (vignette >= 0)
    {
        Matieres::vignette (g, juce::Rectangle<float> ((float) x + 12.0f, (float) y + 52.0f, (float) w - 24.0f, 18.0f), vignette, a);
        yNote = y + 76;
    }
    g.setColour (SynthUI::TEXT_LO.withMultipliedAlpha (a));
    g.setFont (PhysiqueUI::police (10.0f, false));
    g.drawFittedText (note, x + 12, yNote, w - 24, 28, juce::Justification::topLeft, 2, 1.0f);
    g.setColour (SynthUI::BORDER.withMultipliedAlpha (a));
    g.fillRect (x + w - 1, y + 10, 1, h - 20);
}
} // namespace Etiquette
