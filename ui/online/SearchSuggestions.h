#pragma once
#include "online/ClassementSons.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

class NavigateurTactivane;

/** The dropdown under the sound browser's search field: filter values the text could mean, then
    a few matching sounds. A click turns a value into its filter, or loads (or gets) a sound.
    Thread: message. */
class SearchSuggestions : public juce::Component
{
public:
    explicit SearchSuggestions (NavigateurTactivane& nav);

    juce::Array<ClassementSons::Suggestion> entrees;
    std::vector<juce::Rectangle<float>> zones;

    /** The height the entries need. */
    int hauteur() const;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    NavigateurTactivane& nav;
};
