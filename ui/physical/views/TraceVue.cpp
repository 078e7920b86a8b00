#include "ui/physical/views/TraceVue.h"
#include "ui/physical/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

namespace PhysiqueUI
{
void portee (juce::Graphics& g, float w, const juce::String& texte)
{
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (police (9.5f, false));
    g.drawText (texte, juce::Rectangle<float> (w - 412.0f, 6.5f, 400.0f, 12.5f), juce::Justification::right, false);
}

void ligneDeBase (juce::Graphics& g, float w, float yb)
{
    if (w <= 24.0f)
        return;
    g.setColour (SynthUI::BORDER);
    g.fillRect (juce::Rectangle<float> (12.0f, (float) (int) yb, w - 24.0f, 1.0f));
}

void ligneDuBas (juce::Graphics& g, float w, float h, const juce::String& texte)
{
    g.setColour (SynthUI::TEXT_MID);
    g.setFont (police (10.5f, false));
    g.drawText (texte, juce::Rectangle<float> (12.0f, h - 20.5f, w - 24.0f, 13.5f), juce::Justification::left, false);
}

void pointille (juce::Graphics& g, const juce::Path& p)
{
    juce::Path tirets;
    const float motif[] = { 3.0f, 3.0f };
    juce::PathStrokeType (1.2f).createDashedStroke (tirets, p, motif, 2);
    g.fillPath (tirets);
}

void trait (juce::Graphics& g, const juce::Path& p, float epaisseur)
{
    g.strokePath (p, juce::PathStrokeType (epaisseur, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
} // namespace PhysiqueUI
