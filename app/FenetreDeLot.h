#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** The window of a batch run, and of a sheet or a page shown without the editor: the editor (or
    the sheet) as its content; its close button does nothing. Thread: message. */
class FenetreDeLot : public juce::DocumentWindow
{
public:
    FenetreDeLot() : juce::DocumentWindow ("Tactivane", juce::Colours::black, 0, true)
    {
        setUsingNativeTitleBar (true);
    }
    void closeButtonPressed() override {}
};
