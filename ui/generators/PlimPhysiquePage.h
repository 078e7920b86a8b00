#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include "instrument/PhysicalSide.h"

/** The pages "plim/<model>" (`objects` ... `guitar`; "plim" alone is "plim/objects"): the
    physical generator's window content alone, over the processor without the editor. The
    reference is the file named after the preset loaded in that model's engine in the model's
    presets folder (none when the engine has no preset name); an audition loads the try into that
    engine as the physical editor does. Thread: message. */
namespace PlimPhysiquePage
{
/** "plim" and every "plim/<model>". */
juce::StringArray names();
bool handles (const juce::String& page);
std::unique_ptr<juce::Component> build (const juce::String& page, PhysicalSide);
} // namespace PlimPhysiquePage
