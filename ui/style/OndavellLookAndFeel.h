#pragma once
#include "ui/style/QuietCaret.h"
#include <juce_gui_basics/juce_gui_basics.h>

/** The look-and-feel of the full editor: colours from the DS palette (pop-up menus from the
    SynthUI palette), its own button backgrounds with the accent bar of a selected radio member,
    labels, linear sliders with bipolar fills, and knobs by PotardMorlix. Thread: message. */
class OndavellLookAndFeel : public juce::LookAndFeel_V4
{
public:
    juce::CaretComponent* createCaretComponent (juce::Component* owner) override { return new QuietCaret (owner); }
    OndavellLookAndFeel();
    ~OndavellLookAndFeel() override;

    /** Sets the 30 colour ids from the palette globals; run again after every style change. */
    void appliquerCouleurs();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool highlighted,
                               bool down) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    /** The framework's call-out box: its shadow, translucent fill and outline kept as one picture
        at the device's pixels in the box's image (drawn again for a new size, scale or style), so
        a paint is one blend of it. */
    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&, juce::Image&) override;
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    void drawComboBoxTextWhenNothingSelected (juce::Graphics&, juce::ComboBox&, juce::Label&) override;
};
