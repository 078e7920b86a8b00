/*
 * Runs one effect slot's row: it copies clicks into the slot's atomics, rebuilds the controls for
 * the slot's type and lays them out. A type picked in the combo goes through typeChosen, which
 * stores it, applies starting values and clears modulation; a slot changed elsewhere comes in
 * through syncFromParams. Both call updateKnobsForType, which binds the knobs and then calls
 * resized. Since resized reads the type from params, the stored type must be current before that.
 * Grip drags leave through the three callbacks, and the row does not move itself.
 */
#include "ui/effects/FxSlotRowEditor.h"
#include "effects/FxEffectRegistry.h"
#include "ui/effects/FxRowColours.h"
#include "ui/effects/FxRowSlicer.h"
#include "ui/effects/beatslots/BsParamPanel.h"
#include "ui/effects/beatslots/BsShaperWindow.h"
#include "ui/style/SynthUI.h"
#include "effects/FxSlotParams.h"

namespace
{
const juce::Colour neonGreen { 0xff39ff6a };
const juce::Colour muteRed { 0xffff5566 };

// The types whose knob 1 is RATE. The sync button and the layout both rely on this test, so it has
// to agree with the rate entries in FxKnobRows.
bool usesRateKnob (int type) noexcept { return type == 38 || type == 39 || type == 41; }

/** Knob count of the generic row (and of the knob part of the sync rows) by type. */
int genericKnobCount (int type) noexcept
{
    // A type not listed gets 0. If it also has no branch of its own in resized, all four knobs end
    // up hidden there, even those bindForType has just shown.
    switch (type)
    {
        case 5: case 10: case 15: return 1;
        case 2: case 3: case 6: case 9: case 13: case 43: return 2;
        case 1: case 4: case 11: case 19: case 39: case 40: case 41: return 3;
        case 8: case 12: case 14: case 16: case 17: case 18: case 20: case 38: return 4;
        default: return 0;
    }
}
} // namespace

//==============================================================================
FxSlotRowEditor::FxSlotRowEditor (int index, FxSlotParams& slot)
    : slotIndex (index),
      params (slot),
      slotNumberText (juce::String (index + 1)),
      slotNumberFont (10.0f)
{
    setName ("fxRow" + juce::String (slotIndex + 1));
    // paint() covers the whole area: what lies behind is never drawn.
    setOpaque (true);

    enableButton.setName ("enableButton");
    enableButton.setClickingTogglesState (true);
    enableButton.setToggleState (params.enabled.load(), juce::dontSendNotification);
    enableButton.getProperties().set ("neon", true);
    FxRowColours::toggle (enableButton, neonGreen);
    enableButton.onClick = [this] { params.enabled.store (enableButton.getToggleState()); };
    addAndMakeVisible (enableButton);

    typeCombo.setName ("typeCombo");
    // Combo ids are the type plus 1 because JUCE keeps id 0 for nothing selected: type 0 is id 1,
    // type 38 is id 39.
    typeCombo.setSelectedId (params.type.load() + 1, juce::dontSendNotification);
    FxRowColours::combo (typeCombo);
    typeCombo.onChange = [this] { typeChosen(); };
    addAndMakeVisible (typeCombo);

    knobSet.addTo (*this);

    irControls.addTo (*this);

    syncButton.setName ("syncButton");
    syncButton.setTooltip ("Tempo sync");
    syncButton.setClickingTogglesState (true);
    syncButton.setToggleState (params.delaySync.load(), juce::dontSendNotification);
    FxRowColours::toggle (syncButton, SynthUI::ACCENT);
    syncButton.onClick = [this]
    {
        // Stored before the rebind, because the knob functions read delaySync to choose between
        // free values and divisions.
        params.delaySync.store (syncButton.getToggleState());
        if (usesRateKnob (params.type.load()))
            knobSet.configureRateKnob();
        else
            knobSet.configureDelayTimeKnob();
    };
    addChildComponent (syncButton);

    toneStrip.addTo (*this);

    struct Toggle { juce::TextButton& button; std::atomic<bool>& field; const char* name; juce::Colour on; };
    for (auto t : { Toggle { phaseLButton, params.utPhaseL, "phaseLButton", SynthUI::ACCENT },
                    Toggle { phaseRButton, params.utPhaseR, "phaseRButton", SynthUI::ACCENT },
                    Toggle { monoButton, params.utMono, "monoButton", SynthUI::ACCENT },
                    Toggle { muteButton, params.utMute, "muteButton", muteRed } })
    {
        t.button.setName (t.name);
        t.button.setClickingTogglesState (true);
        t.button.setToggleState (t.field.load(), juce::dontSendNotification);
        FxRowColours::toggle (t.button, t.on);
        // t is a copy that ends with each loop turn, so the click handler captures pointers to the
        // button and the atomic, which live as long as the row.
        auto* button = &t.button;
        auto* field = &t.field;
        t.button.onClick = [button, field] { field->store (button->getToggleState()); };
        addChildComponent (t.button);
    }

    editButton.setName ("editButton");
    editButton.setTooltip ("Toutes les commandes de l'effet");
    FxRowColours::toggle (editButton, SynthUI::ACCENT);
    editButton.onClick = [this] { editClicked(); };
    addChildComponent (editButton);

    updateKnobsForType (params.type.load());
}

