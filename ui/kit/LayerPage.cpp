/*
 * Keeps one of two sub-tabs current and gives it whatever room the layer bar leaves. A click, a
 * programmatic change and showing the page all go through switchSubTab, which stores the index,
 * has the derived page show its parts and then asks the frame for a layout. That layout comes back
 * through layoutPage in the frame or layoutHost in the page's own window, and both end in
 * layoutTab. The `detached` flag, set by moveInto, decides whether setPageShown may hide anything.
 */
#include "ui/kit/LayerPage.h"

LayerPage::LayerPage (OndavellProcessor& p, bool synth, juce::LookAndFeel& look, const char* firstTab)
    : layerBar (p, synth), subTabButtons { juce::TextButton { firstTab }, juce::TextButton { "FX" } }, tabLook (look)
{
    const juce::String part = synth ? "synth" : "sampler";
    host.setName (part + "TabHost");
    backdrop.setName (part + "Backdrop");
    host.onLayout = [this] (juce::Rectangle<int> area) { layoutHost (area); };
    // "samplerSubTabSampler" and "samplerSubTabFx"; each pair its own radio group in the content.
    const juce::String first (firstTab);
    // Only the first letter of the tab text keeps its case: "SYNTH" splits into "S" and "ynth".
    const juce::String names[2] = { part + "SubTab" + first.substring (0, 1) + first.substring (1).toLowerCase(), part + "SubTabFx" };
    for (int i = 0; i < 2; ++i)
    {
        auto& b = subTabButtons[(size_t) i];
        b.setName (names[i]);
        b.setRadioGroupId (synth ? 5 : 2);
        b.setLookAndFeel (&tabLook);
        b.onClick = [this, i] { switchSubTab (i); };
    }
    // Without a notification no click handler runs, so the pure virtual showSubTab is not reached
    // before the derived page is constructed.
    subTabButtons[0].setToggleState (true, juce::dontSendNotification);
    layerBar.subTabs = &subTabButtons;
    layerBar.onEditLayer = [this] (int n)
    {
        followEditedLayer (n);
        if (relayout)
            relayout();
    };
}

LayerPage::~LayerPage()
{
    for (auto& b : subTabButtons)
        b.setLookAndFeel (nullptr);
}

void LayerPage::placeFrameIn (juce::Component& content)
{
    for (auto& b : subTabButtons)
        content.addChildComponent (b);
    layerBar.build (content, tabLook);
    content.addAndMakeVisible (backdrop, 0);
}

void LayerPage::layoutPage (juce::Rectangle<int> area)
{
    layoutTab (layerBar.layoutOverPage (area, backdrop));
}

void LayerPage::layoutHost (juce::Rectangle<int> area)
{
    backdrop.setBounds ({});
    layoutTab (layerBar.layoutInHost (area));
}

void LayerPage::switchSubTab (int n)
{
    // Out-of-range values are clamped, so -1 selects 0 and 5 selects 1; subTab can then index the
    // button array directly.
    subTab = juce::jlimit (0, 1, n);
    subTabButtons[(size_t) subTab].setToggleState (true, juce::dontSendNotification);
    showSubTab (subTab);
    if (relayout)
        relayout();
}

void LayerPage::setPageShown (bool shown)
{
    // The pieces of a detached page keep their visibility in its window.
    if (! detached)
    {
        for (auto& b : subTabButtons)
            b.setVisible (shown);
        // All pieces are hidden even when the page is being shown; showSubTab, reached through
        // switchSubTab below, brings back those of the current sub-tab.
        for (auto* c : pieces())
            c->setVisible (false);
        presetBar().setVisible (shown);
        if (! shown)
            layerBar.hideOverPage (backdrop);
    }
    if (shown)
        switchSubTab (subTab);
}

void LayerPage::moveInto (juce::Component& target)
{
    // The target's address alone decides: moving into anything but the host ends the detached
    // state.
    detached = &target == &host;
    auto move = [&target] (juce::Component& c)
    {
        c.setVisible (true);
        target.addChildComponent (c);
    };
    for (auto& b : subTabButtons)
        move (b);
    layerBar.deplacerBarreCouches (target);
    for (auto* c : pieces())
        move (*c);
}

bool LayerPage::runAction (const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& error)
{
    if (ownActions().contains (name))
        return runOwnAction (name, arg, out, error);
    return chainAction ? chainAction (name, arg, out, error) : Page::runAction (name, arg, out, error);
}
