#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** What an engine preset bar shows in its call-out box to explore its presets (the sound
    explorer): a component that lists the bar's files (`MoogEnginePresetBar::explorerFiles`) and
    reports through the bar's explorer calls; `relire` asks it to read them again, as when another
    model chip is chosen. Thread: message. */
class PresetExplorer : public juce::Component
{
public:
    /** Re-reads the files it offers and shows the current one. */
    virtual void relire() = 0;
};
