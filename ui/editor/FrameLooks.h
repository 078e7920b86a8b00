#pragma once
#include "ui/style/OndavellLookAndFeel.h"
#include "ui/style/SynthLAF.h"
#include <memory>
#include <vector>

/** The frame's looks: its own (which every child without a look of its own inherits), the look
    of the tab row, the frame's buttons and the layer pages, and the shared one the frame makes the
    desktop's default while it is open; with the buttons that wear the tab look.
    Thread: message. */
class FrameLooks
{
public:
    OndavellLookAndFeel& getOwn() noexcept { return own; }
    /** The tab look, made by makeTabLook. */
    SynthLAF& getTabLook() noexcept { return *tabLook; }
    void makeTabLook() { tabLook = std::make_unique<SynthLAF>(); }
    /** The shared look becomes the desktop's default. */
    void shareAsDefault();
    /** A frame button wears the tab look: its own colours go (but the lit colours of the solo
        and mute buttons, "S" and "M"), the look's come. */
    void wearTabLook (juce::TextButton&);
    /** The buttons wearing the tab look leave it, and the desktop's default goes when this frame
        holds the last share of it and it is still the default. */
    void release();

private:
    OndavellLookAndFeel own;
    std::unique_ptr<SynthLAF> tabLook;
    juce::SharedResourcePointer<SynthLAF> shared;
    std::vector<juce::TextButton*> wearing;
};
