/*
 * Fills a rounded panel, outlines it in dashes and centres one sentence made from the title.
 * Colours are worked out at each paint, the text's from the fill's.
 */
#include "ui/kit/PagePlaceholder.h"
#include "ui/style/Contrast.h"
#include "ui/style/Palette.h"
#include "ui/style/SynthUI.h"

PagePlaceholder::PagePlaceholder (const juce::String& t) : title (t)
{
    setName (t);
}

juce::String PagePlaceholder::getText() const
{
    // The escaped bytes are a dash in UTF-8; a plain char literal would be read as ASCII.
    return title + juce::String (juce::CharPointer_UTF8 (" page \xe2\x80\x94 not built yet"));
}

juce::Colour PagePlaceholder::backgroundColour()
{
    return SynthUI::PAGE.overlaidWith (SynthUI::CARD.withAlpha (0.6f));
}

juce::Colour PagePlaceholder::textColour()
{
    // Contrast is measured against the blended fill, the colour really behind the text.
    return Contrast::readable (SynthUI::TEXT_LO, backgroundColour());
}

void PagePlaceholder::paint (juce::Graphics& g)
{
    // The inset leaves room for the outline, which reaches half a pixel outside `r`.
    const auto r = getLocalBounds().toFloat().reduced (1.0f);
    g.setColour (backgroundColour());
    g.fillRoundedRectangle (r, 6.0f);
    g.setColour (SynthUI::BORDER);
    const float dash[] = { 6.0f, 4.0f };
    juce::Path outline;
    outline.addRoundedRectangle (r, 6.0f);
    juce::Path dashed;
    juce::PathStrokeType (1.0f).createDashedStroke (dashed, outline, dash, 2);
    g.fillPath (dashed);
    g.setColour (textColour());
    g.setFont (SynthUI::labelFont());
    g.drawFittedText (getText(), getLocalBounds().reduced (6), juce::Justification::centred, 2, 1.0f);
}
