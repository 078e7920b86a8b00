#pragma once
#include "ui/kit/Page.h"

class OndavellEditor;

/** The SAMPLER or SYNTH tab as a page of the table. Its pieces (the edited layer's pages, the
    sub-tab pair, the preset bar and, for the sampler, the envelope band) are held by the frame
    beside the layer bar they follow; this page shows, lays out, refreshes and detaches them
    together. Detached, they gather in the frame's host for the tab. Thread: message. */
class LayerTabPage : public Page
{
public:
    LayerTabPage (OndavellEditor& editor, bool synth);

    /** The host the tab's pieces gather in when the tab has a window of its own. */
    juce::Component& getPageComponent() override;
    /** The layer's effect chain rows re-read their slots; the sampler's envelope band re-reads. */
    void refreshFromState() override;
    void layoutPage (juce::Rectangle<int> area) override;
    void setPageShown (bool shown) override;
    /** "fx" chooses the FX sub-tab, anything else the layer's own page. */
    void showSubPage (const juce::String& sub) override;
    /** The pieces sit in the frame's content from the start. */
    void placeIn (juce::Component&) override {}
    void moveInto (juce::Component& parent) override;

private:
    OndavellEditor& editor;
    const bool synth;
};
