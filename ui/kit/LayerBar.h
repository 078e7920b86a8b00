#pragma once
#include "ui/kit/FrameComponents.h"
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
void peindreCouche (int layer, bool hasSound, bool edited, bool solo, bool muted, bool eteinte, bool sounding,
                    juce::TextButton& couche, juce::TextButton& boutonSolo, juce::TextButton& muteButton,
                    juce::TextButton& disableButton);

/** What the layer bars read of the processor. Thread: message. */
namespace LayerStates
{
/** A sampler layer holds at least one SoundFont preset or one imported zone. */
bool samplerHasSound (OndavellProcessor&, int layer);
/** A sampler layer is switched on and has a sound. */
bool samplerSounds (OndavellProcessor&, int layer);
/** A synth layer carries a named patch. */
bool synthHasSound (OndavellProcessor&, int layer);
/** A synth layer is switched on and its engine is enabled. */
bool synthSounds (OndavellProcessor&, int layer);
/** Nothing of a part can be heard (0 sampler, 1 synth, 2 physical model, 3 FM). A physical
    layer plays the engine of its model as the audio road binds it: none (silent) for a layer
    without a model. */
bool partSilent (OndavellProcessor&, int part);
} // namespace LayerStates

/** Paints the frame's four part solo/mute pairs (0 sampler, 1 synth, 2 physical model, 3 FM)
    from the part flags; a part solo is drawn at alpha 0.45 while nothing of the part sounds. */
void majSoloMuteParties (OndavellProcessor&, std::array<juce::TextButton, 4>& solos, std::array<juce::TextButton, 4>& mutes);

/** The layer bar of the SAMPLER or the SYNTH page: four layer buttons ("L1" to "L4") with their
    solo, mute and disable buttons, painted from the processor's flags; the switch of the edited
    layer (`editLayer` or `editSynthLayer`), after which the page re-points what follows it; the
    bar's row layout beside the page's sub-tab buttons and preset bar. Thread: message. */
class LayerBar
{
public:
    /** The synth bar (true) or the sampler bar. */
    LayerBar (OndavellProcessor&, bool synth);
    ~LayerBar();

    /** Builds the bar's buttons in `parent`, drawn with `look`, and paints them once. */
    void build (juce::Component& parent, juce::LookAndFeel& look);
    /** Paints the bar from the flags and labels its preset selector. */
    void paintBar();
    /** Makes layer n (clamped to 0..3) the edited one, paints the bar, then tells the page. */
    void switchEditLayer (int n);

    /** Lays out the row in area (layer buttons, then the sub-tab buttons and the preset bar);
        returns the x reached after the layer buttons and a gap of 10. */
    int poserBarreCouches (juce::Rectangle<int> area);
    /** Gives zero bounds to the bar's sixteen buttons and its preset bar. */
    void cacherBarreCouches();
    /** Moves the bar's sixteen buttons and its preset bar into parent, visible. */
    void deplacerBarreCouches (juce::Component& parent);
    /** Lays the row out at the top of a page area of the frame's content (48 high, then a gap of
        8), the backdrop behind it and everything under it to the content's edges; returns the
        rest of the area. */
    juce::Rectangle<int> layoutOverPage (juce::Rectangle<int> area, SynthTabBackdrop& backdrop);
    /** The same in the page's own window: the row 40 high, then a gap of 4. */
    juce::Rectangle<int> layoutInHost (juce::Rectangle<int> area);
    /** The page is hidden: the backdrop, the sub-tab buttons and the row get zero bounds. */
    void hideOverPage (SynthTabBackdrop& backdrop);

    bool isSynth() const noexcept { return synth; }

    std::array<juce::TextButton, 4> layerButtons, soloButtons, muteButtons, disableButtons;
    /** The page's sub-tab pair and preset bar, laid out in the row (null: none). */
    std::array<juce::TextButton, 2>* subTabs = nullptr;
    juce::Component* presetBar = nullptr;
    /** The preset bar's selector, labelled "L<n>" in the edited layer's colour (null: none yet). */
    juce::Button* presetSelector = nullptr;
    /** The edited layer changed to n: the page re-points what follows it. */
    std::function<void (int)> onEditLayer;

private:
    OndavellProcessor& processor;
    const bool synth;
};
