#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** One rating star: a five-pointed star, lit when toggled on, brighter under the pointer. The
    dialog sets its toggle state from the rating. Thread: message. */
class PresetStarButton : public juce::Button
{
public:
    PresetStarButton();
    ~PresetStarButton() override;

    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    /** The star's outline for a button of `width` x `height` pixels. */
    static juce::Path starPath (int width, int height);
};
