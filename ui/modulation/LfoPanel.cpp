/*
 * Builds one LFO's editing page and carries values both ways between its controls and the shared
 * ModLfoData record. The constructor styles each control, loads it from the record and installs a
 * handler that stores the edit and then calls changed(), which forwards to the owner's onChange.
 * Going back, syncFromData reloads the controls with notifications off, so showing a record is not
 * mistaken for editing it. The division appears twice, as a box and as a reversed knob, and each
 * handler updates the other control. updateSyncMode decides whether the rate knob or the division
 * knob is seen in the place they share.
 */
#include "ui/modulation/LfoPanel.h"
#include "ui/modulation/KnobBinding.h"
#include "core/realtime/LiveSources.h"
#include "ui/kit/RowChooser.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace
{
// The position is the value stored in data.wave, and LfoPreview::waveValue switches on the same
// numbers, so reordering the names alone would put a button on another shape.
const char* const wfNames[6] = { "Sine", "Tri", "Saw", "RevSaw", "Square", "S+H" };
// The position becomes preview.tool: 0 edits points, while 1, 2 and 3 stamp a flat, rising or
// falling cell in LfoPreview::stampCell.
const char* const kToolNames[4] = { "PT", "FLAT", "UP", "DN" };

// A non-zero group makes the buttons exclusive among siblings. Group 0 means no group in JUCE, so
// such a button, like SYNC, switches on and off by itself.
void styleButton (juce::TextButton& b, int group, juce::Colour on, juce::Colour textOff, juce::Colour textOn)
{
    b.setRadioGroupId (group);
    b.setClickingTogglesState (true);
    b.setColour (juce::TextButton::buttonColourId, DS::BG2);
    b.setColour (juce::TextButton::buttonOnColourId, on);
    b.setColour (juce::TextButton::textColourOffId, textOff);
    b.setColour (juce::TextButton::textColourOnId, textOn);
}

void styleBox (juce::ComboBox& c)
{
    c.setColour (juce::ComboBox::backgroundColourId, DS::BG2);
    c.setColour (juce::ComboBox::textColourId, DS::TEXT_MID);
    c.setColour (juce::ComboBox::outlineColourId, DS::BORDER);
}

// Fixed captions are set without notification, like every other text on this page, so no label
// listener runs.
void styleCaption (juce::Label& l, const char* text)
{
    l.setText (text, juce::dontSendNotification);
    l.setFont (juce::Font (9.5f, juce::Font::bold));
    l.setColour (juce::Label::textColourId, DS::TEXT_MID);
    l.setJustificationType (juce::Justification::centred);
}

/** A choice as its row holds it: within the row's range whatever a file or a peer stored. */
int held (ModLfoData::Setting s, const std::atomic<int>& value) { return ModLfoData::settings[(size_t) s].heldWhole (value.load()); }

/** The division's row: the chooser's items, and the knob's range read backwards (knob value =
    lowest + highest division - division). */
constexpr const ParamDesc& divisionRow = ModLfoData::settings[ModLfoData::syncDivSetting];
// Knob value and division always add up to this sum, so one subtraction converts in either
// direction. With a row from 0 to 8 the sum would be 8: division 2 sits at knob value 6, and knob
// value 6 gives division 2 again.
constexpr int divisionEnds = (int) (divisionRow.minimum + divisionRow.maximum);
} // namespace

// The division is brought into the row's range before it is mirrored, so a stored value outside
// the range still lands on the knob's travel.
double LfoPanel::knobForDivision (int d) noexcept { return (double) (divisionEnds - divisionRow.heldWhole (d)); }

// Rounds first, because a drag can give values between two divisions, then clamps and mirrors.
// This undoes knobForDivision for each division in the row.
int LfoPanel::divisionForKnob (double v) noexcept
{
    return divisionEnds - divisionRow.heldWhole ((int) std::round (v));
}

// The text names the division behind the knob position, not the position itself, which runs the
// other way.
juce::String LfoPanel::divisionText (double v) { return rowValueText (divisionRow, divisionForKnob (v), 1.0); }

