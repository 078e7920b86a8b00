#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <atomic>

struct FxSlotParams;

/** The two-handle low-cut / high-cut slider of the Retro Color tone strip: it edits the slot's
    `rcLowHz` and `rcHighHz`. Thread: message. */
class RcCutSlider : public juce::Component
{
public:
    explicit RcCutSlider (FxSlotParams& slot);
    ~RcCutSlider() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    FxSlotParams* params;
    bool lowActive = false;  ///< true: the low-cut handle is the one being dragged

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RcCutSlider)
};

/** A slope or tone mode button of the tone strip: toggles one mode field (0 or 1) on every press.
    Kinds: 0 low cut, 1 high cut, 2 tone. Thread: message. */
class RcModeButton : public juce::Component
{
public:
    RcModeButton (std::atomic<int>& mode, int kind);
    ~RcModeButton() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    std::atomic<int>* mode;
    int kind;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RcModeButton)
};
