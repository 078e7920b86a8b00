#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

namespace PhysiqueBriques
{
/** A text tab switching the sub-pages of a page: no box, an accent underline while on, an accent
    dot after the text when `marque`. Thread: message. */
class OngletCarte : public juce::TextButton
{
public:
    using juce::TextButton::TextButton;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    bool marque = false;
};
} // namespace PhysiqueBriques
