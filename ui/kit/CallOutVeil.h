#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** A plain ground laid over part of a window while a call-out box opened over it is open, so that
    the call-out stands on it and covers no control by half: what the veil covers is hidden whole.
    It is opaque, in the page colour of the current style; a click on it reaches the call-out as a
    click outside it (which closes the call-out). It hides itself when the call-out goes; its owner
    keeps it and may cover again. Thread: message. */
class CallOutVeil : public juce::Component, private juce::ComponentListener
{
public:
    CallOutVeil();
    ~CallOutVeil() override;

    /** Lies over `area` of `host` (in host's coordinates), in front of host's children, until
        `box` is deleted. */
    void cover (juce::Component& host, juce::Rectangle<int> area, juce::CallOutBox& box);

    void paint (juce::Graphics&) override;

private:
    void componentBeingDeleted (juce::Component&) override;
    void stopWatching();

    juce::Component::SafePointer<juce::Component> watched;
};
