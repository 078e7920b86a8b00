#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace PlimTrap
{
/** The observer's speech bubble: what it saw, and OUI, APPRENDS / NON. Shown in a call-out box,
    which draws its background; a click on either button dismisses that box, then calls `oui` or
    `non`. 380 pixels wide, 128 + 17 x min(n / 48, 8) high for a description of n characters.
    Thread: message. */
class Bulle : public juce::Component
{
public:
    Bulle (const juce::String& description, std::function<void()> oui, std::function<void()> non);

    /** The height of the bubble for a description. */
    static int hauteur (const juce::String& description);

    void resized() override;

    juce::Label texte;
    juce::TextButton boutonOui, boutonNon;

private:
    std::function<void()> oui, non;
    void repondre (const std::function<void()>& answer);
};
} // namespace PlimTrap
