#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

class FxSlotChain;

/** The Shaper editor's screenshot pages: "fx/shaper" (a new Shaper) and "fx/shaper-demo" (VOL on
    with "Pump", FLT on with "Ramp up", RPT counts 1, 2, 4, 8, PCH selected), each on master-chain
    slot 1 set to the Shaper. Thread: message. */
namespace ShaperPages
{
bool handles (const juce::String& page);
juce::StringArray names();
/** The editor over slot 1's Shaper; null for another page. */
std::unique_ptr<juce::Component> build (const juce::String& page, FxSlotChain& masterChain);
} // namespace ShaperPages
