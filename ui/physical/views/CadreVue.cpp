/*
 * Paints the surround of a view. cadreVue has to run first because its fill paints over the whole
 * bounds; noteVue and legendeVue then write on top of it. When cadreSeulSansParams returns true
 * the caller must leave its paint at once, since its parameter pointer is null.
 */
#include "ui/physical/views/CadreVue.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

namespace PhysiqueUI
{
void cadreVue (juce::Graphics& g, float w, float h, const char* titre)
{
    g.setColour (SynthUI::INSET);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 6.0f);
    g.setColour (SynthUI::BORDER);
    // A 1 px stroke centred on 0.5 covers 0 to 1, so it stays inside the bounds; max keeps the
    // size from going negative in a view under 1 px.
    g.drawRoundedRectangle (0.5f, 0.5f, std::max (w - 1.0f, 0.0f), std::max (h - 1.0f, 0.0f), 6.0f, 1.0f);
    if (titre == nullptr)
        return;
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (police (9.5f, true));
    g.drawText (titre, juce::Rectangle<float> (12.0f, 6.5f, 400.0f, 12.5f), juce::Justification::left, false);
}

void noteVue (juce::Graphics& g, float w, const juce::String& note)
{
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (police (9.5f, false));
    g.drawText (note, juce::Rectangle<float> (w - 412.0f, 6.5f, 400.0f, 12.5f), juce::Justification::right, false);
}

void legendeVue (juce::Graphics& g, float w, float h, const juce::String& texte)
{
    g.setColour (SynthUI::TEXT_MID);
    g.setFont (police (10.5f, false));
    g.drawText (texte, juce::Rectangle<float> (12.0f, h - 20.5f, w - 24.0f, 13.5f), juce::Justification::left, false);
}

bool cadreSeulSansParams (juce::Graphics& g, const juce::Component& vue, const void* params)
{
    if (params != nullptr)
        return false;
    cadreVue (g, (float) vue.getWidth(), (float) vue.getHeight(), nullptr);
    return true;
}
} // namespace PhysiqueUI
