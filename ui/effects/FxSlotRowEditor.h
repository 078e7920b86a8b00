#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "effects/FxSlotParams.h"
#include "effects/FxKnobRows.h"
#include "ui/effects/FxTypeCombo.h"
#include "ui/effects/RcStripControls.h"
#include "ui/effects/zavav/ProEqFenetre.h"
#include "ui/modulation/ModulatableSlider.h"
#include "ui/modulation/ModulationTarget.h"
#include "ui/style/SynthLAF.h"
#include <array>
#include <functional>
#include <memory>
#include <unordered_map>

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
    /** The "OUT" divider inside the Retro Color tone strip. */
    class RcOutSep : public juce::Component
    {
    public:
        void paint (juce::Graphics&) override;
    };

    /** Builds every control for `slot` (position `slotIndex` 0..7 of its chain) and configures
        the row for the slot's type. The slot must outlive the row. */
    FxSlotRowEditor (int slotIndex, FxSlotParams& slot);
    ~FxSlotRowEditor() override;

    /** Re-reads the slot after a preset or state load or a slot move: ON, the type, MIX, the
        type's controls and (Conv Reverb) the impulse-response name. Sends no notifications. */
    void syncFromParams();

    // --- Per-type configuration (knob table, knob set-up, strip, beat-slot rows) -------------

    /** Builds the row for `type`: the four knobs, MIX, the extras, then lays the row out. */
    /** The ON button lights only when the slot has an effect and is on: an empty slot's button
        looks off whatever its state. */
    void updateEnableLook (int type);
    void updateKnobsForType (int type);

    /** Knob 1 as the delay TIME knob: free milliseconds or a tempo division after `delaySync`. */
    void configureDelayTimeKnob();
    /** Knob 1 as the RATE knob of Phaser, Wah Wah and Notch: free Hz or a tempo division. */
    void configureRateKnob();

    /** Wires the four strip knobs as the Retro Color TONE, WIDTH, GAIN and FOLLOW knobs. */
    void brancherRcStrip();
    /** Wires the four strip knobs as the Guitar Amp VOICE, CAB, OUTPUT and SPRING knobs. */
    void brancherAmpli();
    /** Shows or hides the thirteen components of the tone strip at once. */
    void setRcStripVisible (bool visible);

    /** Chooses the beat-slot parameters of the four knobs and binds them to `bs`. */
    void setupBsRow();

    /** Binds a knob to an entry of FxKnobRows through bindKnob (range, value, text, default,
        taper, modulation and the action that writes the entry's field), then sets its caption,
        special text and tooltip. */
    void configureFromTable (ModulatableSlider& knob, juce::Label& caption, const FxKnobRows::Knob& entry);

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
    std::array<ModulatableSlider, 4> knobs;
    std::array<juce::Label, 4> knobLabels;
    ModulatableSlider mixKnob;
    juce::Label mixLabel;

    // Tone strip (Retro Color) and amp strip (Guitar Amp)
    RcCutSlider rcCutSlider;
    RcModeButton rcLowModeButton, rcHighModeButton, rcToneModeButton;
    std::array<ModulatableSlider, 4> stripKnobs;   ///< TONE, WIDTH, GAIN, FOLLOW
    std::array<juce::Label, 4> stripLabels;

    juce::TextButton phaseLButton { juce::String::fromUTF8 ("\xc3\x98 L") };
    juce::TextButton phaseRButton { juce::String::fromUTF8 ("\xc3\x98 R") };
    juce::TextButton monoButton { "MONO" };
    juce::TextButton muteButton { "MUTE" };
    RcOutSep rcOutSep;

    std::function<void (int slotIndex, const juce::File&)> onIrChosen;  ///< a new impulse response was chosen
    juce::TextButton loadIrButton { "Load IR..." };
    juce::TextButton syncButton { "S" };
    juce::TextButton editButton { "EDIT" };
    juce::SharedResourcePointer<SynthLAF> sharedLaf;
    juce::Component::SafePointer<BsShaperWindow> shaperWindow;
    ProEqUI::LienFenetre proEqWindow;
    juce::Label irNameLabel;
    std::unique_ptr<juce::FileChooser> irChooser;
    juce::ComboBox irPresetCombo;
    std::unordered_map<int, juce::File> irPresetFiles;

private:
    /** The free mode of knob 1 when it is the TIME or the RATE knob. */
    struct TempoKnobFree
    {
        const char* caption;
        double min, max, mid;
        std::atomic<float>& field;
        const char* modName;
        const char* modUnit;
        float modRange;
    };
    void configureTempoKnob (const TempoKnobFree&);

    void typeChosen();
    void editClicked();
    void loadIrClicked();
    void irPresetChosen();
    void useIr (const juce::File& file);
    void showIrName();
    void setupRotary (ModulatableSlider& knob, juce::Label& caption, const juce::String& name);
    void layoutRcStrip (juce::Rectangle<int> area);
    bool gripHot() const;

    const juce::String slotNumberText;
    const juce::Font slotNumberFont;
    juce::Component::SafePointer<juce::CallOutBox> bsPanelBox;  ///< the beat-slot panel's box while open
    bool hovering = false;   ///< the mouse is over the row's own background
    bool dragging = false;   ///< the grip was pressed and not yet released
    float mouseX = -1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxSlotRowEditor)
};
