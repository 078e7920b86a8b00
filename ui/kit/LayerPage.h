#pragma once
#include "ui/kit/FrameComponents.h"
#include "ui/kit/LayerBar.h"
#include "ui/kit/Page.h"
#include <array>
#include <functional>
#include <vector>

/** What the SAMPLER and SYNTH pages share: a layer bar over the edited layer's own page or its
    effect chain, chosen by a sub-tab pair beside the bar, with the page's preset bar after it and
    a backdrop behind. The pieces sit in the frame's content; detached, they gather in the page's
    host, under the layer bar. A page derived from it names its pieces, lays out and shows its
    sub-tabs, and answers its own batch actions; the effect-chain actions go to `chainAction`.
    Thread: message. */
class LayerPage : public Page
{
public:
    /** `synth` chooses the layers the bar switches and the names ("synthSubTabSynth",
        "synthBackdrop", ...); `firstTab` is the first sub-tab's text. */
    LayerPage (OndavellProcessor&, bool synth, juce::LookAndFeel& tabLook, const char* firstTab);
    ~LayerPage() override;

    /** The host the page's pieces gather in when the page has a window of its own. */
    juce::Component& getPageComponent() override { return host; }
    /** The layer bar follows the layers' flags. */
    void pollState() override { layerBar.paintBar(); }
    /** The layer bar's buttons take the new palette now rather than at the next poll. */
    void restyle() override { layerBar.paintBar(); }
    /** The layer bar and the backdrop at the top of `area`, the sub-tab under them. */
    void layoutPage (juce::Rectangle<int> area) override;
    /** Shown: the sub-tab buttons, the preset bar and the current sub-tab; hidden: the pieces,
        the bar and the backdrop out of the way. A detached page keeps its pieces shown. */
    void setPageShown (bool shown) override;
    /** Moves the sub-tab buttons, the layer bar and the pieces into `parent`, each made visible. */
    void moveInto (juce::Component& parent) override;
    /** The page's own actions (`ownActions`), or an effect-chain action through `chainAction`. */
    bool runAction (const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& error) override;

    /** Shows sub-tab n (0 the layer's own page, 1 its effect chain) and lays the frame out. */
    void switchSubTab (int n);
    int getSubTab() const noexcept { return subTab; }
    /** The layout of the host while detached: the layer bar first, then the sub-tab. */
    void layoutHost (juce::Rectangle<int> area);

    /** The frame's layout, after a change of what the page shows. */
    std::function<void()> relayout;
    /** Runs an effect-chain action on the chain shown, when it is. */
    std::function<bool (const juce::String&, const juce::String&, juce::StringArray&, juce::String&)> chainAction;

    LayerBar layerBar;
    std::array<juce::TextButton, 2> subTabButtons;
    SynthTabBackdrop backdrop;

protected:
    /** Puts the sub-tab buttons (hidden), the layer bar and, behind everything, the backdrop into
        the content. */
    void placeFrameIn (juce::Component& content);
    /** The page's own pieces, in the order they move into a window, and its preset bar. */
    virtual std::vector<juce::Component*> pieces() = 0;
    virtual juce::Component& presetBar() = 0;
    /** Re-points what follows the edited layer, now n (before the frame's layout). */
    virtual void followEditedLayer (int n) = 0;
    /** Shows what sub-tab n shows. */
    virtual void showSubTab (int n) = 0;
    /** Lays sub-tab `subTab` out in area. */
    virtual void layoutTab (juce::Rectangle<int> area) = 0;
    /** The page's own batch actions, and one of them run. */
    virtual const juce::StringArray& ownActions() const = 0;
    virtual bool runOwnAction (const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& error) = 0;

    juce::LookAndFeel& tabLook;
    CallbackViewHost host;
    int subTab = 0;
    /** The pieces are in the host (the page's own window). */
    bool detached = false;
};
