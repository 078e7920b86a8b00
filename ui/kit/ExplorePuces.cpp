/*
 * Builds a row of radio chips above a preset explorer and keeps the bar's selection in step with
 * them. A click on a chip writes its index to the bar, then has the explorer read again and lays
 * the row out afresh. The bar is held weakly, as it may go away first.
 */
#include "ui/kit/ExplorePuces.h"
#include "ui/style/Palette.h"

MoogEnginePresetBar::ExplorePuces::ExplorePuces (MoogEnginePresetBar& b, std::unique_ptr<PresetExplorer> e)
    : explorer (std::move (e)), bar (&b)
{
    setName ("explorePuces");
    juce::StringArray captions { "ALL" };
    for (const auto& chip : b.chips)
        captions.add (chip.label);
    for (int k = 0; k < captions.size(); ++k)
    {
        auto* chip = chipButtons.add (new juce::TextButton (captions[k]));
        chip->setName ("chip" + juce::String (k));
        chip->setClickingTogglesState (true);
        // One radio group: turning a chip on turns the others off.
        chip->setRadioGroupId (4401, juce::dontSendNotification);
        chip->setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
        chip->setColour (juce::TextButton::buttonOnColourId, SynthUI::CARD.interpolatedWith (SynthUI::ACCENT, 0.22f));
        chip->setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_MID);
        chip->setColour (juce::TextButton::textColourOnId, SynthUI::TEXT_HI);
        chip->setTooltip (k == 0 ? juce::String ("The presets of every model") : "The presets of the " + captions[k] + " model");
        chip->setToggleState (k == b.selectedChip, juce::dontSendNotification);
        // Reported through the click: the chip turning on chooses its model.
        chip->onClick = [this, chip, k]
        {
            // Chips switched off by the group can report a click too; only the one now on may set
            // the selection.
            if (bar == nullptr || ! chip->getToggleState())
                return;
            // Index 0 is "ALL", so chip k stands for `chips[k - 1]` of the bar.
            bar->selectedChip = k;
            if (explorer != nullptr)
                explorer->relire();
            resized();
        };
        addAndMakeVisible (chip);
    }
    if (explorer != nullptr)
        addAndMakeVisible (*explorer);
    // Comes last because it triggers `resized()`, which places the children made above.
    setSize (340, 534);
}

MoogEnginePresetBar::ExplorePuces::~ExplorePuces() = default;

void MoogEnginePresetBar::ExplorePuces::paint (juce::Graphics& g)
{
    g.setColour (SynthUI::BORDER);
    g.fillRect (0, 33, getWidth(), 1);
}

void MoogEnginePresetBar::ExplorePuces::resized()
{
    const int h = juce::jmin (getHeight(), 34);
    const int chipHeight = juce::jmax (0, h - 12);
    int room = getWidth() > 16 ? getWidth() - 16 : 0;
    int x = 8;
    const juce::Font font (11.0f, juce::Font::bold);
    for (auto* chip : chipButtons)
    {
        // Chips shrink to the room left, down to zero width. At width 340 the room is 324: a 22
        // pixel caption takes 42 plus a gap of 4, so the next chip starts at 54 with 278 left.
        const int w = juce::jmin (room, font.getStringWidth (chip->getButtonText()) + 20);
        chip->setBounds (x, 6, w, chipHeight);
        room -= w;
        const int gap = juce::jmin (4, room);
        room -= gap;
        x += w + gap;
    }
    if (explorer != nullptr)
        explorer->setBounds (0, h, getWidth(), juce::jmax (0, getHeight() - h));
}
