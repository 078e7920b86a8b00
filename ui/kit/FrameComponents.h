#pragma once
#include "core/events/PollTicker.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <atomic>
#include <functional>
#include "ui/kit/MenuSeam.h"

/** The painted band across the full view's top: the top row (logo, name) and the tab row. */
class MorlixTopBar : public juce::Component, public MenuSeam::NamedMenus
{
public:
    MorlixTopBar();
    ~MorlixTopBar() override = default;
    void paint (juce::Graphics&) override;
    /** Only the logo takes clicks: a right-click on it opens the style menu. */
    bool hitTest (int x, int y) override;
    void mouseDown (const juce::MouseEvent&) override;
    /** "style": the logo's style menu (`--do menu:topBar/style`). Thread: message. */
    juce::StringArray menuNames() const override { return { "style" }; }
    bool openNamedMenu (const juce::String& name) override;
    /** The logo square in the bar's coordinates. */
    juce::Rectangle<int> logoBounds() const;

    int topRowHeight = 40, tabRowHeight = 28;
};

/** A tab of the tab row, painted from the palette only. */
class IconTabButton : public juce::TextButton
{
public:
    using juce::TextButton::TextButton;
    ~IconTabButton() override = default;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
};

/** The band behind the SAMPLER and SYNTH pages (layer bar band and an optional divider). */
class SynthTabBackdrop : public juce::Component
{
public:
    SynthTabBackdrop();
    ~SynthTabBackdrop() override = default;
    void paint (juce::Graphics&) override;

    int bandHeight = 48, dividerX = -1;
};

/** A component whose layout is done by its owner's callback. */
class CallbackViewHost : public juce::Component
{
public:
    ~CallbackViewHost() override = default;
    void resized() override;
    std::function<void (juce::Rectangle<int>)> onLayout;
};

/** The text of the label nearest to comp among its siblings (labels of blank text skipped; the
    first of two equally near wins); empty when there is none. */
juce::String findNearbyLabelText (juce::Component& comp);
