#pragma once
#include "core/events/PollTicker.h"
#include <juce_gui_basics/juce_gui_basics.h>

/** The INFO window's panel: explains the control under the mouse, from the help table when the
    control has a help key there, else from its caption and tooltip. Every 83 ms it looks at the
    component under the mouse; it keeps the last explanation until the mouse rests on another
    explainable control of its root. The last control is held by a safe pointer, so a control
    created where a deleted one lived is still explained. Thread: message. */
class PanneauInfo : public juce::Component, private PollTicker::Client
{
public:
    explicit PanneauInfo (juce::Component& racine);
    ~PanneauInfo() override;

    /** One tick as if the mouse rested on `sous` (null: nothing under the mouse). */
    void explain (juce::Component* sous);

    const juce::String& getTitle() const noexcept { return titre; }
    /** The lines shown, in order: line 1, "SOUND" and line 2, "TIP" and line 3 (empty ones left out). */
    juce::StringArray shownLines() const;
    /** How many times the shown texts changed (each change repaints once). */
    int changements() const noexcept { return changeCount; }

    void paint (juce::Graphics&) override;

private:
    bool frameTick() override;

    juce::Component& racine;
    juce::Component::SafePointer<juce::Component> dernier;
    juce::String titre, ligne1, ligne2, ligne3;
    int changeCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PanneauInfo)
};
