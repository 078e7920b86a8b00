#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/kit/KeptLayer.h"
#include <functional>

/** The small panel that Merge SF2 shows on the SAMPLER page: the destination bank and first
    program of the merged presets. IMPORT hides it and hands both numbers, limited to 0..127, to
    `onConfirm`; CANCEL only hides it. The fields keep what was last typed. Thread: message. */
class MergeSF2Dialog : public juce::Component
{
public:
    MergeSF2Dialog();
    ~MergeSF2Dialog() override;

    /** Called by IMPORT with (bank, program). */
    std::function<void (int, int)> onConfirm;

    juce::TextEditor bankEditor, programEditor;
    juce::TextButton importButton { "IMPORT" }, cancelButton { "CANCEL" };

    /** A field's number as IMPORT reads it: its leading digits (0 when none), limited to 0..127. */
    static int fieldValue (const juce::String& text);
    /** IMPORT, as its button does. */
    void confirm();

    void paint (juce::Graphics&) override;
    void resized() override;
    /** A style change carries colours that match a slot of the old palette over to the new one;
        the panel's colours are its own in every style, so they are set again. */
    void lookAndFeelChanged() override;
    /** True when the last paint copied the panel's kept pixels back (for tests). */
    bool panelWasCopied() const noexcept { return panel.wasCopied(); }

private:
    void colourFixed();
    /** The translucent panel, its outline, title and field captions. */
    void paintPanel (juce::Graphics&);
    /** The panel as blended over the page at the last paint: its look never changes, so it is
        copied back while the page under it and the device transform stay the same. */
    KeptOverdraw panel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MergeSF2Dialog)
};
