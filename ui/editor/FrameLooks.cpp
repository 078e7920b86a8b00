// The frame's looks.
#include "ui/editor/FrameLooks.h"

void FrameLooks::shareAsDefault()
{
    juce::Desktop::getInstance().setDefaultLookAndFeel (&shared.get());
}

void FrameLooks::wearTabLook (juce::TextButton& b)
{
    const auto t = b.getButtonText().trim().toUpperCase();
    // Colours set on the button itself would win over those of the look.
    b.removeColour (juce::TextButton::buttonColourId);
    b.removeColour (juce::TextButton::textColourOffId);
    if (t != "S" && t != "M")
    {
        b.removeColour (juce::TextButton::buttonOnColourId);
        b.removeColour (juce::TextButton::textColourOnId);
    }
    b.setLookAndFeel (tabLook.get());
    wearing.push_back (&b);
}

void FrameLooks::release()
{
    // The list holds raw pointers: every button in it must still be alive here.
    for (auto* b : wearing)
        b->setLookAndFeel (nullptr);
    wearing.clear();
    // A count of 1 is this frame's own share; the address test spares a default set by other code.
    if (shared.getReferenceCount() == 1 && &juce::Desktop::getInstance().getDefaultLookAndFeel() == &shared.get())
        juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr);
}
