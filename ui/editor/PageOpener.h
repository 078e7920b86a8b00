#pragma once
#include <juce_core/juce_core.h>

class OndavellEditor;

/** Shows a page of the frame by its name (the names of allPageNames(), and "routing"): a tab, a
    part of a page after a slash ("mod/lfo1"), or what the frame shows over its pages (the bank
    panels, the sound explorer, the preset bar's call-outs, the CPU profile, the tuning strip).
    Thread: message. */
class PageOpener
{
public:
    explicit PageOpener (OndavellEditor& frame) : editor (frame) {}

    /** Shows a named page; false for a name that is not one of allPageNames(). The page of the
        table with the name before the slash chooses the part after it, then its tab is shown. */
    bool open (const juce::String& name);

private:
    OndavellEditor& editor;

    JUCE_DECLARE_NON_COPYABLE (PageOpener)
};
