/*
 * Builds one toggle button per tag and wraps the buttons into lines. setTags rebuilds them and
 * lays them out for the present width; layout measures the captions and hands the widths to flow,
 * which computes rectangles without touching a component. The ticked state lives in the buttons
 * alone, so a rebuild loses it.
 */
#include "ui/kit/TagChipFlow.h"
#include "ui/style/Palette.h"

TagChipFlow::~TagChipFlow()
{
    chips.clear();
}

void TagChipFlow::setTags (const juce::StringArray& tags, bool multi, juce::Colour off, juce::Colour on)
{
    multiSelect = multi;
    for (int i = chips.size(); --i >= 0;)
        chips.remove (i);
    for (const auto& tag : tags)
    {
        auto* chip = chips.add (new juce::TextButton (tag));
        chip->setName (tag);
        chip->setClickingTogglesState (true);
        // JUCE applies a radio group among siblings only, so several flows can share this id
        // without unticking each other's chips.
        if (! multiSelect)
            chip->setRadioGroupId (radioGroup);
        chip->onClick = [this] { if (onChange) onChange(); };
        addAndMakeVisible (chip);
    }
    setColours (off, on);
    // The new chips have no bounds yet and the flow's own size may not change, so the layout is
    // run directly.
    resized();
}

void TagChipFlow::setColours (juce::Colour off, juce::Colour on)
{
    for (auto* chip : chips)
    {
        chip->setColour (juce::TextButton::buttonColourId, off);
        chip->setColour (juce::TextButton::buttonOnColourId, on);
        chip->setColour (juce::TextButton::textColourOffId, DS::TEXT_LO);
        chip->setColour (juce::TextButton::textColourOnId, DS::ACCENT);
    }
}

int TagChipFlow::flow (const std::vector<float>& textWidths, int width, std::vector<juce::Rectangle<int>>& bounds)
{
    bounds.clear();
    if (textWidths.empty())
        return 0;
    int x = 0, y = 0;
    for (const auto textWidth : textWidths)
    {
        // A text 40.7 wide gives a chip of 40 + 24 = 64; shorter texts count as 22, so no chip is
        // narrower than 46.
        const int w = juce::jmax ((int) textWidth, 22) + 24;
        // The test on x keeps a chip wider than the row from leaving an empty line above it. In a
        // width of 100, a second chip of 64 would end at 69 + 64 = 133, so it moves to y = 27 and
        // the height becomes 49.
        if (width > 0 && x > 0 && x + w > width)
        {
            x = 0;
            y += lineStep;
        }
        bounds.emplace_back (x, y, w, chipHeight);
        x += w + gap;
    }
    return y + chipHeight;
}

int TagChipFlow::layout (int width)
{
    const juce::Font font (11.5f, juce::Font::bold);
    std::vector<float> widths;
    for (auto* chip : chips)
        widths.push_back (font.getStringWidthFloat (chip->getButtonText()));
    std::vector<juce::Rectangle<int>> bounds;
    const int height = flow (widths, width, bounds);
    for (size_t i = 0; i < bounds.size(); ++i)
        chips[(int) i]->setBounds (bounds[i]);
    return height;
}

juce::StringArray TagChipFlow::ticked() const
{
    juce::StringArray lit;
    for (auto* chip : chips)
        if (chip->getToggleState())
            lit.add (chip->getButtonText());
    return lit;
}

void TagChipFlow::resized()
{
    layout (getWidth());
}
