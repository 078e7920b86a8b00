/*
 * Edits the noise layer's settings with toggles, menus and four knobs that act directly on the
 * engine's parameters. The constructor loads the current values silently, then attaches the
 * callbacks that store later changes. Clicks that affect other controls also call
 * refreshEnablement(), which greys out what does not apply. The panel keeps a reference to the
 * engine, which must outlive it.
 */
#include "ui/synth/NoiseEditPanel.h"
#include "ui/modulation/KnobBinding.h"
#include "ui/style/SynthUI.h"

namespace
{
// These three arrays run in step with knobs and captions. The order matters beyond the names:
// refreshEnablement() and resized() treat 0 and 1 as the pitch pair and 2 and 3 as the filter
// pair.
const int knobRows[] = { SynthIdx::noiseTuneSemis, SynthIdx::noiseFineCents, SynthIdx::noiseFilterCutoffHz, SynthIdx::noiseFilterReso };
const char* const knobCaptions[] = { "TUNE", "FINE", "CUTOFF", "RESO" };
const char* const knobMembers[] = { "tuneKnob", "fineKnob", "cutoffKnob", "resoKnob" };
} // namespace

NoiseEditPanel::NoiseEditPanel (MoogEngine& e, juce::LookAndFeel& laf) : engine (e)
{
    setName ("noiseEditPanel");
    setOpaque (true);   // paint() covers the whole area
    auto& p = engine.params;
    titleLabel.setName ("titleLabel");
    titleLabel.setText ("NOISE", juce::dontSendNotification);
    titleLabel.setFont (juce::Font (13.0f, juce::Font::bold));
    titleLabel.setColour (juce::Label::textColourId, SynthUI::TEXT_HI);
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (titleLabel);

    // Shared set-up for the toggle buttons. The state is set without notification, so opening the
    // panel writes nothing to the engine.
    auto toggle = [this, &laf] (juce::TextButton& b, const char* member, const char* tip, bool on)
    {
        b.setName (member);
        b.setClickingTogglesState (true);
        b.setLookAndFeel (&laf);
        b.setTooltip (tip);
        b.setToggleState (on, juce::dontSendNotification);
        addAndMakeVisible (b);
    };
    toggle (directOutButton, "directOutButton",
            "Noise skips the ladder AND the Voice FX chain entirely, straight to output - truly unfiltered by the main signal path",
            p.noiseDirectOut.load());
    toggle (monoButton, "monoButton", "Share one noise signal across every voice, so a chord doesn't stack independent copies",
            p.noiseMono.load());
    toggle (keytrackButton, "keytrackButton",
            "Off = fixed frequency (same pitch on every note). On = follows the keyboard like a normal oscillator",
            p.noiseKeytrack.load());
    toggle (loopButton, "loopButton", "Loop the Noise Box file for as long as the note is held", ! p.noiseOneShot.load());
    toggle (oneShotButton, "oneShotButton", "Play the Noise Box file once from its start on every note, then silence",
            p.noiseOneShot.load());
    // Grouped after their states are set from opposite readings of noiseOneShot, so one of the two
    // starts on. From then on, switching one on switches the other off.
    loopButton.setRadioGroupId (4201, juce::dontSendNotification);
    oneShotButton.setRadioGroupId (4201, juce::dontSendNotification);

    // Toggles report through their click, so hovering writes nothing; of the LOOP / ONE SHOT
    // pair, the one that turns on stores.
    directOutButton.onClick = [this] { engine.params.noiseDirectOut.store (directOutButton.getToggleState()); };
    monoButton.onClick = [this]
    {
        engine.params.noiseMono.store (monoButton.getToggleState());
        refreshEnablement();
    };
    keytrackButton.onClick = [this]
    {
        engine.params.noiseKeytrack.store (keytrackButton.getToggleState());
        refreshEnablement();
    };
    // The group's change can also send a click to the button being switched off. The test on the
    // state keeps that click from storing a value, and clicking LOOP when it is already on just
    // stores false again.
    loopButton.onClick = [this]
    {
        if (loopButton.getToggleState())
            engine.params.noiseOneShot.store (false);
    };
    oneShotButton.onClick = [this]
    {
        if (oneShotButton.getToggleState())
            engine.params.noiseOneShot.store (true);
    };

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        auto& k = knobs[i];
        k.setName (knobMembers[i]);
        k.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        k.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 54, 18);
        k.setLookAndFeel (&laf);
        k.setColour (juce::Slider::textBoxTextColourId, SynthUI::TEXT_HI);
        k.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::transparentBlack);
        k.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        // The row number picks the parameter this knob edits, so a wrong entry in knobRows would
        // leave the caption right and the target wrong.
        bindKnob (k, engine.params.ref (knobRows[i]));
        auto& c = captions[i];
        c.setName (juce::String (knobMembers[i]) + "Label");
        c.setText (knobCaptions[i], juce::dontSendNotification);
        c.setJustificationType (juce::Justification::centred);
        c.setColour (juce::Label::textColourId, SynthUI::TEXT_MID);
        c.setFont (juce::Font (12.0f, juce::Font::bold));
    }
    // The order the panel's children are added in: title, buttons, knobs with captions, menus.
    for (size_t i : { 0, 1 })
    {
        addAndMakeVisible (knobs[i]);
        addAndMakeVisible (captions[i]);
    }

    // Shared set-up for the two menus. Item ids start at 1 because a combo box uses 0 for no
    // selection; each stored value is therefore its id less one, and "Pink", id 2, is stored as 1.
    auto menu = [this] (juce::ComboBox& box, const char* member, juce::StringArray items, int selected)
    {
        box.setName (member);
        box.addItemList (items, 1);
        box.setSelectedId (selected, juce::dontSendNotification);
        box.setColour (juce::ComboBox::backgroundColourId, SynthUI::INSET);
        box.setColour (juce::ComboBox::outlineColourId, SynthUI::BORDER);
        box.setColour (juce::ComboBox::textColourId, SynthUI::TEXT_HI);
        box.setColour (juce::ComboBox::arrowColourId, SynthUI::ACCENT);
        addAndMakeVisible (box);
    };
    // The clamp keeps an out-of-range parameter from selecting a missing item: a stored 5 shows
    // "Brown", id 3. The parameter itself keeps its 5 until the user picks another colour.
    menu (colourBox, "colourBox", { "White", "Pink", "Brown" }, juce::jlimit (0, 2, p.noiseColor.load()) + 1);
    colourBox.setTooltip ("Colour of the built-in noise generator (ignored when a Noise Box WAV is loaded)");
    colourBox.onChange = [this] { engine.params.noiseColor.store (colourBox.getSelectedId() - 1); };
    toggle (filterButton, "filterButton", "Give the noise layer its own filter, separate from the main ladder/Voice FX filters",
            p.noiseFilterEnabled.load());
    filterButton.onClick = [this]
    {
        engine.params.noiseFilterEnabled.store (filterButton.getToggleState());
        refreshEnablement();
    };
    menu (filterTypeBox, "filterTypeBox", { "LP", "HP", "BP" }, juce::jlimit (0, 2, p.noiseFilterType.load()) + 1);
    filterTypeBox.onChange = [this] { engine.params.noiseFilterType.store (filterTypeBox.getSelectedId() - 1); };
    for (size_t i : { 2, 3 })
    {
        addAndMakeVisible (knobs[i]);
        addAndMakeVisible (captions[i]);
    }

    // Runs once every toggle has its state, since the enablement is read from the buttons.
    // setSize() then triggers resized() and lays out the finished panel.
    refreshEnablement();
    setSize (220, 360);
}