FxSlotRowEditor::~FxSlotRowEditor()
{
    // A beat-slot panel still open would call back into this row: close it now. Its box deletes
    // itself on the next message-loop turn, and its callback checks that the row still exists.
    if (auto* box = bsPanelBox.getComponent())
    {
        box->setVisible (false);
        box->dismiss();
    }
    if (auto* w = shaperWindow.getComponent())
        delete w;
    if (auto* w = proEqWindow.window())
        delete w;
}

//==============================================================================
void FxSlotRowEditor::updateKnobsForType (int type)
{
    const auto& spec = FxKnobRows::type (type);
    updateEnableLook (type);

    // Strip and Utility toggles hidden.
    toneStrip.setRcStripVisible (false);
    for (auto* b : { &phaseLButton, &phaseRButton, &monoButton, &muteButton })
        b->setVisible (false);

    // The four knobs and MIX.
    knobSet.bindForType (type);

    // The type's extras.
    if ((spec.extras & FxKnobRows::syncToggle) != 0)
        syncButton.setToggleState (params.delaySync.load(), juce::dontSendNotification);
    if ((spec.extras & FxKnobRows::toneStrip) != 0)
        toneStrip.showToneStrip();
    if ((spec.extras & FxKnobRows::utilityToggles) != 0)
    {
        phaseLButton.setToggleState (params.utPhaseL.load(), juce::dontSendNotification);
        phaseRButton.setToggleState (params.utPhaseR.load(), juce::dontSendNotification);
        monoButton.setToggleState (params.utMono.load(), juce::dontSendNotification);
        muteButton.setToggleState (params.utMute.load(), juce::dontSendNotification);
        for (auto* b : { &phaseLButton, &phaseRButton, &monoButton, &muteButton })
            b->setVisible (true);
    }
    if ((spec.extras & FxKnobRows::ampStrip) != 0)
        toneStrip.bindAmpStrip();

    // Impulse-response controls for Conv Reverb only.
    const bool ir = (spec.extras & FxKnobRows::irControls) != 0;
    irControls.setVisible (ir);

    // EDIT for the beat-slot types and Zav AV.
    editButton.setVisible ((spec.extras & FxKnobRows::editButton) != 0);

    // Called directly because JUCE calls resized by itself only when the size changes, and a new
    // type changes the columns, not the size. It must follow the binding, since it hides the knobs
    // this type does not place.
    resized();
}

void FxSlotRowEditor::updateEnableLook (int type)
{
    const bool empty = type == (int) FxSlotType::None;
    FxRowColours::toggle (enableButton, empty ? SynthUI::TEXT_LO : neonGreen);
    if (empty)
        enableButton.setColour (juce::TextButton::buttonOnColourId, SynthUI::INSET);
    enableButton.getProperties().set ("neon", ! empty);
    enableButton.setTooltip (empty ? "Empty slot: choose an effect" : juce::String());
    enableButton.repaint();
}

