/*
 * Draws an alert window in layers: outline, background, optional icon with its mark, then the text
 * layout. The icon is placed from the same text edge and heading top that the text uses, so the
 * two stay aligned. No state is kept between calls.
 */
#include "ui/style/AlertBoxLook.h"

namespace AlertBoxLook
{
namespace
{
constexpr int iconColumn = 80;    // the room an alert window leaves left of its text when it has an icon
constexpr int headingTop = 30;
constexpr float iconSize = 44.0f;
}

juce::Colour warningColour() { return juce::Colour (0xffe0531c); }

juce::Rectangle<float> iconBounds (int textLeft, int top)
{
    // Centres the square in its column: with textLeft 81, left is 81 - 80 + 18 = 19, so the icon
    // spans 19 to 63 and leaves 18 pixels before the text.
    const float left = (float) textLeft - (float) iconColumn + ((float) iconColumn - iconSize) * 0.5f;
    return { left, (float) top - 4.0f, iconSize, iconSize };
}

void paint (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>&, juce::TextLayout& textLayout,
            int buttonHeight)
{
    constexpr float cornerSize = 4.0f;
    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    g.drawRoundedRectangle (alert.getLocalBounds().toFloat(), cornerSize, 2.0f);

    // The two-pixel outline is centred on the window's edge, so one pixel of it falls inside.
    // Insetting the clip by one keeps all later drawing off it.
    const auto bounds = alert.getLocalBounds().reduced (1);
    g.reduceClipRegion (bounds);
    const auto background = alert.findColour (juce::AlertWindow::backgroundColourId);
    g.setColour (background);
    g.fillRoundedRectangle (bounds.toFloat(), cornerSize);

    int textLeft = bounds.getX();
    const auto type = alert.getAlertType();
    if (type != juce::MessageBoxIconType::NoIcon)
    {
        textLeft += iconColumn;
        const auto r = iconBounds (textLeft, headingTop);
        juce::Path icon;
        juce::String mark;
        if (type == juce::MessageBoxIconType::WarningIcon)
        {
            icon.addTriangle (r.getCentreX(), r.getY(), r.getRight(), r.getBottom(), r.getX(), r.getBottom());
            icon = icon.createPathWithRoundedCorners (4.0f);
            g.setColour (warningColour());
            mark = "!";
        }
        else
        {
            icon.addEllipse (r);
            g.setColour (juce::Colour (0xff00a0a8));
            mark = type == juce::MessageBoxIconType::InfoIcon ? "i" : "?";
        }
        g.fillPath (icon);
        g.setColour (juce::Colours::white);
        g.setFont (juce::Font (r.getHeight() * 0.6f, juce::Font::bold));
        // Trimming 18% off the top (about 8 of 44 pixels) lowers the mark's centre by about 4.
        g.drawText (mark, r.withTrimmedTop (r.getHeight() * 0.18f), juce::Justification::centred, false);
    }

    g.setColour (alert.findColour (juce::AlertWindow::textColourId));
    const juce::Rectangle<int> text (textLeft, headingTop, bounds.getWidth(), bounds.getHeight() - buttonHeight - 20);
    textLayout.draw (g, text.toFloat());
}
} // namespace AlertBoxLook
