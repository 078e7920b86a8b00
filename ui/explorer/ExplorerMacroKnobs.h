#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <memory>

class NavigateurPresets;

/** The full explorer's four macro knobs ("macro1" ... "macro4", children of the explorer): rotary
    knobs drawn as a thin arc in the explorer's colours, bound to the macros' rows (MacroRows), and
    taking the macros' values while the explorer polls; a knob under the user's hand keeps what
    the hand says. Thread: message. */
class ExplorerMacroKnobs
{
public:
    explicit ExplorerMacroKnobs (const NavigateurPresets& explorer);
    ~ExplorerMacroKnobs();

    /** Sets the knobs up and makes them children of `parent`. */
    void addTo (juce::Component& parent);
    /** The knobs take the macros' values; true when one of them moved. */
    bool readMacros();

    std::array<juce::Slider, 4> knobs;

private:
    struct Look;
    std::unique_ptr<Look> look;
};