// Compares the typed text with the name of each division in the row, ignoring case and outer
// spaces, so whatever divisionText shows can be typed back. Text that matches no name gives knob
// value 0.
double LfoPanel::divisionValue (const juce::String& text)
{
    const auto t = text.trim();
    for (int d = (int) divisionRow.minimum; d <= (int) divisionRow.maximum; ++d)
        if (t.equalsIgnoreCase (rowValueText (divisionRow, d, 1.0)))
            return knobForDivision (d);
    return 0.0;
}

// The index counts from 0, while the names built from it count from 1: index 0 gives "lfo1_rate".
// The record is held by reference and the handlers capture this, so the record must outlive the
// panel.
LfoPanel::LfoPanel (ModLfoData& d, int index) : data (d)
{
    const juce::String n (index + 1);
    const juce::Colour cyan (0xff4cc9f0);

    preview.data = &data;
    preview.lfoIndex = index;
    // Edits made in the shape editor leave by the same route as those of the knobs, so the owner
    // has a single callback to watch.
    preview.onChange = [this] { changed(); };
    addAndMakeVisible (preview);

    // The look of a knob; its range, value, texts and double-click value come from its row's
    // binding below.
    auto styleKnob = [&] (ModulatableSlider& k, const char* name)
    {
        k.setName (name);
        k.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        k.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 72, 16);
        k.setColour (juce::Slider::rotarySliderFillColourId, cyan);
        k.setColour (juce::Slider::rotarySliderOutlineColourId, DS::BG0);
        k.setColour (juce::Slider::thumbColourId, cyan);
        k.setColour (juce::Slider::textBoxTextColourId, DS::TEXT_MID);
        k.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        k.setColour (juce::Slider::textBoxBackgroundColourId, DS::BG0);
    };

    for (int i = 0; i < 6; ++i)
    {
        auto& b = waveButtons[(size_t) i];
        b.setButtonText (wfNames[i]);
        b.setName (juce::String ("wave") + wfNames[i]);
        styleButton (b, 200, juce::Colour (0xff1a3a4a), DS::TEXT_LO, cyan);
        // Choosing a waveform also sets the point count to 0, which drops a drawn shape. The next
        // double-click in the preview then starts a new shape from the waveform chosen here.
        b.onClick = [this, i]
        {
            // Radio groups also report the button they switch off.
            if (! waveButtons[(size_t) i].getToggleState())
                return;
            data.wave.store (i);
            data.setNumPoints (0);
            changed();
        };
        addAndMakeVisible (b);
    }
    // held() keeps the index inside the array whatever the record contains. The silent call
    // matters: a notified one would run onClick, which stores the wave and clears the drawn points
    // while the page is only being built.
    waveButtons[(size_t) held (ModLfoData::waveSetting, data.wave)].setToggleState (true, juce::dontSendNotification);

    // One handler shared by the bindings below. It captures only this, so each binding can keep
    // its own copy.
    const auto edited = [this] { changed(); };
    styleKnob (rateKnob, "rateKnob");
    bindKnob (rateKnob, data.ref (ModLfoData::rateValue), "lfo" + n + "_rate", edited);
    addAndMakeVisible (rateKnob);

    // The division knob turns against the stored division (clockwise is faster): the row's
    // range read backwards, its texts the division names, the row's default 1/4 at mid-travel.
    static_assert (divisionRow.maximum - divisionRow.defaultValue == divisionRow.defaultValue - divisionRow.minimum);
    styleKnob (syncDivKnob, "syncDivKnob");
    KnobOptions division;
    // The knob moves continuously but the record holds whole divisions, so the store and the box
    // update are skipped while the rounded division stays the same.
    division.onValue = [this] (double v)
    {
        const int div = divisionForKnob (v);
        if (div != data.syncDiv.load())
        {
            data.syncDiv.store (div);
            RowChooser::show (syncDivBox, divisionRow, div);
        }
        return true;
    };
    division.text = [] (double v) { return divisionText (v); };
    // Bound through a getter instead of data.ref, because the record holds the division itself and
    // the knob needs its mirrored value.
    bindKnob (syncDivKnob,
              { divisionRow, [this] { return (float) knobForDivision (data.syncDiv.load()); } },
              "lfo" + n + "_syncdiv", edited, std::move (division));
    // Typed text is looked up among the division names instead of being read as a number.
    syncDivKnob.valueFromTextFunction = [] (const juce::String& t) { return divisionValue (t); };
    // Added without being made visible; the updateSyncMode call further down decides whether it
    // shows.
    addChildComponent (syncDivKnob);

    styleKnob (depthKnob, "depthKnob");
    bindKnob (depthKnob, data.ref (ModLfoData::depthValue), {}, edited);
    addAndMakeVisible (depthKnob);
    // The watched value lives in a table shared by the LFOs, so the index is limited to its four
    // entries before the address is taken.
    depthKnob.liveValue = &LfoLiveSource::routingDepth[(size_t) juce::jlimit (0, 3, index)];

    styleKnob (phaseKnob, "phaseKnob");
    // Keep this ahead of the two assignments below: onValueChange holds one function, so whichever
    // is assigned last is the one that runs, and that has to be applyPhase.
    bindKnob (phaseKnob, data.ref (ModLfoData::phaseValue), "lfo" + n + "_phase", edited);
    // The phase snaps to the shape editor's grid when asked: the page writes it itself.
    phaseKnob.onValueChange = [this] { applyPhase (false); };
    // Switching the snap on moves the current phase to the grid at once; applyPhase ignores the
    // switch going off.
    phaseKnob.onSnapChanged = [this] { applyPhase (true); };
    addAndMakeVisible (phaseKnob);

    syncButton.setName ("syncButton");
    styleButton (syncButton, 0, juce::Colour (0xff1a3a4a), DS::TEXT_LO, cyan);
    syncButton.setToggleState (data.synced.load(), juce::dontSendNotification);
    // The button has already flipped when onClick runs, so its state is the new mode. The store
    // comes before updateSyncMode, which reads the record and not the button.
    syncButton.onClick = [this]
    {
        data.synced.store (syncButton.getToggleState());
        updateSyncMode();
        changed();
    };
    addAndMakeVisible (syncButton);

    syncDivBox.setName ("syncDivBox");
    RowChooser::fill (syncDivBox, divisionRow);
    RowChooser::show (syncDivBox, divisionRow, data.syncDiv.load());
    styleBox (syncDivBox);
    // The knob follows silently, otherwise its own handler would run for the same edit. It is set
    // from the stored division, mirrored like any other knob value.
    syncDivBox.onChange = [this]
    {
        data.syncDiv.store (RowChooser::chosen (syncDivBox, divisionRow));
        syncDivKnob.setValue (knobForDivision (data.syncDiv.load()), juce::dontSendNotification);
        changed();
    };
    addAndMakeVisible (syncDivBox);

    styleCaption (rateLabel, "RATE");
    styleCaption (depthLabel, "DEPTH");
    styleCaption (phaseLabel, "PHASE");
    for (auto* l : { &rateLabel, &depthLabel, &phaseLabel })
        addAndMakeVisible (*l);
    // Has to follow the code that adds the rate knob and captions its label: addAndMakeVisible
    // would show the knob again, and styleCaption would put "RATE" back over "DIV" in a synced
    // record.
    updateSyncMode();

    hintLabel.setName ("hintLabel");
    hintLabel.setText ("Animate preview shows LFO shape at current playhead", juce::dontSendNotification);
    hintLabel.setFont (juce::Font (9.0f));
    hintLabel.setColour (juce::Label::textColourId, DS::TEXT_LO);
    hintLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (hintLabel);

    styleKnob (smoothKnob, "smoothKnob");
    bindKnob (smoothKnob, data.ref (ModLfoData::smoothValue), "lfo" + n + "_smooth", edited);
    addAndMakeVisible (smoothKnob);
    styleCaption (smoothLabel, "SMOOTH");
    addAndMakeVisible (smoothLabel);

    styleKnob (delayKnob, "delayKnob");
    bindKnob (delayKnob, data.ref (ModLfoData::delayValue), "lfo" + n + "_delay", edited);
    addAndMakeVisible (delayKnob);
    styleCaption (delayLabel, "DELAY");
    addAndMakeVisible (delayLabel);

    for (int i = 0; i < 4; ++i)
    {
        auto& b = toolButtons[(size_t) i];
        b.setButtonText (kToolNames[i]);
        b.setName (juce::String ("tool") + kToolNames[i]);
        styleButton (b, 77, juce::Colour (0xffb87020), DS::TEXT_LO, juce::Colour (0xff1a0e00));
        // The tool is a setting of the editor and not part of the record, so changed() is not
        // called.
        b.onClick = [this, i]
        {
            if (toolButtons[(size_t) i].getToggleState())
                preview.tool = i;
        };
        addAndMakeVisible (b);
    }
    toolButtons[0].setToggleState (true, juce::dontSendNotification);

    gridLabel.setText ("GRID", juce::dontSendNotification);
    gridLabel.setFont (juce::Font (9.0f, juce::Font::bold));
    gridLabel.setColour (juce::Label::textColourId, DS::TEXT_LO);
    gridLabel.setJustificationType (juce::Justification::centredRight);
    addAndMakeVisible (gridLabel);
    gridBox.setName ("gridBox");
    // The step count doubles as the item id, so the selected id can go straight to and from
    // data.gridX without a table.
    for (int steps : { 2, 4, 8, 16 })
        gridBox.addItem (juce::String (steps), steps);
    gridBox.setSelectedId (held (ModLfoData::gridXSetting, data.gridX), juce::dontSendNotification);
    styleBox (gridBox);
    // The repaint shows the new grid in the preview. The phase is left where it is, even with
    // snapping on, until the phase knob or its snap switch is used.
    gridBox.onChange = [this]
    {
        data.gridX.store (gridBox.getSelectedId());
        preview.repaint();
        changed();
    };
    addAndMakeVisible (gridBox);

    directionBox.setName ("directionBox");
    const auto& directionRow = ModLfoData::settings[ModLfoData::directionSetting];
    RowChooser::fill (directionBox, directionRow);
    RowChooser::show (directionBox, directionRow, data.direction.load());
    styleBox (directionBox);
    directionBox.setTooltip ("Sens de lecture du LFO : Forward, Reverse, Ping-Pong");
    // The row is looked up again here because directionRow is a local reference of the
    // constructor, while this handler runs long after it has returned.
    directionBox.onChange = [this]
    {
        data.direction.store (RowChooser::chosen (directionBox, ModLfoData::settings[ModLfoData::directionSetting]));
        changed();
    };
    addAndMakeVisible (directionBox);

    static const char* const trigNames[3] = { "FREE", "RETRIG", "ENV" };
    for (int m = 0; m < 3; ++m)
    {
        auto& b = trigButtons[(size_t) m];
        b.setButtonText (trigNames[m]);
        b.setName (juce::String ("trig") + trigNames[m]);
        styleButton (b, 42, juce::Colour (0xff1a2e40), DS::TEXT_MID, cyan);
        // As with the waveforms, the button being switched off reports too; without the test, its
        // old mode could be stored as well.
        b.onClick = [this, m]
        {
            if (! trigButtons[(size_t) m].getToggleState())
                return;
            data.trigMode.store (m);
            changed();
        };
        addAndMakeVisible (b);
    }
    trigButtons[(size_t) held (ModLfoData::trigModeSetting, data.trigMode)].setToggleState (true, juce::dontSendNotification);
}

