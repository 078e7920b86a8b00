#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <atomic>

struct FxSlotParams;

/** The Retro Color tone strip's two-handle low-cut / high-cut slider on a logarithmic
    20 Hz..20 kHz track, with the caption "CUT" under it. A press picks the nearer handle (when
    both are within 3 px of each other, the half of the track pressed: below its middle the low
    cut, above it the high cut) and moves it to the mouse; a drag keeps moving it; the low cut
    stays within 20 Hz..min(0.8 x high cut, 2000 Hz), the high cut within
    max(1.25 x low cut, 500 Hz)..20 kHz; a double-click restores 20 Hz and 20 kHz. Every write
    is one atomic store into the slot's `rcLowHz` or `rcHighHz`. Thread: message. */
class RcCutSlider : public juce::Component
{
public:
    explicit RcCutSlider (FxSlotParams& params);
    ~RcCutSlider() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    /** The left margin and usable span of the track at the current width. */
    float margin() const noexcept;
    float portee() const noexcept;
    /** Where a frequency sits on the track (20 Hz at the left end, 20 kHz at the right). */
    float xOf (float hz) const noexcept;
    /** The track's top (the track is 9 px high; the bottom 11 px hold the caption). */
    float trackTop() const noexcept;
    /** True while the low-cut handle is the active one. */
    bool lowActive() const noexcept { return lowHandle; }

    /** Moves the active handle to the mouse x, within its limits, and repaints. */
    void moveTo (float x);

private:
    FxSlotParams& params;
    bool lowHandle = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RcCutSlider)
};

/** One of the tone strip's three small mode buttons: a press with any button toggles its mode
    field between 0 and 1 (one atomic exchange) and the icon follows at once. Kind 0 draws the
    low cut's slope, kind 1 the high cut's, kind 2 the tone curve. Thread: message. */
class RcModeButton : public juce::Component
{
public:
    RcModeButton (std::atomic<int>& mode, int kind);
    ~RcModeButton() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    /** The icon's path at the current size for the given mode (exposed for tests). */
    juce::Path icon (int modeValue) const;

    int getKind() const noexcept { return kind; }

private:
    std::atomic<int>& mode;
    const int kind;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RcModeButton)
};

