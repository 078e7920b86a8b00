/*
 * Copies the palette into the look's colour table once, at construction, then paints button
 * backgrounds from the fill JUCE hands in or from that table's "on" colour. The paint step adjusts
 * the fill in a fixed order, first brightening and then dimming, and takes the outline straight
 * from the palette. Fonts come from the page's theme.
 */
#include "ui/midi/SeqLookAndFeel.h"
#include "ui/midi/SeqTheme.h"
#include "ui/style/Palette.h"

namespace Seq
{
LookAndFeel::LookAndFeel()
{
    using namespace SynthUI;
    const std::pair<int, juce::Colour> colours[] = {
        { juce::TextButton::buttonColourId, CARD },          { juce::TextButton::buttonOnColourId, ACCENT },
        { juce::TextButton::textColourOffId, TEXT_HI },      { juce::TextButton::textColourOnId, PAGE },
        { juce::Slider::trackColourId, TEXT_MID },           { juce::Slider::backgroundColourId, BORDER },
        { juce::Slider::thumbColourId, TEXT_HI },            { juce::Label::textColourId, TEXT_HI },
        { juce::PopupMenu::backgroundColourId, INSET },      { juce::PopupMenu::textColourId, TEXT_HI },
        { juce::PopupMenu::highlightedBackgroundColourId, ACCENT }, { juce::PopupMenu::highlightedTextColourId, PAGE },
        { juce::ComboBox::backgroundColourId, CARD },        { juce::ComboBox::outlineColourId, BORDER },
        { juce::ComboBox::textColourId, TEXT_HI },           { juce::ComboBox::arrowColourId, TEXT_MID },
        { juce::TooltipWindow::backgroundColourId, CARD },   { juce::TooltipWindow::textColourId, TEXT_HI },
    };
    // Stored by id in this look, so a component that sets no colour of its own finds these through
    // findColour.
    for (const auto& [id, colour] : colours)
        setColour (id, colour);
}

LookAndFeel::~LookAndFeel() = default;

juce::Colour LookAndFeel::towardsWhite (juce::Colour c, double k)
{
    // With k between 0 and 1 the result stays between v and 255, so the narrowing casts lose only
    // the fraction. For v = 100 and k = 1/1.15, 155 x 0.87 is about 134.8, which gives 120.
    auto ch = [k] (juce::uint8 v) { return (juce::uint8) (int) (255.0 - (255.0 - v) * k); };
    return juce::Colour (ch (c.getRed()), ch (c.getGreen()), ch (c.getBlue()), c.getAlpha());
}

bool LookAndFeel::drawnDisabled (const juce::Component& c)
{
    // Starts at the component itself and ends after the topmost parent, whose own parent is null.
    for (auto* p = &c; p != nullptr; p = p->getParentComponent())
        if (! p->isEnabled())
            return true;
    return false;
}

void LookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour& background, bool highlighted, bool down)
{
    auto colour = b.getToggleState() ? b.findColour (juce::TextButton::buttonOnColourId) : background;
    // Pressed is tested before highlighted, because a pressed button is usually under the mouse
    // too and must get the stronger step.
    if (down)
        colour = towardsWhite (colour, 1.0 / 1.15);
    else if (highlighted)
        colour = towardsWhite (colour, 1.0 / 1.07);
    // The cast picks the 0 to 255 overload of withAlpha; the float one expects 0 to 1. An opaque
    // 255 becomes 102.
    if (drawnDisabled (b))
        colour = colour.withAlpha ((juce::uint8) std::min (255, juce::roundToInt (colour.getAlpha() * 0.4)));
    // The half-pixel inset puts the one-pixel outline on whole pixels: a width of 80 runs from 0.5
    // to 79.5. The max keeps a zero-sized button from giving a negative size.
    const juce::Rectangle<float> r (0.5f, 0.5f, (float) std::max (0, b.getWidth() - 1), (float) std::max (0, b.getHeight() - 1));
    g.setColour (colour);
    g.fillRoundedRectangle (r, 5.0f);
    g.setColour (SynthUI::BORDER);
    g.drawRoundedRectangle (r, 5.0f, 1.0f);
}

juce::Font LookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // Half the height up to a cap: 20 gives 10, and 26 or more gives 13.
    return Theme::font (std::min ((float) buttonHeight * 0.5f, 13.0f));
}

juce::Font LookAndFeel::getComboBoxFont (juce::ComboBox&) { return Theme::font (13.0f); }
} // namespace Seq
