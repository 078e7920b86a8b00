#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace Matieres
{
/** A fold-out panel opened by a "more" button: a shadowed card with an accent outline, a title
    and the owner's content. Clicks on it go no further. Thread: message. */
class Volet : public juce::Component
{
public:
    void mouseDown (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;

    juce::String titre;
    std::function<void (juce::Graphics&)> contenu;
};
} // namespace Matieres