void FxSlotRowEditor::syncFromParams()
{
    enableButton.setToggleState (params.enabled.load(), juce::dontSendNotification);
    // Silence matters here: a notification would run typeChosen, which would apply starting values
    // over the ones just loaded and reset the slot's modulation.
    typeCombo.setSelectedId (params.type.load() + 1, juce::dontSendNotification);
    knobSet.mixKnob.setValue (params.mix.load(), juce::dontSendNotification);
    const int type = params.type.load();
    updateKnobsForType (type);
    if (type == (int) FxSlotType::ConvReverb)
        irControls.showIrName();
}

//==============================================================================
void FxSlotRowEditor::typeChosen()
{
    const int type = typeCombo.getSelectedId() - 1;
    if (type < 0)
        return;
    // Stored first: applyStartingValues is given only params, and the rebuild below reads the type
    // from there too.
    params.type.store (type);

    FxEffectRegistry::applyStartingValues (params);
    if (auto* w = proEqWindow.window(); w != nullptr && type != (int) FxSlotType::ZavAV)
        delete w;

    knobSet.mixKnob.setValue (params.mix.load(), juce::dontSendNotification);

    // A type change clears the slot's modulation, except the amounts of the tone strip's
    // TONE, WIDTH and GAIN knobs, which keep their meaning across types.
    for (auto* m : { &params.knobMod0, &params.knobMod1, &params.knobMod2, &params.knobMod3,
                     &params.extraMod, &params.rcFollowMod, &params.mixMod })
        m->reset();
    for (auto& m : params.bsMod)
        m.reset();

    // Rebinding waits until the starting values and resets are in params, so that the knobs pick
    // up the new values.
    updateKnobsForType (type);
    repaint();
}

//==============================================================================
void FxSlotRowEditor::editClicked()
{
    const int type = params.type.load();
    // The window and panel callbacks can run after this row is gone, so they test this pointer
    // before touching any member.
    juce::Component::SafePointer<FxSlotRowEditor> self (this);

    if (type == (int) FxSlotType::ZavAV)
    {
        proEqWindow.ouvrir (params.proEq, slotIndex, [self]
        {
            // The window may still report a change after the type has moved on, when knobs 1 and 2
            // belong to another effect.
            if (self == nullptr || self->params.type.load() != (int) FxSlotType::ZavAV)
                return;
            self->knobSet.knobs[0].setValue (self->params.proEq.sortie.load(), juce::dontSendNotification);
            self->knobSet.knobs[1].setValue (self->params.proEq.echelle.load(), juce::dontSendNotification);
        });
        return;
    }
    if (type == (int) FxSlotType::Shaper)
    {
        BsShaperWindow::openFor (params, slotIndex, shaperWindow);
        return;
    }
    if (! isBeatSlotType (type))
        return;

    auto panel = std::make_unique<BsParamPanel> (params, [self]
    {
        if (self == nullptr)
            return;
        // An edit in the panel can change which parameters the four knobs show, so they are chosen
        // and bound again.
        self->knobSet.setupBsRow();
        self->repaint();
    });
    auto* top = getTopLevelComponent();
    // The box is a child of the top-level component, so the button's bounds are converted to its
    // coordinates. A row without a parent is its own top level and needs no conversion.
    const auto area = top == this ? editButton.getBounds() : top->getLocalArea (this, editButton.getBounds());
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (panel), area, top);
    box.setLookAndFeel (&sharedLaf.get());
    bsPanelBox = &box;
}

