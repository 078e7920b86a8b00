#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** The veil that darkens the sound browser under its tag sheet; a click on it runs `action`.
    Thread: message. */
class TagVeil : public juce::Component
{
public:
    TagVeil() { setName ("voile"); }
    std::function<void()> action;

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0x8c05080bu)); }
    void mouseDown (const juce::MouseEvent&) override
    {
        if (action)
            action();
    }
};