// Writes the phase from the knob, rounded to the nearest grid step while snapping is on. With a
// grid of 8, 0.3 becomes 2.4 steps, rounds to 2 and is stored as 0.25. Called with true from the
// snap switch and false from the knob.
void LfoPanel::applyPhase (bool fromSnapSwitch)
{
    // Switching the snap off keeps the phase as it is, so there is nothing to store or report.
    if (fromSnapSwitch && ! phaseKnob.snapToGrid)
        return;
    float v = (float) phaseKnob.getValue();
    if (phaseKnob.snapToGrid)
    {
        const float g = (float) held (ModLfoData::gridXSetting, data.gridX);
        v = std::round (v * g) / g;
        // Puts the knob on the rounded value silently; a notification would call applyPhase again
        // from within itself.
        phaseKnob.setValue (v, juce::dontSendNotification);
    }
    data.phase.store (v);
    changed();
}

// Reads the mode from the record, so it serves a click and a reload alike. Exactly one of the two
// overlapping knobs is visible afterwards, and the box stays in view but is disabled when the LFO
// is not synced.
void LfoPanel::updateSyncMode()
{
    const bool synced = data.synced.load();
    syncDivBox.setEnabled (synced);
    rateKnob.setVisible (! synced);
    syncDivKnob.setVisible (synced);
    rateLabel.setText (synced ? "DIV" : "RATE", juce::dontSendNotification);
}

