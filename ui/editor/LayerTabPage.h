#pragma once
#include "ui/kit/Page.h"

class OndavellEditor;

/** The SAMPLER or SYNTH tab as a page of the table. Its pieces (the edited layer's pages, the
    sub-tab pair, the preset bar and, for the sampler, the side panel and the envelope band) are
    held by the frame beside the layer bar they follow; this page chooses the sub-tab, and shows,
    lays out, refreshes and detaches them together. Detached, they gather in the frame's host for
    the tab, under the tab's layer bar. Thread: message. */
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
    /** Moves the tab's pieces and its layer bar into `parent`, each made visible. */
    void moveInto (juce::Component& parent) override;
    /** Shows sub-tab n (0 the layer's own page, 1 its effect chain) and lays the frame out. */
    void switchSubTab (int n);
    int getSubTab() const noexcept { return subTab; }
    /** The layout of the tab's host while detached: its layer bar first, then the tab. */
    void layoutHost (juce::Rectangle<int> area);
    /** The batch actions of the SAMPLER tab: edit-layer:N (the edited sampler layer, clamped to
        1..4), sf2-preset:P (the per-preset switch of the edited layer to preset index P, counted
        as the renderer's --preset counts), save-library-layer:NAME and load-library-layer:FILE
        (the edited layer pair, through the layer library bar as its save and list would; a file
        outside the bar's folder is loaded all the same; the result is the status line), and the
        effect-chain actions on its FX sub-tab (FxChainActions). */
    static const juce::StringArray& samplerActions();
    /** The batch actions of the SYNTH tab: edit-synth-layer:N, save-synth-preset:NAME (the edited
        synth layer into the synth presets folder; prints "synth preset: FILE" once written, a
        failure also comes as the editor's alert), load-synth-preset:FILE (into the edited synth
        layer; prints "synth preset: NAME" for the layer's new name; a file that could not be read
        fails with the reader's reason and prints no name), and the effect-chain actions on its FX
        sub-tab. */
    static const juce::StringArray& synthActions();
    bool runAction (const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& error) override;

private:
    /** The synth layer's page over its per-voice effects, or its chain. */
    void layoutSynth (juce::Rectangle<int> area);
    /** The side panel beside the sampler page over the envelope band, or the band over the whole
        area, or the layer's chain. */
    void layoutSampler (juce::Rectangle<int> area);

    OndavellEditor& editor;
    const bool synth;
    int subTab = 0;
};
