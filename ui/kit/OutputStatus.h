#pragma once
#include <juce_events/juce_events.h>
#include <functional>
#include <memory>

namespace juce { class Component; }

/** Whether the application's audio output plays, as the shell sees it: a sentence for the player
    when it does not ("" while it plays), and the way to the device settings. The shell writes it;
    the window's notices read it and listen for its changes. Thread: message. */
class OutputStatus : public juce::ChangeBroadcaster
{
public:
    static OutputStatus& instance();

    /** The sentence shown while the output does not play; empty while it plays. */
    const juce::String& problem() const noexcept { return text; }
    /** Sets the sentence (empty: the output plays); listeners hear of a change. */
    void setProblem (const juce::String& sentence);

    /** Opens the device settings; set by the shell (unset in a run without devices). */
    std::function<void()> openSettings;
    /** Makes the device selector (device type, device, rate, block size, MIDI inputs) on the
        shell's devices, for the window's settings place; set by the shell (unset in a run without
        devices). */
    std::function<std::unique_ptr<juce::Component>()> makeDeviceSelector;

private:
    OutputStatus() = default;
    juce::String text;
};
