/*
 * Supplies shared fonts, paints cards and hands a finished component tree to one look-and-feel.
 * The card is painted in layers, so the order of its calls matters. The hand-over strips colours,
 * installs the look on the root and then refreshes slider texts, with one recursive walk serving
 * both passes.
 */
#include "ui/style/SynthUI.h"
#include "core/params/SmartNumberText.h"
#include <cmath>

namespace SynthUI
{
juce::Font labelFont() { return juce::Font (12.0f, juce::Font::bold); }
juce::Font captionFont() { return juce::Font (10.5f, juce::Font::bold); }
juce::Font valueFont() { return juce::Font (juce::Font::getDefaultMonospacedFontName(), 12.0f, juce::Font::plain); }
juce::Font titleFont() { return juce::Font (12.5f, juce::Font::bold); }

void drawCard (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, int headerHeight,
               const juce::String& subtitle)
{
    const float x = (float) area.getX(), y = (float) area.getY(), w = (float) area.getWidth(), h = (float) area.getHeight();
    // The half-pixel inset keeps the 1 px outline on whole pixels instead of blurring it over two;
    // jmax stops an empty area from giving a negative size.
    const juce::Rectangle<float> r (x + 0.5f, y + 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f));
    g.setColour (CARD);
    g.fillRoundedRectangle (r, 8.0f);

    const float hh = (float) juce::jmax (0, headerHeight);
    juce::Path band;
    band.addRoundedRectangle (x + 0.5f, y + 0.5f, juce::jmax (0.0f, w - 1.0f), hh, 8.0f, 8.0f, true, true, false, false);
    g.setColour (INSET);
    g.fillPath (band);

    g.setColour (BORDER);
    g.fillRect (x + 0.5f, y + 0.5f + hh - 1.0f, juce::jmax (0.0f, w - 1.0f), 1.0f);
    g.drawRoundedRectangle (r, 8.0f, 1.0f);

    const float cyH = y + 0.5f + hh / 2.0f;
    g.setColour (HANDLE);
    g.fillRoundedRectangle (x + 12.5f, cyH - 3.0f, 8.0f, 2.0f, 1.0f);
    g.fillRoundedRectangle (x + 12.5f, cyH + 1.0f, 8.0f, 2.0f, 1.0f);

    g.setFont (titleFont());
    g.setColour (TEXT_HI);
    g.drawText (title, (int) (x + 12.5f) + 16, (int) (y + 0.5f), 220, headerHeight,
                juce::Justification::centredLeft, false);

    if (subtitle.isNotEmpty())
    {
        g.setFont (captionFont());
        g.setColour (TEXT_LO);
        // Placed from the right edge: the text ends about 25 px before it, clear of the accent
        // dot, which starts 15 px before it.
        g.drawText (subtitle, (int) (x + 0.5f + w - 1.0f) - 330, (int) (y + 0.5f), 305, headerHeight,
                    juce::Justification::centredRight, false);
    }

    g.setColour (ACCENT);
    g.fillEllipse (x + 0.5f + w - 1.0f - 15.0f, cyH - 3.0f, 6.0f, 6.0f);
}

namespace
{
// Skips root itself. fn runs before the walk enters a child, so it may rebuild that child's own
// children, but it must not add or remove siblings: the loop runs over the live list.
template <typename Fn>
void forEachDescendant (juce::Component& root, Fn&& fn)
{
    for (auto* child : root.getChildren())
    {
        fn (*child);
        forEachDescendant (*child, fn);
    }
}
} // namespace

void adoptMorlix (juce::Component& root, juce::LookAndFeel& laf)
{
    forEachDescendant (root, [] (juce::Component& c)
    {
        if (auto* b = dynamic_cast<juce::TextButton*> (&c))
        {
            const auto t = b->getButtonText().trim().toUpperCase();
            // A component without its own colour falls back to the look-and-feel's.
            b->removeColour (juce::TextButton::buttonColourId);
            b->removeColour (juce::TextButton::textColourOffId);
            if (! (t == "S" || t == "M" || t == "D" || t == "SOLO" || t == "MUTE"))
            {
                b->removeColour (juce::TextButton::buttonOnColourId);
                b->removeColour (juce::TextButton::textColourOnId);
            }
        }
        else if (auto* s = dynamic_cast<juce::Slider*> (&c))
        {
            for (int id : { (int) juce::Slider::textBoxTextColourId, (int) juce::Slider::textBoxBackgroundColourId,
                            (int) juce::Slider::textBoxOutlineColourId, (int) juce::Slider::rotarySliderFillColourId,
                            (int) juce::Slider::rotarySliderOutlineColourId, (int) juce::Slider::thumbColourId,
                            (int) juce::Slider::trackColourId, (int) juce::Slider::backgroundColourId })
                s->removeColour (id);
        }
        else if (auto* l = dynamic_cast<juce::Label*> (&c))
        {
            if (! l->isEditableOnSingleClick() && ! l->isEditableOnDoubleClick())
                l->setColour (juce::Label::textColourId, TEXT_MID);
        }
        else if (auto* cb = dynamic_cast<juce::ComboBox*> (&c))
        {
            for (int id : { (int) juce::ComboBox::backgroundColourId, (int) juce::ComboBox::textColourId,
                            (int) juce::ComboBox::outlineColourId, (int) juce::ComboBox::arrowColourId })
                cb->removeColour (id);
        }
    });

    // JUCE takes no ownership here, so laf must stay alive for as long as root uses it.
    root.setLookAndFeel (&laf);

    // This waits for the new look because a slider rebuilds its text box when its look changes.
    forEachDescendant (root, [] (juce::Component& c)
    {
        if (auto* s = dynamic_cast<juce::Slider*> (&c))
            s->updateText();
    });
}
} // namespace SynthUI

namespace DS
{
juce::String smartText (double v)
{
    return smartNumberText (v);
}

void applySmartFormat (juce::Slider& s)
{
    s.textFromValueFunction = [] (double v) { return smartText (v); };
}
} // namespace DS
