#pragma once
#include "ui/style/QuietCaret.h"
#include <juce_gui_basics/juce_gui_basics.h>

/** The look-and-feel shared by the engine and effect editors, the preset bars and dialogs; the
    main editor installs one shared instance as the framework's default. Colours come from the
    SynthUI palette globals; text buttons take one of five looks after their properties
    (`bandePanneau`, `pastilleCouche` with `eteinte`, `morlixSelector` with `legendeCouleur`,
    `switchLook` for an on/off switch drawn as a track and thumb beside its text, and the plain
    button, with `neon` for a glow when on). Thread: message. */
class SynthLAF : public juce::LookAndFeel_V4
{
public:
    juce::CaretComponent* createCaretComponent (juce::Component* owner) override { return new QuietCaret (owner); }
    SynthLAF();
    ~SynthLAF() override;

    /** Fills the colour table from the palette globals; run again after every style change. */
    void appliquerCouleurs();

    /** Where a `switchLook` button draws its track, at its left. */
    static juce::Rectangle<float> switchTrack (const juce::Button&);

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>&, const juce::String&) override;
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;
    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&, juce::Image&) override;
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    void drawComboBoxTextWhenNothingSelected (juce::Graphics&, juce::ComboBox&, juce::Label&) override;
    /** A combo box's text while nothing is chosen, in the box's own text colour made readable on
        its ground (the framework halves the look's colour, which no style can read): shared by
        the looks. Thread: message. */
    static void drawNothingSelected (juce::Graphics&, juce::ComboBox&, juce::Label&);
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea, juce::TextLayout&) override;

    /** Where a selector button (property `morlixSelector`) writes its name, and in which font:
        between the note mark and the chip. A longer name is cut with an ellipsis. */
    struct SelectorName
    {
        juce::Font font;
        juce::Rectangle<float> area;
    };
    static SelectorName selectorName (const juce::Button& b);

private:
    void drawModelSelectorText (juce::Graphics&, juce::TextButton&);
};

namespace lookutil
{
/** The colour with its alpha byte multiplied by f (rounded, at most 255). */
juce::Colour alphaTimes (juce::Colour c, float f);
/** The font made smaller, down to 9 px (or its own height when that is less), until `text` fits
    in `width`. */
juce::Font fitted (juce::Font f, const juce::String& text, float width);
/** Places a combo box's text left of its arrow in a font that fits its widest item. */
void placeComboText (juce::ComboBox& box, juce::Label& label, juce::Font font);
/** True when the component or one of its parents is disabled. */
bool inactif (const juce::Component& c);
} // namespace lookutil
