#pragma once
// The processor and its editor in a real desktop window, for the editor tests that run under Xvfb.
#include "support/GuiTestSupport.h"
#include "ui/editor/PluginEditor.h"
#include "ui/editor/FacadeEditor.h"
#include "instrument/OwnedProcessor.h"
#include <memory>

class OndavellProcessor;

namespace guitest
{
/** The processor, prepared at 48 kHz / 512, and its editor shown in a real desktop window, on
    the tabbed view (the editor itself opens on the simple view). A stored state given is restored
    into the processor before the editor is built, as at a start after a quit. */
class EditorHarness
{
public:
    explicit EditorHarness (const juce::MemoryBlock& restoredState = {});
    ~EditorHarness();

    OwnedProcessor processorOwned;
    OndavellProcessor& processor;
    OndavellEditor* editor = nullptr;   // the full editor of `facade`
    juce::DocumentWindow& window() { return *win; }
    /** The top-level editor the window holds, showing its full editor. */
    FacadeEditor& facade() { return *owned; }

    /** The showing component of the editor at the given name path (nullptr when none). */
    juce::Component* find (const juce::String& path);

private:
    std::unique_ptr<FacadeEditor> owned;
    std::unique_ptr<juce::DocumentWindow> win;
};

/** The processor, prepared at 48 kHz / 512, and its top-level editor in a real desktop window on
    the front panel, with the panel's timer stopped so a test ticks it itself. */
class FacadeHarness
{
public:
    FacadeHarness();
    ~FacadeHarness();

    OwnedProcessor processorOwned;
    OndavellProcessor& processor;
    FacadeEditor* facade = nullptr;   // owned here
    FacadeTactivane& panel() { return facade->panneau; }
    juce::DocumentWindow& window() { return *win; }

private:
    std::unique_ptr<FacadeEditor> owned;
    std::unique_ptr<juce::DocumentWindow> win;
};
} // namespace guitest
