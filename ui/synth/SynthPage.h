#pragma once
#include "ui/kit/LayerPage.h"
#include "ui/kit/MoogEnginePresetBar.h"
#include "ui/synth/PerVoiceFxEditor.h"
#include "ui/synth/SynthEditor.h"
#include <functional>

class InstrumentService;
class OndavellProcessor;

/** The SYNTH page of the page table: the layer bar of the four synth layers over the edited
    layer's page and its per-voice effects, or its effect chain, chosen by the sub-tab pair beside
    the bar, and the synth presets bar. The chain editor is another page's component, which the
    frame holds and hands in. Thread: message. */
class SynthPage : public LayerPage
{
public:
    SynthPage (OndavellProcessor&, InstrumentService&, juce::LookAndFeel& tabLook, juce::Component& chain);
    ~SynthPage() override;

    /** The layer's page, its per-voice effects and the layer bar re-read the layers. */
    void refreshFromState() override;
    void restyle() override;
    /** "fx" chooses the FX sub-tab, anything else the layer's own page; "noise" opens the noise
        panel once the page is shown and laid out. */
    void showSubPage (const juce::String& sub) override;
    /** Puts the pieces, hidden but for the layer bar and the backdrop, into the frame's content. */
    void placeIn (juce::Component& content) override;

    /** The presets bar shows the edited layer's preset name. */
    void showEditedPresetName();

    /** The page's own batch actions: edit-synth-layer:N, save-synth-preset:NAME (the edited synth
        layer into the synth presets folder; prints "synth preset: FILE" once written, a failure
        also comes as the editor's alert), load-synth-preset:FILE (into the edited synth layer;
        prints "synth preset: NAME" for the layer's new name; a file that could not be read fails
        with the reader's reason and prints no name). */
    static const juce::StringArray& actionNames();

    /** What a switch of the edited synth layer re-points, called in this order with the new
        layer; a step left empty is skipped. */
    struct Followers
    {
        std::function<void (int)> synthPage, voiceFx, chainEditor;
    };
    Followers followers;

    /** The edited synth layer (first sub-tab). */
    SynthEditor synthPage;
    /** The edited synth layer's per-voice filter and drive (first sub-tab). */
    PerVoiceFxEditor voiceFxPage;
    /** The edited synth layer's presets. */
    MoogEnginePresetBar synthPresetBar;

private:
    std::vector<juce::Component*> pieces() override { return { &synthPage, &voiceFxPage, &chain }; }
    juce::Component& presetBar() override { return synthPresetBar; }
    void followEditedLayer (int n) override;
    void colourSubTabs();
    void showSubTab (int n) override;
    /** The layer's page over its per-voice effects, or its chain. */
    void layoutTab (juce::Rectangle<int> area) override;
    const juce::StringArray& ownActions() const override { return actionNames(); }
    bool runOwnAction (const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& error) override;
    int editedLayer() const;

    OndavellProcessor& processor;
    InstrumentService& service;
    juce::Component& chain;
};
