/*
 * Fills a page of sample modulation widgets with fixed values. The constructor writes depths into
 * the amount records, wraps three of them in targets that hold their addresses, and gives each
 * target's address to a knob; the curve editor takes its record directly. Records, targets and
 * knobs therefore belong to one object and refer to each other by pointer. resized places the
 * children and stores the rail's rectangle, which paint then draws, since the rail is not a child
 * component.
 */
#include "ui/inspect/ModulationSheet.h"
#include "ui/kit/MenuSeam.h"
#include "ui/style/Palette.h"
#include "ui/style/Rail.h"
#include "ui/style/Styles.h"
#include "ui/style/SynthUI.h"

ModulationSheet::ModulationSheet()
{
    setName ("modulationSheet");
    for (auto* a : { &allAmounts.cc74, &allAmounts.pressure, &allAmounts.pitchbend, &allAmounts.velocity, &allAmounts.modWheel,
                     &allAmounts.keyTrack, &allAmounts.keyFollow })
        a->store (0.5f);
    // The per-index sources get the same 0.5 as the single ones above, so no source of this knob
    // is left at its initial depth.
    for (size_t i = 0; i < 4; ++i)
    {
        allAmounts.lfo[i].store (0.5f);
        allAmounts.env[i].store (0.5f);
    }
    allTarget = { "All sources", "", -1.0f, 1.0f, &allAmounts, {} };
    cutoffAmounts.lfo[0].store (1.0f);
    // The knob's range of 20 to 20000 is a ratio of 1000, about 9.97 octaves, so a span of -10 to
    // 10 octaves covers it from end to end.
    cutoffTarget = { "Cutoff", "oct", -10.0f, 10.0f, &cutoffAmounts, {} };
    faderAmounts.pressure.store (0.3f);
    faderTarget = { "Volume", "", -1.0f, 1.0f, &faderAmounts, {} };

    // Shared wiring for the three knobs. Range and value are set before the call because
    // updateText, run last, prints the current value once the format and target are in place. The
    // target is kept by address, so it has to be a member, not a local. The label's name derives
    // from the knob's: "sheet_all" gives "sheet_allLabel".
    auto knob = [this] (ModulatableSlider& k, const char* name, ModulationTarget& t, juce::Label& label, const char* caption)
    {
        k.setName (name);
        DS::applySmartFormat (k);
        k.paramId = name;
        k.target = &t;
        label.setName (juce::String (name) + "Label");
        label.setText (caption, juce::dontSendNotification);
        label.setJustificationType (juce::Justification::centred);
        addAndMakeVisible (k);
        addAndMakeVisible (label);
        k.updateText();
    };
    sheetAll.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    sheetAll.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 70, 18);
    sheetAll.setRange (0.0, 1.0);
    sheetAll.setValue (0.5, juce::dontSendNotification);
    knob (sheetAll, "sheet_all", allTarget, allLabel, "ALL SOURCES");

    sheetCutoff.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    sheetCutoff.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 80, 18);
    sheetCutoff.setRange (20.0, 20000.0);
    // Puts 1000 at half travel; on a linear scale it would sit at about 5 % (980 of 19980). The
    // skew is computed from the current range, so this follows setRange.
    sheetCutoff.setSkewFactorFromMidPoint (1000.0);
    sheetCutoff.setValue (1000.0, juce::dontSendNotification);
    knob (sheetCutoff, "sheet_cutoff", cutoffTarget, cutoffLabel, "CUTOFF");

    sheetFader.setSliderStyle (juce::Slider::LinearHorizontal);
    sheetFader.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    sheetFader.setRange (0.0, 1.0);
    sheetFader.setValue (0.6, juce::dontSendNotification);
    knob (sheetFader, "sheet_fader", faderTarget, faderLabel, "FADER");

    keyCurve.amounts = &curveAmounts;
    // Flat at 127 below note 60, then a straight fall to 0 at note 127. The divisor 67 is 127 -
    // 60, so note 60 still gives 127 without a step, and note 100 gives 27 * 127 / 67, rounded to
    // 51.
    for (int k = 0; k < 128; ++k)
        curveAmounts.keyCurve[(size_t) k].store ((uint8_t) (k < 60 ? 127 : juce::roundToInt ((127 - k) * 127.0f / 67.0f)));
    addAndMakeVisible (keyCurve);

    menuButton.setName ("menuButton");
    // The menu is built afresh at each click, so the submenu is whatever Styles::menu() returns at
    // that moment.
    menuButton.onClick = [this]
    {
        juce::PopupMenu m;
        m.addSubMenu ("Style", Styles::menu());
        MenuSeam::montrer (m, juce::PopupMenu::Options().withTargetComponent (&menuButton), {});
    };
    saveButton.setName ("saveButton");
    previousButton.setName ("previousButton");
    nextButton.setName ("nextButton");
    // The list type is spelled out because the buttons are of different classes and no common
    // pointer type could be deduced.
    for (auto* b : std::initializer_list<juce::Button*> { &menuButton, &saveButton, &previousButton, &nextButton })
        addAndMakeVisible (*b);

    filmstrip.setName ("filmstrip");
    filmstrip.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    filmstrip.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    filmstrip.setRange (0.0, 1.0);
    filmstrip.setValue (0.7, juce::dontSendNotification);
    filmstrip.setLookAndFeel (&getSharedKnobSpriteLookAndFeel());
    thinSlider.setName ("thinSlider");
    thinSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    thinSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    thinSlider.setRange (0.0, 1.0);
    thinSlider.setValue (0.5, juce::dontSendNotification);
    thinSlider.setColour (juce::Slider::thumbColourId, juce::Colour (0xffe8e8e8));
    thinSlider.setLookAndFeel (&getSharedThinSliderLookAndFeel());
    ghostSlider.setName ("ghostSlider");
    ghostSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    ghostSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    ghostSlider.setLookAndFeel (&fantome);
    for (auto* s : { &filmstrip, &thinSlider, &ghostSlider })
        addAndMakeVisible (*s);
}