// Wave, grid and trigger mode pass through held() because they select a button or an item. Setting
// one radio button is enough, as its group switches the others off.
void LfoPanel::syncFromData()
{
    waveButtons[(size_t) held (ModLfoData::waveSetting, data.wave)].setToggleState (true, juce::dontSendNotification);
    rateKnob.setValue (data.rate.load(), juce::dontSendNotification);
    depthKnob.setValue (data.depth.load(), juce::dontSendNotification);
    phaseKnob.setValue (data.phase.load(), juce::dontSendNotification);
    smoothKnob.setValue (data.smoothMs.load(), juce::dontSendNotification);
    delayKnob.setValue (data.delayMs.load(), juce::dontSendNotification);
    gridBox.setSelectedId (held (ModLfoData::gridXSetting, data.gridX), juce::dontSendNotification);
    RowChooser::show (directionBox, ModLfoData::settings[ModLfoData::directionSetting], data.direction.load());
    syncButton.setToggleState (data.synced.load(), juce::dontSendNotification);
    RowChooser::show (syncDivBox, divisionRow, data.syncDiv.load());
    syncDivKnob.setValue (knobForDivision (data.syncDiv.load()), juce::dontSendNotification);
    // Must run here too, since the loaded record may differ from the last one in its sync mode.
    updateSyncMode();
    trigButtons[(size_t) held (ModLfoData::trigModeSetting, data.trigMode)].setToggleState (true, juce::dontSendNotification);
}

