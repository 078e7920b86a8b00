/*
 * Takes ownership of a dialog and shows it as a child over a dimmed ground. When the parent
 * changes size the overlay covers it again, which leads to resized(), where the dialog is shrunk
 * and recentred. Escape goes to onClose if one is set.
 */
#include "ui/kit/PresetSaveOverlay.h"

PresetSaveOverlay::PresetSaveOverlay (std::unique_ptr<juce::Component> c)
    : content (std::move (c))
{
    setName ("presetSaveOverlay");
    setWantsKeyboardFocus (true);
    setInterceptsMouseClicks (true, true);
    if (content != nullptr)
        addAndMakeVisible (*content);
}

PresetSaveOverlay::~PresetSaveOverlay()
{
    content = nullptr;
}

void PresetSaveOverlay::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xaa000000));
}

void PresetSaveOverlay::resized()
{
    if (content == nullptr)
        return;
    // The floor acts on the overlay's size: 300 wide still gives 444 - 24 = 420 of room. The
    // dialog is only ever shrunk, so a larger window does not grow it back.
    const int maxW = juce::jmax (getWidth(), 444) - 24;
    const int maxH = juce::jmax (getHeight(), 424) - 24;
    content->setSize (juce::jmin (maxW, content->getWidth()), juce::jmin (maxH, content->getHeight()));
    // Centred on the overlay, the dialog's own transform taken into account.
    const auto shown = content->getBoundsInParent();
    const auto centre = getLocalBounds().getCentre();
    content->setTopLeftPosition (content->getPosition() + (centre - shown.getCentre()));
}

void PresetSaveOverlay::parentSizeChanged()
{
    if (auto* parent = getParentComponent())
        setBounds (parent->getLocalBounds());
}

bool PresetSaveOverlay::keyPressed (const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey)
        return false;
    if (onClose)
        onClose();
    return true;
}
