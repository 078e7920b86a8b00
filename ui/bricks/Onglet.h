#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

namespace PhysiqueBriques
{
/** A boxed tab (PHYSICAL, SCULPT, FX): card-coloured with an accent bar while on; `marque` adds
    an accent dot at the top right. The owner keeps one tab of a row on. Thread: message. */
class Onglet : public juce::TextButton
{
public:
    using juce::TextButton::TextButton;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    bool marque = false;
};
} // namespace PhysiqueBriques