// Rows of fixed height are cut from the bottom and then from the top, and the preview takes what
// is left. The rows and gaps use 144 and 62 pixels, so a panel 300 high, 292 inside its border,
// leaves 86 for the preview.
void LfoPanel::resized()
{
    auto area = getLocalBounds().reduced (6, 4);
    const int w = area.getWidth();
    hintLabel.setBounds (area.removeFromBottom (16));
    area.removeFromBottom (4);
    auto knobRow = area.removeFromBottom (78);
    auto captionRow = area.removeFromBottom (14);
    auto syncRow = area.removeFromBottom (32);

    auto waveRow = area.removeFromTop (32);
    // The last button takes the rest of the row, so the division loses no pixels: at a width of
    // 400 five buttons get 66 and the sixth gets 70.
    for (int i = 0; i < 6; ++i)
        waveButtons[(size_t) i].setBounds ((i < 5 ? waveRow.removeFromLeft (w / 6) : waveRow).reduced (2));

    area.removeFromTop (2);
    auto toolRow = area.removeFromTop (24);
    for (auto& b : toolButtons)
        b.setBounds (toolRow.removeFromLeft (46).reduced (2));
    // Cut from the right edge inwards, so the order of these calls is the reverse of the order on
    // screen: direction, label, grid box.
    gridBox.setBounds (toolRow.removeFromRight (56).reduced (2));
    gridLabel.setBounds (toolRow.removeFromRight (34));
    directionBox.setBounds (toolRow.removeFromRight (58).reduced (2));

    area.removeFromTop (4);
    preview.setBounds (area);

    syncButton.setBounds (syncRow.removeFromLeft (58).reduced (2));
    // Half of what remains after the SYNC button; the three trigger buttons share the other half.
    syncDivBox.setBounds (syncRow.removeFromLeft (syncRow.getWidth() / 2).reduced (2));
    const int t = syncRow.getWidth() / 3;
    for (auto& b : trigButtons)
        b.setBounds (syncRow.removeFromLeft (t).reduced (2));

    // Captions and knobs are cut with the same column widths so that they stay aligned, and the
    // fifth column takes the remainder: a width of 388 gives four columns of 77 and one of 80.
    const int k = w / 5;
    juce::Label* labels[5] = { &rateLabel, &depthLabel, &phaseLabel, &smoothLabel, &delayLabel };
    juce::Slider* knobs[5] = { &rateKnob, &depthKnob, &phaseKnob, &smoothKnob, &delayKnob };
    for (int c = 0; c < 5; ++c)
    {
        const int cw = c < 4 ? k : captionRow.getWidth();
        labels[c]->setBounds (captionRow.removeFromLeft (cw));
        knobs[c]->setBounds (knobRow.removeFromLeft (cw).reduced (6, 0));
    }
    // Copies the rate knob's final bounds, so it has to come after the loop that sets them.
    syncDivKnob.setBounds (rateKnob.getBounds());
}