NoiseEditPanel::~NoiseEditPanel()
{
    // The look-and-feel belongs to the caller, and JUCE expects components to drop it before it
    // goes away. Children that were never given one are unaffected.
    for (auto* c : getChildren())
        c->setLookAndFeel (nullptr);
}

// Only greys controls out; their values and the engine's stay as they are. noiseFile is read at
// the time of the call, so a recording loaded later shows here only after the next call.
void NoiseEditPanel::refreshEnablement()
{
    const bool fileLoaded = engine.params.noiseFile.isNotEmpty();
    for (juce::Component* c : { (juce::Component*) &knobs[0], (juce::Component*) &knobs[1], (juce::Component*) &keytrackButton,
                                (juce::Component*) &loopButton, (juce::Component*) &oneShotButton })
        c->setEnabled (fileLoaded);
    // A keytracked noise follows each note's pitch, so sharing one signal is not offered while
    // keytrack is on.
    monoButton.setEnabled (! keytrackButton.getToggleState());
    const bool filterOn = filterButton.getToggleState();
    for (juce::Component* c : { (juce::Component*) &filterTypeBox, (juce::Component*) &knobs[2], (juce::Component*) &knobs[3] })
        c->setEnabled (filterOn);
}

// Cuts rows off the top of r, so the order of the statements is the order on screen. At 220 x 360
// the inner area is 204 x 344 and the rows with their gaps use 332, which leaves 12 px at the
// bottom. A new row needs more than that only if the panel grows too.
void NoiseEditPanel::resized()
{
    auto r = getLocalBounds().reduced (8);
    const int half = r.getWidth() / 2;
    // Takes the row by value, so r moves on only through removeFromTop() at the call. An odd width
    // gives the spare pixel to the right half: 205 splits into 102 and 103.
    auto halves = [half] (juce::Rectangle<int> row)
    {
        auto left = row.removeFromLeft (half);
        return std::pair { left, row };
    };
    titleLabel.setBounds (r.removeFromTop (20));
    r.removeFromTop (4);
    // Three rows of 24 use 72 of the 78 px; the other 6 form a gap before the LOOP and ONE SHOT
    // row.
    auto block = r.removeFromTop (78);
    for (auto* b : { &directOutButton, &monoButton, &keytrackButton })
        b->setBounds (block.removeFromTop (24).reduced (0, 2));
    r.removeFromTop (2);
    {
        auto [left, right] = halves (r.removeFromTop (24));
        loopButton.setBounds (left.reduced (0, 2).withTrimmedRight (2));
        oneShotButton.setBounds (right.reduced (0, 2).withTrimmedLeft (2));
    }
    // Each call uses up 68 px of r, 54 for the knobs and 14 for their captions. first must be 0 or
    // 2 to keep a pair together.
    auto knobPair = [&] (size_t first)
    {
        auto [left, right] = halves (r.removeFromTop (54));
        knobs[first].setBounds (left.reduced (6, 0));
        knobs[first + 1].setBounds (right.reduced (6, 0));
        auto [capLeft, capRight] = halves (r.removeFromTop (14));
        captions[first].setBounds (capLeft);
        captions[first + 1].setBounds (capRight);
    };
    r.removeFromTop (6);
    knobPair (0);
    r.removeFromTop (6);
    colourBox.setBounds (r.removeFromTop (22));
    r.removeFromTop (6);
    {
        auto [left, right] = halves (r.removeFromTop (22));
        filterButton.setBounds (left.reduced (2, 0));
        filterTypeBox.setBounds (right.reduced (2, 0));
    }
    r.removeFromTop (6);
    knobPair (2);
}

void NoiseEditPanel::paint (juce::Graphics& g)
{
    // An opaque component gets no background from its parent, so without this fill old pixels
    // would remain between the controls.
    g.fillAll (SynthUI::CARD);
    g.setColour (SynthUI::BORDER);
    g.drawRect (getLocalBounds(), 1);
}
