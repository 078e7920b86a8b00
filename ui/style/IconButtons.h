#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>

/** Text buttons that paint a vector icon over the normal button painting. Thread: message. */

/** Three bars: the action-menu button of the preset bar. */
class MenuIconButton : public juce::TextButton
{
public:
    using juce::TextButton::TextButton;
    ~MenuIconButton() override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
};

/** A disk: the save button of the engine and layer preset bars. */
class SaveIconButton : public juce::TextButton
{
public:
    using juce::TextButton::TextButton;
    ~SaveIconButton() override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
};

/** A single chevron, pointing right (next) or left (previous). */
class SynthChevronButton : public juce::TextButton
{
public:
    explicit SynthChevronButton (bool pointsRight, const juce::String& name = {});
    ~SynthChevronButton() override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    const bool pointsRight;
};

namespace IconGeometry
{
/** The three bars of a menu icon in a w x h button. */
std::array<juce::Rectangle<float>, 3> barres (float w, float h);
/** The square (left, top, side) of a save icon in a w x h button. */
juce::Rectangle<float> saveIconSquare (float w, float h);
/** The three points of a chevron in a w x h button. */
std::array<juce::Point<float>, 3> chevron (float w, float h, bool pointsRight);
} // namespace IconGeometry
