#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

class FmParams;

namespace FmUI
{
/** The keyboard level scaling of one operator: its level curve over the 88 keys, the break key
    marked; a press or drag moves the break key to the mouse's x. Thread: message. */
class VueClavier : public juce::Component, public juce::SettableTooltipClient
{
public:
    VueClavier() = default;

    /** The x of key n (21..108). */
    float keyX (float n) const noexcept;
    /** The break value a press at x gives (0..99), or -1 while the view is under 1 px wide. */
    int breakA (float x) const noexcept;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    int operatorIndex = 0;
    std::function<void()> onChange;
    FmParams* params = nullptr;

private:
    void placer (float x);
};
} // namespace FmUI
