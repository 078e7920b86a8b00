#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** Draws rotary sliders as one frame of the knob filmstrip `MacroKnob.png` (31 frames stacked from
    top to bottom); nothing at all while the sprite is invalid. Thread: message. */
class KnobSpriteLookAndFeel : public juce::LookAndFeel_V4
{
public:
    KnobSpriteLookAndFeel();
    ~KnobSpriteLookAndFeel() override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    /** Frame shown at a proportion (0..1): round(p x 30), limited to 0..30. */
    static int frameFor (float proportion) noexcept;
    /** Frame height of a filmstrip of the given height (integer division by 31). */
    static int frameHeight (int imageHeight) noexcept { return imageHeight / 31; }

    juce::Image sprite;
};

/** Draws linear sliders as a thin track with a round thumb in the slider's thumb colour. */
class ThinSliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ~ThinSliderLookAndFeel() override;
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
};

/** Draws linear sliders as nothing: for invisible sliders over controls their owner paints. */
class LookFantome : public juce::LookAndFeel_V4
{
public:
    ~LookFantome() override;
    void drawLinearSlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider::SliderStyle,
                           juce::Slider&) override {}
};

/** The process's instances (built on first use, alive until exit). Thread: message. */
KnobSpriteLookAndFeel& getSharedKnobSpriteLookAndFeel();
ThinSliderLookAndFeel& getSharedThinSliderLookAndFeel();
