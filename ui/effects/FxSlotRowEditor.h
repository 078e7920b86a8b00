#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/effects/FxIrControls.h"
#include "ui/effects/FxSlotKnobs.h"
#include "ui/effects/FxTypeCombo.h"
#include "ui/effects/FxToneStrip.h"
#include "ui/effects/zavav/ProEqFenetre.h"
#include "ui/modulation/ModulatableSlider.h"
#include "ui/modulation/ModulationTarget.h"
#include "ui/style/SynthLAF.h"
#include <array>
#include <functional>

struct FxSlotParams;
class BsShaperWindow;

/** The editor of one effect slot of a chain, one 72 px row of the chain editor: a grip with the
    slot number, ON, the effect-type combo, the chosen type's knobs and extras, and MIX at the
    right edge. Every control writes the slot's `FxSlotParams` atomics directly; the row never
    builds DSP objects (the chain builds them from what the row stores).

    The row is bound to one slot for its whole life. Its controls are refreshed from the slot
    only by the constructor, syncFromParams, updateKnobsForType and the Zav AV window's change
    callback. The members are public so that the chain editor, the tree dump and the tests can
    reach every control by its name. Thread: message. */
class FxSlotRowEditor : public juce::Component
{
public:
    /** Builds every control for `slot` (position `slotIndex` 0..7 of its chain) and configures
        the row for the slot's type. The slot must outlive the row. */
    FxSlotRowEditor (int slotIndex, FxSlotParams& slot);
    ~FxSlotRowEditor() override;

    /** Re-reads the slot after a preset or state load or a slot move: ON, the type, MIX, the
        type's controls and (Conv Reverb) the impulse-response name. Sends no notifications. */
    void syncFromParams();

    // --- Per-type configuration (knobs, strip, extras) ------------------------------------------

    /** The ON button lights only when the slot has an effect and is on: an empty slot's button
        looks off whatever its state. */
    void updateEnableLook (int type);
    /** Builds the row for `type`: the four knobs, MIX, the extras, then lays the row out. */
    void updateKnobsForType (int type);

    // --- Component -----------------------------------------------------------------------------
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    /** Width of the grip strip at the left edge (x <= this starts a drag). */
    static constexpr int gripLimit = 21;

    // --- Members, in construction order ------------------------------------------------------
    std::function<void (int slotIndex, int y)> onDragStart;  ///< grip pressed; y in the parent's coordinates
    std::function<void (int slotIndex, int y)> onDragMove;   ///< the row is being dragged
    std::function<void (int slotIndex, int y)> onDrop;       ///< mouse released over the row

    const int slotIndex;
    FxSlotParams& params;

    juce::TextButton enableButton { "ON" };
    FxTypeCombo typeCombo;
    FxSlotKnobs knobSet { params };   ///< the four type knobs and MIX

    FxToneStrip toneStrip { params, knobSet };   ///< tone strip (Retro Color) and amp strip (Guitar Amp)

    juce::TextButton phaseLButton { juce::String::fromUTF8 ("\xc3\x98 L") };
    juce::TextButton phaseRButton { juce::String::fromUTF8 ("\xc3\x98 R") };
    juce::TextButton monoButton { "MONO" };
    juce::TextButton muteButton { "MUTE" };

    FxIrControls irControls { slotIndex, params };   ///< the impulse-response controls (Conv Reverb)
    juce::TextButton syncButton { "S" };
    juce::TextButton editButton { "EDIT" };
    juce::SharedResourcePointer<SynthLAF> sharedLaf;
    juce::Component::SafePointer<BsShaperWindow> shaperWindow;
    ProEqUI::WindowLink proEqWindow;

private:
    void typeChosen();
    void editClicked();
    bool gripHot() const;

    const juce::String slotNumberText;
    const juce::Font slotNumberFont;
    juce::Component::SafePointer<juce::CallOutBox> bsPanelBox;  ///< the beat-slot panel's box while open
    bool hovering = false;   ///< the mouse is over the row's own background
    bool dragging = false;   ///< the grip was pressed and not yet released
    float mouseX = -1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxSlotRowEditor)
};
