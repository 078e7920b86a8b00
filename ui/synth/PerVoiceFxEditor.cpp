/*
 * Shows a voice's filter and drive settings and stores what the user changes in the bound record.
 * The constructor builds the controls once; setParams swaps the record pointer, and syncFromParams
 * brings the controls in line without notifying, so a re-read runs no click handler. Button
 * handlers follow the pointer at the moment of the click, while the knobs are bound to fields of
 * one record and must be bound again after a swap. What is painted under the controls comes from a
 * kept picture, redrawn when its key changes.
 */
#include "ui/synth/PerVoiceFxEditor.h"
#include "engines/common/PerVoiceFxRows.h"
#include "ui/modulation/KnobBinding.h"
#include "ui/style/SynthUI.h"

namespace
{
// Both tables are indexed by row number, the index that also picks the bound field and the
// enabling rule, so their order must stay that of PerVoiceFxRows.
const char* const knobCaptions[] = { "CUTOFF", "RESO", "FILT KEY", "GAIN KEY", "DRIVE" };
const char* const knobMembers[] = { "cutoffKnob", "resoKnob", "filtKeyKnob", "gainKeyKnob", "driveKnob" };
} // namespace

PerVoiceFxEditor::PerVoiceFxEditor (PerVoiceFxParams& p, const char* name)
    : params (&p), title (name), laf (std::make_unique<SynthLAF>())
{
    setName ("voiceFxPage");
    setOpaque (true);   // paint() covers the whole area
    auto toggle = [this] (juce::TextButton& b, const char* member)
    {
        b.setName (member);
        b.setClickingTogglesState (true);
        b.setLookAndFeel (laf.get());
        addAndMakeVisible (b);
    };
    for (auto* b : { &filterButton, &driveButton })
    {
        b->getProperties().set ("switchLook", true);
        b->setTooltip (b == &filterButton ? "Turns the voice filter on or off: off, its mode and knobs do nothing"
                                          : "Turns the drive on or off: off, its amount does nothing");
    }
    toggle (filterButton, "filterButton");
    toggle (lpButton, "lpButton");
    toggle (hpButton, "hpButton");
    toggle (bpButton, "bpButton");
    toggle (driveButton, "driveButton");
    // Toggles report through their click, so hovering or a re-read writes nothing; a mode button
    // stores only when it turns on.
    filterButton.onClick = [this]
    {
        params->filterEnabled.store (filterButton.getToggleState());
        showWhatIsOn();
        repaint();
    };
    driveButton.onClick = [this]
    {
        params->driveEnabled.store (driveButton.getToggleState());
        showWhatIsOn();
    };
    int mode = 0;
    for (auto* b : { &lpButton, &hpButton, &bpButton })
    {
        // Radio groups work among siblings of one parent. Turning one mode on turns its neighbours
        // off, and their handlers run too, hence the check of the toggle state before storing.
        b->setRadioGroupId (42);
        b->onClick = [this, b, mode]
        {
            if (b->getToggleState())
                params->filterType.store (mode);
        };
        ++mode;
    }
    lpButton.setToggleState (true, juce::dontSendNotification);

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        auto& k = knobs[i];
        k.setName (knobMembers[i]);
        k.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        k.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 72, 17);
        k.setLookAndFeel (laf.get());
        addAndMakeVisible (k);
        auto& c = captions[i];
        c.setName (juce::String (knobMembers[i]) + "Label");
        c.setText (knobCaptions[i], juce::dontSendNotification);
        c.setJustificationType (juce::Justification::centred);
        c.setColour (juce::Label::textColourId, SynthUI::TEXT_MID);
        c.setFont (SynthUI::labelFont());
        addAndMakeVisible (c);
    }
    // These ids come from the title, which setParams leaves alone, so they stay the same whichever
    // record is bound. A title of "BASS" gives "vfx_BASS_filtKey".
    knobs[PerVoiceFxRows::filterKey].paramId = "vfx_" + title + "_filtKey";
    knobs[PerVoiceFxRows::gainKey].paramId = "vfx_" + title + "_gainKey";
    syncFromParams();
}

PerVoiceFxEditor::~PerVoiceFxEditor()
{
    // The look-and-feel is the last member declared and so the first destroyed, while the controls
    // still exist; they must let go of it here.
    for (auto* c : getChildren())
        c->setLookAndFeel (nullptr);
}

void PerVoiceFxEditor::setParams (PerVoiceFxParams& p)
{
    // Only the address is kept: the record must outlive the panel or the next call of this method.
    params = &p;
    syncFromParams();
}

