#pragma once
#include "ui/kit/LayerPage.h"
#include "ui/kit/SamplerLayerPresetBar.h"
#include "ui/sampler/ADSREditor.h"
#include "ui/sampler/AmpEnvelopeBand.h"
#include "ui/sampler/SamplerEditor.h"
#include <functional>

class InstrumentService;
class OndavellProcessor;

/** The SAMPLER page of the page table: the layer bar of the four sampler layers over the edited
    layer's page (the side panel, the zones and settings, the folding envelope band) or its effect
    chain, chosen by the sub-tab pair beside the bar, and the layer library bar. The side panel,
    the chain editor and the modulation matrix in the band are other pages' components, which the
    frame holds and hands in. Thread: message. */
class SamplerPage : public LayerPage
{
public:
    /** The frame's components the page shows. */
    struct Parts
    {
        juce::Component& sidePanel;
        juce::Component& chain;
        juce::Component& matrix;
    };

    SamplerPage (OndavellProcessor&, InstrumentService&, juce::LookAndFeel& tabLook, Parts);
    ~SamplerPage() override;

    /** The envelope band, the zones and the layer bar re-read the layers (any layer may hold a
        new bank). */
    void refreshFromState() override;
    /** The layer bar follows the layers' flags; the folded band's header sums up the envelope. */
    void pollState() override;
    void restyle() override;
    /** "fx" chooses the FX sub-tab; "map", "regions", "tuner", "merge", "loopfinder" and "matrix"
        a view of the first; anything else the first sub-tab as it is. */
    void showSubPage (const juce::String& sub) override;
    /** Puts the pieces, hidden but for the layer bar and the backdrop, into the frame's content. */
    void placeIn (juce::Component& content) override;

    /** A SoundFont was loaded into `layer` from outside the page (a file dropped on the window):
        the zones, the envelope band and the bank panels follow the new bank. */
    void bankLoaded (int layer);

    /** The page's own batch actions: edit-layer:N (the edited sampler layer, clamped to 1..4),
        sf2-preset:P (the per-preset switch of the edited layer to preset index P, counted as the
        renderer's --preset counts), save-library-layer:NAME and load-library-layer:FILE (the
        edited layer pair, through the layer library bar as its save and list would; a file
        outside the bar's folder is loaded all the same; the result is the status line). */
    static const juce::StringArray& actionNames();

    /** What a switch of the edited sampler layer re-points, called in this order with the new
        layer; a step left empty is skipped. `bankSelection` runs only for a layer that holds
        SoundFont presets. `presetSwitched` refreshes the zones after a per-preset switch. */
    struct Followers
    {
        std::function<void (int)> bankPanels, envelope, samplerPage, chainEditor, bankSelection, presetSwitched;
    };
    Followers followers;

    /** The side panel's width as it is (folded or not). */
    std::function<int()> sidePanelWidth;
    /** Whether the page is on screen (its tab shown or its window open). */
    std::function<bool()> isOnScreen;
    /** The per-preset switch of the edited layer to a preset index (sf2-preset). */
    std::function<void (int)> choosePreset;
    /** The frame's status line, where the library bar reports. */
    std::function<juce::String()> statusText;

    /** The edited layer's zones and settings. */
    SamplerEditor samplerPage;
    /** The amp envelope of the edited layer, in the folding band. */
    ADSREditor envelopeEditor;
    /** The folding band: the amp envelope, or the modulation matrix in its place. */
    AmpEnvelopeBand envelopeBand;
    SamplerLayerPresetBar layerPresetBar;

private:
    std::vector<juce::Component*> pieces() override;
    juce::Component& presetBar() override { return layerPresetBar; }
    void followEditedLayer (int n) override;
    void showSubTab (int n) override;
    /** The side panel beside the zones over the envelope band, or the band over the whole area,
        or the layer's chain. */
    void layoutTab (juce::Rectangle<int> area) override;
    const juce::StringArray& ownActions() const override { return actionNames(); }
    bool runOwnAction (const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& error) override;

    OndavellProcessor& processor;
    InstrumentService& service;
    juce::Component& sidePanel;
    juce::Component& chain;
    juce::Component& matrix;
};
