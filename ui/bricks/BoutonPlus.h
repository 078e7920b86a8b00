#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

namespace Matieres
{
/** The "more" button that opens a fold-out panel: three dots, card-coloured with an accent
    outline while its panel is open; `marque` adds a dot on its top right corner. The owner
    opens one panel at a time. Thread: message. */
class BoutonPlus : public juce::Button
{
public:
    explicit BoutonPlus (const juce::String& name) : juce::Button (name) {}
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    bool marque = false;
};
} // namespace Matieres
