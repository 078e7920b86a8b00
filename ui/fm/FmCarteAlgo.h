#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class FmEditor;

/** The operator map of the FM page: the detailed diagram of the current algorithm; a click on an
    operator box (grown by 4 px) selects that operator for editing. Thread: message. */
class FmCarteAlgo : public juce::Component, public juce::SettableTooltipClient
{
public:
    FmCarteAlgo() = default;

    /** The area the diagram is drawn in. */
    juce::Rectangle<float> zoneDessin() const noexcept;
    /** The operator (0..5) whose grown box holds the point, the lower number first; -1 for none. */
    int operateurA (juce::Point<float> p) const;

    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    FmEditor* owner = nullptr;
};