//==============================================================================
void FxSlotRowEditor::resized()
{
    const int W = getWidth(), H = getHeight();
    const int type = params.type.load();
    auto& knobs = knobSet.knobs;
    auto& knobLabels = knobSet.knobLabels;
    auto& mixKnob = knobSet.mixKnob;
    auto& mixLabel = knobSet.mixLabel;
    // Leaves 2 px at the sides and 4 px above and below, with sizes held at zero or more: a 72 px
    // row gives 64 px slices, which buttonSlice trims to 48.
    FxRowSlicer s { juce::Rectangle<int> (2, 4, juce::jmax (0, W - 4), juce::jmax (0, H - 8)) };
    const auto buttonSlice = [] (juce::Rectangle<int> r) { return r.reduced (0, 8); };

    s.take (22);                                        // the grip
    enableButton.setBounds (buttonSlice (s.take (42)));
    s.gap (4);
    typeCombo.setBounds (buttonSlice (s.take (150)));
    s.gap (8);

    const bool anyType = type != 0;
    mixKnob.setVisible (anyType);
    mixLabel.setVisible (anyType);
    if (anyType)
    {
        // MIX is cut from the right end first, so it keeps its place whatever the type and the
        // other controls share what remains.
        const auto mixColumn = s.area.removeFromRight (juce::jmin (58, s.rest()));
        mixLabel.setBounds (mixColumn.withHeight (15));
        mixKnob.setBounds (mixColumn.withTrimmedTop (15));
    }
    s.area.removeFromRight (juce::jmin (4, s.rest()));

    // Each knob column (caption on top, the knob below) is followed by its 2 px gap.
    auto& stripKnobs = toneStrip.stripKnobs;
    auto& stripLabels = toneStrip.stripLabels;
    int placed = 0;   // knob positions 1..4 laid out (the rest are hidden)
    const auto genericColumns = [&] (int n)
    {
        for (int i = 0; i < n; ++i)
        {
            // Each knob takes an equal share of what is left, up to 66 px. With 200 px and four
            // knobs the widths are 50, 49, 48 and 47, as each gap comes out of the remainder.
            s.column (knobs[(size_t) i], knobLabels[(size_t) i], juce::jmin (66, s.rest() / (n - i)));
            s.gap (2);
        }
        placed = n;
    };

    const bool hasSync = type == 2 || type == 18 || usesRateKnob (type);
    syncButton.setVisible (hasSync);

    if (hasSync)
    {
        syncButton.setBounds (buttonSlice (s.take (20)));
        s.gap (4);
        genericColumns (genericKnobCount (type));
    }
    else if (type == (int) FxSlotType::ConvReverb)
    {
        s.column (knobs[0], knobLabels[0], 66);
        placed = 1;
        s.gap (2);
        irControls.irPresetCombo.setBounds (buttonSlice (s.take (150)));
        s.gap (4);
        irControls.loadIrButton.setBounds (buttonSlice (s.take (70)));
        irControls.irNameLabel.setBounds (buttonSlice (s.area.reduced (4, 0)));
    }
    else if (type == (int) FxSlotType::RetroColor)
    {
        for (int i = 0; i < 4; ++i)
        {
            // The divisor stays 8 while the rest shrinks, so the knobs narrow from left to right
            // and the strip keeps the larger part: 400 px gives widths 50, 43, 37 and 33 and
            // leaves 229.
            s.column (knobs[(size_t) i], knobLabels[(size_t) i], juce::jmin (56, s.rest() / 8));
            s.gap (2);
        }
        placed = 4;
        toneStrip.layoutRcStrip (s.area);
    }
    else if (type == (int) FxSlotType::Utility)
    {
        for (int i = 0; i < 4; ++i)
        {
            // The divisor drops with each knob, which keeps the widths even: 400 px gives 50, 49,
            // 49 and 49 and leaves 195 for the buttons.
            s.column (knobs[(size_t) i], knobLabels[(size_t) i], juce::jmin (62, s.rest() / (8 - i)));
            s.gap (2);
        }
        placed = 4;
        s.gap (8);
        const auto pair = [&s, H] (juce::TextButton& top, juce::TextButton& bottom, int width)
        {
            const auto c = s.take (width);
            // The pair is two 24 px buttons with 2 px between, 50 px in all. In a 72 px row y is
            // 11, so they cover 11 to 35 and 37 to 61.
            const int y = (H - 50) / 2;
            top.setBounds (c.getX(), y, c.getWidth(), 24);
            bottom.setBounds (c.getX(), y + 26, c.getWidth(), 24);
        };
        pair (phaseLButton, phaseRButton, 40);
        s.gap (4);
        pair (monoButton, muteButton, 48);
    }
    else if (isBeatSlotType (type))
    {
        int x0 = s.area.getX();
        for (int i = 0; i < 4; ++i)
        {
            // 34 px are held back from the shares for EDIT, and x0 follows the right edge of the
            // latest column.
            x0 = s.column (knobs[(size_t) i], knobLabels[(size_t) i], juce::jmin (66, (s.rest() - 34) / (4 - i))).getRight();
            s.gap (2);
        }
        // All four columns are laid out even for the types that show fewer, which keeps EDIT at
        // the same place; the surplus knobs are hidden at the end.
        placed = type == (int) FxSlotType::Overdrive ? 3 : type == (int) FxSlotType::Shaper ? 2 : 4;
        const int w = juce::jmin (50, s.rest());
        editButton.setBounds (x0 + 6 + (w - 48) / 2, s.area.getCentreY() - 11, 42, 22);
    }
    else if (type == (int) FxSlotType::ZavAV)
    {
        genericColumns (2);
        s.gap (4);
        editButton.setBounds (s.take (44).withSizeKeepingCentre (42, 22));
    }
    else if (type == (int) FxSlotType::GuitarAmp)
    {
        const int width = juce::jmin (58, s.rest() / 8);
        s.column (stripKnobs[0], stripLabels[0], width);
        s.gap (2);
        for (size_t i = 0; i < 4; ++i)
        {
            s.column (knobs[i], knobLabels[i], width);
            s.gap (2);
        }
        placed = 4;
        s.gap (4);
        for (size_t i : { (size_t) 1, (size_t) 3, (size_t) 2 })
        {
            s.column (stripKnobs[i], stripLabels[i], width);
            s.gap (2);
        }
    }
    else
    {
        genericColumns (genericKnobCount (type));
    }

    // Has the last word on visibility, since binding runs before it: a knob without a column would
    // otherwise stay visible at its old bounds.
    for (int i = placed; i < 4; ++i)
    {
        knobs[(size_t) i].setVisible (false);
        knobLabels[(size_t) i].setVisible (false);
    }
}

