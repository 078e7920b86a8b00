#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <functional>

class OndavellProcessor;

/** Paints one layer's four buttons from its state, each change without notification and only
    where it differs from what the button shows: the layer button reads "L<n> ●" (has a sound) or
    "L<n> ○", is on while the layer is edited and carries "eteinte" while the layer is switched
    off; the solo button is drawn at alpha 0.45 while the layer is soloed but cannot be heard;
    the solo, mute and disable buttons show the flags with the palette's current colours.
    Thread: message. */
void peindreCouche (int layer, bool aUnSon, bool editee, bool solo, bool muette, bool eteinte, bool sonne,
                    juce::TextButton& couche, juce::TextButton& boutonSolo, juce::TextButton& boutonMute,
                    juce::TextButton& boutonDesactive);

/** What the layer bars read of the processor. Thread: message. */
namespace EtatCouches
{
/** A sampler layer holds at least one SoundFont preset or one imported zone. */
bool samplerASon (const OndavellProcessor&, int layer);
/** A sampler layer is switched on and has a sound. */
bool samplerSonne (const OndavellProcessor&, int layer);
/** A synth layer carries a named patch. */
bool synthASon (const OndavellProcessor&, int layer);
/** A synth layer is switched on and its engine is enabled. */
bool synthSonne (const OndavellProcessor&, int layer);
/** Nothing of a part can be heard (0 sampler, 1 synth, 2 physical model, 3 FM). A physical
    layer plays the engine of its model as the audio road binds it: none (silent) for a layer
    without a model. */
bool partieMuette (const OndavellProcessor&, int part);
} // namespace EtatCouches

/** The sampler and synth layer bars: per bar four layer buttons ("L1" to "L4") with their solo,
    mute and disable buttons, painted from the processor's flags; the switch of the edited layer
    and the re-pointing of the pages that follow it; the bar's row layout beside its tab's sub-tab
    buttons and preset bar. The editor owns one and fills in the pages it has. Thread: message. */
class LayerBars
{
public:
    /** One bar's controls; the sub-tab buttons, preset bar and its selector belong to the editor. */
    struct Bar
    {
        std::array<juce::TextButton, 4> layerButtons, soloButtons, muteButtons, disableButtons;
        std::array<juce::TextButton, 2>* subTabs = nullptr;
        juce::Component* presetBar = nullptr;
        /** The preset bar's selector, labelled "L<n>" in the edited layer's colour (null: none yet). */
        juce::Button* presetSelector = nullptr;
    };

    /** What a switch of the edited sampler layer re-points, called in this order with the new
        layer; a page that does not exist leaves its step empty. `bankSelection` runs only for a
        layer that holds SoundFont presets. `presetSwitched` refreshes the sampler page and its
        region view after a per-preset switch. */
    struct SamplerPages
    {
        std::function<void (int)> bankPanels, envelope, samplerPage, chainEditor, bankSelection, presetSwitched;
    };
    /** The same for the synth pages. */
    struct SynthPages
    {
        std::function<void (int)> synthPage, voiceFx, chainEditor;
    };

    explicit LayerBars (OndavellProcessor&);
    ~LayerBars();

    /** Builds both bars in `parent`, drawn with `look`, and paints them once. */
    void construire (juce::Component& parent, juce::LookAndFeel& look);

    /** Paints the sampler bar and labels its preset selector. */
    void updateLayerBtnAppearance();
    /** Paints the synth bar and labels its preset selector. */
    void updateSynthLayerBtnAppearance();
    /** Paints the four part solo/mute pairs (0 sampler, 1 synth, 2 physical model, 3 FM). */
    void majSoloMuteParties (std::array<juce::TextButton, 4>& solos, std::array<juce::TextButton, 4>& mutes);

    /** Makes sampler layer n (clamped to 0..3) the edited one and re-points its pages. */
    void switchEditLayer (int n);
    /** Makes synth layer n (clamped to 0..3) the edited one and re-points its pages. */
    void switchEditSynthLayer (int n);

    /** Lays out one bar's row in area (layer buttons, then the sub-tab buttons and the preset bar);
        returns the x reached after the layer buttons and a gap of 10. */
    int poserBarreCouches (juce::Rectangle<int> area, bool synth);
    /** Gives zero bounds to the bar's sixteen buttons and its preset bar. */
    void cacherBarreCouches (bool synth);
    /** Moves the bar's sixteen buttons and its preset bar into parent, visible. */
    void deplacerBarreCouches (juce::Component& parent, bool synth);

    Bar& bar (bool synth) noexcept { return synth ? synthBar : samplerBar; }

    Bar samplerBar, synthBar;
    SamplerPages samplerPages;
    SynthPages synthPages;
    /** The owner's layout, run at the end of every switch of the edited layer. */
    std::function<void()> relayout;

private:
    void construireBarre (juce::Component& parent, juce::LookAndFeel& look, bool synth);
    void peindreBarre (bool synth);

    OndavellProcessor& processor;
};
