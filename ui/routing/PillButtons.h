#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** The icon buttons of the macro panel's preset strip and corner: they draw no background and no
    text, only their icon in the text-off colour (the heart's text-on colour when on), opaque when
    highlighted or down and at 85 % otherwise. Thread: message. */
class PillButton : public juce::TextButton
{
public:
    /** The icon's colour for the current state. */
    juce::Colour iconColour (bool highlighted, bool down) const;
    /** The button's bounds inset by the given fractions of its width and height. */
    juce::Rectangle<float> inset (float fx, float fy) const;
};

/** A filled triangle pointing left (previous) or right (next). */
class PillTriangleButton : public PillButton
{
public:
    explicit PillTriangleButton (bool right) : pointsRight (right) {}
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    const bool pointsRight;
};

/** A heart, filled when the button is on and outlined otherwise. */
class PillHeartButton : public PillButton
{
public:
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    /** The heart's outline in an icon rectangle. */
    static juce::Path heartPath (juce::Rectangle<float> icon);
};

/** Four rounded squares. */
class PillGridButton : public PillButton
{
public:
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
};

/** Three rounded bars. */
class PillHamburgerButton : public PillButton
{
public:
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    /** The bars' thickness for an icon of that height: max(0.13 h, 1.5). */
    static float barThickness (float iconHeight) noexcept { return juce::jmax (0.13f * iconHeight, 1.5f); }
};