//==============================================================================
void FxSlotRowEditor::paint (juce::Graphics& g)
{
    g.fillAll (SynthUI::CARD);
    g.setColour (SynthUI::BORDER);
    g.drawRect (getLocalBounds(), 1);

    g.setColour (gripHot() ? DS::ACCENT : SynthUI::HANDLE);
    // In a 72 px row c is 36: the three grip bars are centred on 31, 36 and 41, and the slot
    // number starts below them at 43.
    const int c = getHeight() / 2;
    for (int d : { -5, 0, 5 })
        g.fillRoundedRectangle (6.0f, (float) (c + d) - 0.8f, 10.0f, 1.6f, 0.8f);

    g.setColour (SynthUI::TEXT_LO);
    g.setFont (slotNumberFont);
    g.drawText (slotNumberText, juce::Rectangle<int> (3, c + 7, 18, 12), juce::Justification::centred, false);
}

bool FxSlotRowEditor::gripHot() const
{
    // mouseDrag leaves mouseX at the pressed position, so the grip stays lit during a drag even
    // after the pointer has left the strip.
    return (hovering || dragging) && juce::roundToInt (mouseX) <= gripLimit;
}

void FxSlotRowEditor::mouseMove (const juce::MouseEvent& e)
{
    hovering = true;
    mouseX = e.position.x;
    setMouseCursor (e.x <= gripLimit ? juce::MouseCursor::DraggingHandCursor : juce::MouseCursor::NormalCursor);
    repaint();
}

void FxSlotRowEditor::mouseExit (const juce::MouseEvent&)
{
    hovering = false;
    setMouseCursor (juce::MouseCursor::NormalCursor);
    repaint();
}

void FxSlotRowEditor::mouseDown (const juce::MouseEvent& e)
{
    if (e.x > gripLimit)
        return;
    dragging = true;
    mouseX = e.position.x;
    // Adding getY() turns the row's y into the parent's: with the row at 144, a press at 10
    // reports 154.
    if (onDragStart)
        onDragStart (slotIndex, e.y + getY());
    repaint();
}

void FxSlotRowEditor::mouseDrag (const juce::MouseEvent& e)
{
    if (! e.mouseWasDraggedSinceMouseDown())
        return;
    if (onDragMove)
        onDragMove (slotIndex, e.y + getY());
}

void FxSlotRowEditor::mouseUp (const juce::MouseEvent& e)
{
    dragging = false;
    // JUCE keeps sending events to the pressed component, so e.y may lie outside the row: -80 in a
    // row at 144 reports 64.
    if (onDrop)
        onDrop (slotIndex, e.y + getY());
    repaint();
}
