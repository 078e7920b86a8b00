#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

class OndavellProcessor;

/** The page "plimtrap": the Plim Trap window's content alone, over the processor without the
    editor (as the effect windows' pages are). The reference is the preset the processor last
    loaded from a file (`presetFacade`), the presets folder the main presets folder, and an
    audition loads the try into the processor as `--load` does. Thread: message. */
namespace PlimTrapPage
{
constexpr const char* name = "plimtrap";

std::unique_ptr<juce::Component> build (OndavellProcessor&);
} // namespace PlimTrapPage