ModulationSheet::~ModulationSheet()
{
    // A component does not own its look, so the three looks set in the constructor are let go
    // before the sliders and fantome are destroyed.
    for (auto* s : { &filmstrip, &thinSlider, &ghostSlider })
        s->setLookAndFeel (nullptr);
}

void ModulationSheet::resized()
{
    // Each removeFrom call cuts its strip off the remaining rectangle, so the order of the lines
    // is the layout: moving one shifts everything after it.
    auto r = getLocalBounds();
    auto knobs = r.removeFromLeft (330);
    auto top = knobs.removeFromTop (150);
    sheetAll.setBounds (top.removeFromLeft (150).withTrimmedBottom (16));
    allLabel.setBounds (sheetAll.getX(), sheetAll.getBottom(), 150, 16);
    top.removeFromLeft (20);
    sheetCutoff.setBounds (top.removeFromLeft (110).withTrimmedBottom (56));
    cutoffLabel.setBounds (sheetCutoff.getX(), sheetCutoff.getBottom(), 110, 16);
    knobs.removeFromTop (8);
    faderLabel.setBounds (knobs.removeFromTop (16).withWidth (60));
    sheetFader.setBounds (knobs.removeFromTop (40).withWidth (300));

    r.removeFromLeft (20);
    auto right = r;
    keyCurve.setBounds (right.removeFromTop (110).withWidth (300));
    right.removeFromTop (12);
    auto icons = right.removeFromTop (24);
    menuButton.setBounds (icons.removeFromLeft (24));
    icons.removeFromLeft (8);
    saveButton.setBounds (icons.removeFromLeft (40).withSizeKeepingCentre (40, 20));
    icons.removeFromLeft (8);
    previousButton.setBounds (icons.removeFromLeft (24));
    nextButton.setBounds (icons.removeFromLeft (24));
    icons.removeFromLeft (16);
    filmstrip.setBounds (icons.removeFromLeft (48).withHeight (48));
    right.removeFromTop (8);
    thinSlider.setBounds (right.removeFromTop (20).withWidth (180));
    right.removeFromTop (4);
    ghostSlider.setBounds (right.removeFromTop (20).withWidth (180));
    // Kept for paint: a 28 pixel strip on the right edge, at most 200 high. At 800 by 264 it is x
    // 772, height 200.
    railArea = { getWidth() - 28, 0, 28, juce::jmin (getHeight(), 200) };
}

void ModulationSheet::paint (juce::Graphics& g)
{
    Rail::dessiner (g, railArea.toFloat(), "PRESETS", false);
}
