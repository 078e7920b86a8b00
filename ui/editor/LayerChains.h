#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

class FxSlotChainEditor;
class OndavellProcessor;
class Page;
class SamplerPage;
class SynthPage;

/** The effect-chain editors of the edited sampler layer and the edited synth layer, which the
    SAMPLER and SYNTH pages show on their FX sub-tab and which follow the layer each page edits;
    and which chain editor the page shown holds. The frame holds them and hands them to the
    pages. Thread: message. */
class LayerChains
{
public:
    /** `pages` (the page table's pages in its order, SAMPLER and SYNTH first) and `currentTab`
        are the frame's; both outlive the chains. */
    LayerChains (OndavellProcessor&, const std::vector<std::unique_ptr<Page>>& pages, const int& currentTab);
    ~LayerChains();

    /** The chain editor of the SAMPLER (false) or SYNTH (true) page's FX sub-tab. */
    FxSlotChainEditor& getLayerChainPage (bool synth) noexcept { return synth ? *synthFxPage : *samplerFxPage; }
    /** Names, looks and macro prefixes of both chain editors, placed (hidden) in the content;
        each follows the layer its page edits. */
    void build (juce::Component& content, juce::LookAndFeel& look, SamplerPage&, SynthPage&);
    /** The chain editor of the page shown (FX, SAMPLER FX or SYNTH FX), or null. */
    FxSlotChainEditor* pageChainEditor();
    /** Both chain editors re-read their rows. */
    void syncRows();

private:
    OndavellProcessor& processor;
    const std::vector<std::unique_ptr<Page>>& pages;
    const int& currentTab;
    /** The edited sampler layer's chain (SAMPLER page, FX sub-tab). */
    std::unique_ptr<FxSlotChainEditor> samplerFxPage;
    /** The edited synth layer's chain (SYNTH page, FX sub-tab). */
    std::unique_ptr<FxSlotChainEditor> synthFxPage;

    JUCE_DECLARE_NON_COPYABLE (LayerChains)
};
