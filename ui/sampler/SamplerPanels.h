#pragma once
#include "instrument/SamplerSide.h"
#include "ui/sampler/MergeSF2Dialog.h"
#include "ui/sampler/SF2RegionVisualiser.h"
#include "ui/sampler/TunerLUFSView.h"
#include <juce_gui_basics/juce_gui_basics.h>

class SamplerEngine;

/** The SAMPLER page's panels shown over it on demand: Merge SF2's destination panel (centred),
    the floating tuner and loudness panel (bottom-right corner) and the SoundFont region view of
    the edited layer's current preset (kept hidden; shown for checks). They are children of the
    page, hidden until asked for. Thread: message. */
class SamplerPanels
{
public:
    SamplerPanels (SamplerSide processor, juce::Component& page);

    /** Adds the three panels to the page, hidden. */
    void addToPage();
    /** True for one of the three panels (the page's layout leaves them alone). */
    bool holds (const juce::Component* c) const noexcept;

    /** Shows the merge panel centred on the page, in front. */
    void showMergeDialog();
    /** Shows the tuner at the page's bottom-right corner, in front, or hides it. */
    void setTunerShown (bool shown);
    /** Hands `layer`'s current preset to the region view. */
    void refreshRegionView (const SamplerEngine& layer);
    /** Shows the region view (on `layer`'s current preset, in front) or hides it. */
    void setRegionViewShown (bool shown, const SamplerEngine& layer);

    MergeSF2Dialog mergeDialog;
    TunerLUFSView tunerPanel;
    SF2RegionVisualiser regionView;

private:
    juce::Component& page;

    JUCE_DECLARE_NON_COPYABLE (SamplerPanels)
};