void PerVoiceFxEditor::bindKnobs()
{
    // The row number is also the knob's index, so numRows must not exceed the size of the knobs
    // array.
    for (int i = 0; i < PerVoiceFxRows::numRows; ++i)
        bindKnob (knobs[(size_t) i], PerVoiceFxRows::ref (*params, (PerVoiceFxRows::Row) i));
}

void PerVoiceFxEditor::syncFromParams()
{
    bindKnobs();
    const auto n = juce::dontSendNotification;
    filterButton.setToggleState (params->filterEnabled.load(), n);
    // For example, a stored 7 lights LP and stays 7 until the user clicks a mode.
    const int type = params->filterType.load();
    (type == 1 ? hpButton : type == 2 ? bpButton : lpButton).setToggleState (true, n);
    driveButton.setToggleState (params->driveEnabled.load(), n);
    // Has to follow both switch updates, since it reads the buttons and not the record.
    showWhatIsOn();
    repaint();
}

bool PerVoiceFxEditor::shownOn (int knob, bool filterOn, bool driveOn)
{
    switch (knob)
    {
        case PerVoiceFxRows::gainKey: return true;
        case PerVoiceFxRows::drive: return driveOn;
        default: return filterOn;
    }
}

void PerVoiceFxEditor::showWhatIsOn()
{
    const bool filterOn = filterButton.getToggleState(), driveOn = driveButton.getToggleState();
    for (auto* b : { &lpButton, &hpButton, &bpButton })
        b->setEnabled (filterOn);
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const bool on = shownOn ((int) i, filterOn, driveOn);
        knobs[i].setEnabled (on);
        captions[i].setEnabled (on);
    }
}

void PerVoiceFxEditor::resized()
{
    // Margins of 18 on each side; a panel of 36 or less leaves no usable width. At 800, a is 764,
    // the left column c takes 190, the gap 12, and the knobs share 562: five columns of 112 from x
    // = 220.
    const int a = getWidth() >= 37 ? getWidth() - 36 : 0;
    const int c = juce::jmin (a, 190);
    filterCaptionArea = { 18, 31, c, 12 };
    driveCaptionArea = { 18, 71, c, 12 };

    const int f = juce::jmin (a, 64);
    filterButton.setBounds (18, 43, f, 22);
    int x = 18 + f + juce::jmax (0, juce::jmin (6, c - f));
    int left = juce::jmax (0, 18 + c - x);
    for (auto* b : { &lpButton, &hpButton, &bpButton })
    {
        // Each mode button takes up to 38 of what is left, so a narrow panel squeezes out the last
        // ones first. At width 136, 30 units remain: LP becomes 28 wide, HP and BP get none. Slots
        // under 3 give zero, never a negative width.
        const int slot = juce::jmin (left, 38);
        b->setBounds (x + 1, 43, slot < 3 ? 0 : slot - 2, 22);
        x += slot;
        left -= slot;
    }
    driveButton.setBounds (18, 83, 64, 22);

    // While the left column uses up the whole width, up to a panel of 226, the gap and the knob
    // columns are zero.
    const int gap = juce::jmin (12, a - c);
    const int x0 = 18 + c + gap;
    int remaining = a - c - gap;
    const int w = remaining / 5;
    int cx = x0;
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const int cw = juce::jmin (remaining, w);
        captions[i].setBounds (cx, 31, cw, 16);
        knobs[i].setBounds (cx + 2, 47, cw < 5 ? 0 : cw - 4, 70);
        cx += cw;
        remaining -= cw;
    }
}

void PerVoiceFxEditor::lookAndFeelChanged() { card.forget(); }

void PerVoiceFxEditor::paint (juce::Graphics& g)
{
    // Whatever paintCard comes to depend on must be added to this key as well, or the old picture
    // stays on screen.
    auto& k = cardKey;
    k.begin();
    k.add (getLocalBounds()).add (title).add (filterCaptionArea).add (driveCaptionArea).addEditorPalette();
    card.draw (g, getLocalBounds(), k.changed(), [this] (juce::Graphics& pg) { paintCard (pg); });
}

void PerVoiceFxEditor::paintCard (juce::Graphics& g)
{
    g.fillAll (SynthUI::PAGE);
    // The text has a character outside ASCII, which juce::String takes correctly only through
    // CharPointer_UTF8.
    SynthUI::drawCard (g, { 8, 0, juce::jmax (0, getWidth() - 16), 124 }, title, 24,
                       juce::String (juce::CharPointer_UTF8 ("right-click knobs \xe2\x86\x92 MPE modulation")));
    g.setFont (SynthUI::captionFont());
    g.setColour (SynthUI::TEXT_MID);
    g.drawText ("FILTER", filterCaptionArea, juce::Justification::centredLeft, false);
    g.drawText ("DRIVE", driveCaptionArea, juce::Justification::centredLeft, false);
}
