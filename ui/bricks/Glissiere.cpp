/*
 * Draws a horizontal slider row with a three-part caption, a value at the right and optional texts
 * under both ends. reglerGlissiere sets a row up: it binds the slider to an engine parameter, then
 * stores the captions and text callbacks that paint uses. A slider move repaints the row, which
 * calls those callbacks again, and then reports the parameter index to the owner.
 */
#include "ui/bricks/Glissiere.h"
#include "engines/physical/PhysiqueEngine.h"
#include "ui/bricks/Liaison.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

namespace PhysiqueBriques
{
Glissiere::Glissiere() = default;

void Glissiere::paint (juce::Graphics& g)
{
    const int w = getWidth();
    juce::AttributedString legende;
    const auto font = PhysiqueUI::police (10.5f, true);
    // Three runs in one string let the middle part stand out in the brighter colour while the text
    // flows as a single line.
    legende.append (captionBefore, font, SynthUI::TEXT_MID);
    legende.append (caption, font, SynthUI::TEXT_HI);
    legende.append (captionAfter, font, SynthUI::TEXT_MID);
    legende.setJustification (juce::Justification::centredLeft);
    legende.setWordWrap (juce::AttributedString::byWord);
    legende.draw (g, juce::Rectangle<int> (0, 0, w - 60, 14).toFloat());

    // The three text callbacks are optional and run at each paint, so they can show state other
    // than this slider's, provided something repaints the row.
    if (valueText)
    {
        g.setFont (PhysiqueUI::mono (11.0f));
        g.setColour (SynthUI::TEXT_HI);
        g.drawText (valueText(), w - 80, 0, 80, 14, juce::Justification::centredRight, false);
    }
    g.setFont (PhysiqueUI::police (10.0f, false));
    g.setColour (SynthUI::TEXT_LO);
    if (leftText)
        g.drawText (leftText(), 0, 40, w, 13, juce::Justification::centredLeft, false);
    if (rightText)
        g.drawText (rightText(), 0, 40, w, 13, juce::Justification::centredRight, false);
}

// The slider fills y = 14 to 40, between the caption line and the end texts, which need 13 px
// more: a row shows in full from 53 px of height.
void Glissiere::resized() { slider.setBounds (0, 14, getWidth(), 26); }

void reglerGlissiere (Glissiere& row, PhysiqueEngine& engine, const juce::String& idPrefix,
                      std::function<void (int)> onChange, int paramIndex, const juce::String& captionBefore,
                      const juce::String& caption, const juce::String& captionAfter,
                      std::function<juce::String()> valueText, std::function<juce::String()> leftText,
                      std::function<juce::String()> rightText, bool fill, const juce::String& tooltip)
{
    auto& s = row.slider;
    // When binding fails the function returns at once: the captions and callbacks keep their
    // former values and the slider is not added here. The callback refers to the row by reference,
    // so the row must not move or be destroyed while bound.
    if (! lier (s, engine, idPrefix, paramIndex, false, [&row, paramIndex, onChange = std::move (onChange)] {
            row.repaint();
            if (onChange)
                onChange (paramIndex);
        }))
        return;
    if (s.target != nullptr)
        s.setTooltip (boundTooltip (tooltip, true));
    s.setSliderStyle (juce::Slider::LinearHorizontal);

    row.paramIndex = paramIndex;
    row.captionBefore = captionBefore;
    row.caption = caption;
    row.captionAfter = captionAfter;
    row.valueText = std::move (valueText);
    row.leftText = std::move (leftText);
    row.rightText = std::move (rightText);
    // The property stores the opposite of the argument: fill = true sets it to false.
    s.getProperties().set ("sansRemplissage", ! fill);
    row.addAndMakeVisible (s);
}
} // namespace PhysiqueBriques
