/*
 * Ties three toggle buttons and three knobs to one shared GlobalPerformanceParams record. A click
 * writes its button's new state straight into the record's atomic field, while the knobs are bound
 * through the rows and macro ids of GlobalPerformanceRows. syncFromParams() goes the other way,
 * from record to controls, and sends no notification, so the two directions don't feed each other.
 * The panel keeps a reference to the record, which must outlive it.
 */
#include "ui/mixer/GlobalPerfPanel.h"
#include "core/modulation/GlobalPerformanceRows.h"
#include "ui/modulation/KnobBinding.h"
#include "ui/style/Palette.h"

GlobalPerfPanel::GlobalPerfPanel (GlobalPerformanceParams& p) : params (p)
{
    setOpaque (true);   // paint() covers the whole area
    globalButton.setName ("globalButton");
    globalButton.setClickingTogglesState (true);
    globalButton.setTooltip ("Override every Sampler + Synth layer's own Mono/Legato/Glide/Tune/Fine with the settings below"
                             " - each layer's own setting is untouched and comes right back the instant this is off");
    // The button has already flipped when onClick runs, so getToggleState() gives the new state,
    // not the one before the click.
    globalButton.onClick = [this] { params.enabled = globalButton.getToggleState(); };
    addAndMakeVisible (globalButton);
    setupToggle (monoButton, "monoButton", params.mono);
    setupToggle (legatoButton, "legatoButton", params.legato);

    static const char* const names[] { "glideKnob", "tuneKnob", "fineKnob" };
    static const char* const captions[] { "GLIDE", "TUNE", "FINE" };
    for (int i = 0; i < 3; ++i)
    {
        auto& k = knobs[(size_t) i];
        k.setName (names[i]);
        k.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        k.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 60, 16);
        // The index i picks the row, the macro id, the name and the caption together, so both name
        // arrays must stay in the row order of GlobalPerformanceRows.
        bindKnob (k, GlobalPerformanceRows::ref (params, i), GlobalPerformanceRows::macroId (i));
        addAndMakeVisible (k);
        auto& l = labels[(size_t) i];
        l.setText (captions[i], juce::dontSendNotification);
        l.setJustificationType (juce::Justification::centred);
        l.setFont (juce::Font (10.0f, juce::Font::bold));
        addAndMakeVisible (l);
    }
    applyColours();
    syncFromParams();
}

void GlobalPerfPanel::lookAndFeelChanged()
{
    // Before the children hear the change, so the knobs' value boxes are made in the new colours.
    applyColours();
    repaint();
}

void GlobalPerfPanel::applyColours()
{
    using namespace SynthUI;
    // setColour stores a fixed colour in the component, so a palette change reaches these controls
    // only when this method runs again.
    globalButton.setColour (juce::TextButton::buttonColourId, INSET);
    globalButton.setColour (juce::TextButton::buttonOnColourId, ACCENT);
    globalButton.setColour (juce::TextButton::textColourOffId, TEXT_MID);
    globalButton.setColour (juce::TextButton::textColourOnId, INSET);
    for (auto* b : { &monoButton, &legatoButton })
    {
        b->setColour (juce::TextButton::buttonColourId, INSET);
        b->setColour (juce::TextButton::buttonOnColourId, TRACK);
        b->setColour (juce::TextButton::textColourOffId, TEXT_LO);
        b->setColour (juce::TextButton::textColourOnId, ACCENT);
    }
    for (auto& k : knobs)
    {
        k.setColour (juce::Slider::rotarySliderFillColourId, ACCENT);
        k.setColour (juce::Slider::thumbColourId, ACCENT);
        k.setColour (juce::Slider::textBoxTextColourId, TEXT_HI);
        // With a clear background and outline, the value box shows the panel's own fill behind its
        // text.
        k.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::transparentBlack);
        k.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    }
    for (auto& l : labels)
        l.setColour (juce::Label::textColourId, TEXT_LO);
}

void GlobalPerfPanel::setupToggle (juce::TextButton& b, const char* name, std::atomic<bool>& field)
{
    b.setName (name);
    b.setClickingTogglesState (true);
    // Both captures are references: the button is a member of this panel and the field belongs to
    // the record, so neither may be a temporary.
    b.onClick = [&b, &field] { field = b.getToggleState(); };
    addAndMakeVisible (b);
}

void GlobalPerfPanel::syncFromParams()
{
    // Without dontSendNotification, onClick would run and write the value just read back into the
    // record.
    globalButton.setToggleState (params.enabled.load(), juce::dontSendNotification);
    monoButton.setToggleState (params.mono.load(), juce::dontSendNotification);
    legatoButton.setToggleState (params.legato.load(), juce::dontSendNotification);
    for (int i = 0; i < 3; ++i)
        knobs[(size_t) i].setValue (GlobalPerformanceRows::ref (params, i).read(), juce::dontSendNotification);
}

void GlobalPerfPanel::paint (juce::Graphics& g)
{
    g.fillAll (SynthUI::INSET);
    g.setColour (SynthUI::ACCENT);
    g.fillRect (0, 0, juce::jmin (getWidth(), 3), getHeight());
    // The border goes on last and runs over the outer pixel of the accent stripe, leaving two of
    // its three pixels inside the frame.
    g.setColour (SynthUI::BORDER);
    g.drawRect (getLocalBounds(), 1);
}

void GlobalPerfPanel::resized()
{
    auto area = getLocalBounds().reduced (6);
    auto take = [&area] (juce::Component& c, int h, int gap)
    {
        // Both cuts are limited to the height left, so a short panel squeezes its lower controls
        // to nothing instead of overlapping them. The full stack needs 336 px: 12 of margin, 86
        // for the buttons and 238 for the knobs and captions. At 100 px the buttons fit, the first
        // knob gets 2 px and the rest get none.
        c.setBounds (area.removeFromTop (juce::jmin (h, area.getHeight())));
        area.removeFromTop (juce::jmin (gap, area.getHeight()));
    };
    take (globalButton, 24, 6);
    take (monoButton, 22, 4);
    take (legatoButton, 22, 8);
    for (size_t i = 0; i < 3; ++i)
    {
        take (knobs[i], 60, 0);
        take (labels[i], 14, i < 2 ? 8 : 0);
    }
}
