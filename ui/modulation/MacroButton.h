#pragma once
#include "core/modulation/MacroTargets.h"
#include <juce_gui_basics/juce_gui_basics.h>

/** A toggle that a macro may switch: a right click opens its macro menu ("Add to Macro",
    "Invert", "Remove from Macro"), and a small cyan dot shows while it is mapped. The editor
    registers every one as a macro target, so its mapping is saved with presets.
    Thread: message. */
class MacroButton : public juce::TextButton
{
public:
    explicit MacroButton (const juce::String& text = {});

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    /** The handle the macro manager drives this button through; alive as long as the button. */
    const MacroButtonHandle& macroHandle() const noexcept { return handle; }

    /** The right-click menu for the button's current mapping. */
    juce::PopupMenu macroMenu() const;
    /** Carries out a menu result (500..503 add, 600 invert, 601 remove; anything else nothing). */
    void applyMenuResult (int result);

private:
    MacroButtonHandle handle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MacroButton)
};
