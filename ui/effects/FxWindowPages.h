#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

class FxSlotChain;

/** The effect editors' screenshot pages ("fx/slots-<TYPE>", ...): each sets master-chain slot 1
    to the type it names and builds the editor window's content over that slot. They stand in
    for the effect chain's EDIT button until the chain editor exists. Thread: message. */
namespace FxWindowPages
{
/** True for a name under "fx/" that names an editor window (valid or not). */
bool handles (const juce::String& page);

/** Empty when the page can be built; otherwise the reason (the run exits 2). */
juce::String check (const juce::String& page);

/** The names offered, for the usage text ("fx/slots-23" ... ). */
juce::StringArray names();

/** Sets slot 1 of the master chain to the page's type at its defaults and returns the window's
    content; null when check() refuses the page. */
std::unique_ptr<juce::Component> build (const juce::String& page, FxSlotChain& masterChain);
} // namespace FxWindowPages
