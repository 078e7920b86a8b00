#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

namespace Matieres
{
/** A pill-shaped chip (the object-type chips of the OBJECTS page), tinted with the accent while
    on; its label is the button text. Thread: message. */
class Puce : public juce::Button
{
public:
    explicit Puce (const juce::String& text) : juce::Button (text) {}
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
};
} // namespace Matieres
