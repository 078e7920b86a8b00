#pragma once
#include "core/events/PollTicker.h"
#include "ui/effects/beatslots/Vignettes.h"
#include <array>
#include <memory>

namespace BeatSlotsFx
{
class Effect;

/** The Shaper editor (470 x 548): the stage chain, the canvas, the thumbnails, a row of knobs
    for the selected stage and the switches and menus above. Every control edits the Shaper's
    shared record and publishes it whole. Every 50 ms it asks the opener's validity test and
    repaints the canvas and thumbnails when a stage's play position moved; once that fails (the slot's Shaper was replaced or removed) it
    stops and deletes its window on the next message-loop turn, touching nothing of the old
    effect on the way. Thread: message. */
class ShaperEditorComp : public juce::Component, private PollTicker::Client
{
public:
    /** A caption over a knob; twelve exist for the editor's life, bound per stage. */
    struct Potard
    {
        juce::Label caption;
        juce::Slider knob;
    };

    ShaperEditorComp (std::shared_ptr<qel::ShaperEdit> edit, std::function<bool()> alive);
    ~ShaperEditorComp() override;

    /** Text, toggling, the palette's colours and a click handler with the new state; added. */
    void bascule (juce::TextButton& button, const char* name, std::function<void (bool)> onToggle);
    /** Binds knob slot `index` (nothing for a slot that does not exist); the rebinding sends nothing. */
    void poser (int index, const juce::String& caption, float value, std::function<juce::String (float)> toText,
                std::function<void (float)> onChange);
    /** Shows the selected stage's settings. */
    void syncEtage();
    /** Selects a stage as a click on its thumbnail does. */
    void selectStage (int stage);
    /** The grid combo's columns and rows into the canvas. A choice in the combo also writes the
        RPT columns into the record; opening the editor does not (it would change the sound). */
    void appliquerGrille();
    /** Replaces the selected stage's current curve with SHAPE item `id` (1..8; others nothing). */
    void applyShape (int id);
    /** The division combo's change: item id n (division n - 1). */
    void changeDivision (int id);

    /** "12 %": v x 100 rounded, halves to even. */
    static juce::String percent (float v);

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;
    /** A style change: every control's colours again (applyStyle). */
    void lookAndFeelChanged() override;

    static constexpr int kGX[9] = { 0, 4, 8, 8, 12, 16, 16, 24, 24 };
    static constexpr int kGY[9] = { 4, 4, 4, 8, 12, 8, 16, 12, 24 };
    static const char* const kHelp;

    ShaperLink link;
    /** The play positions last drawn (-1: none yet). */
    std::array<float, 10> shownPhases;
    Canevas canvas { link };
    Chaine chain { link, canvas };
    Vignettes thumbnails { link, canvas, chain };
    juce::ComboBox division, grid;
    juce::TextButton snapButton, ghostButton, noteButton, blocksButton, bandButton, shapeButton;

private:
    /** The knobs' small value text (the slots are narrow). */
    struct KnobLook : juce::LookAndFeel_V4
    {
        juce::Font getLabelFont (juce::Label&) override { return police (9.0f, false); }
    };
    KnobLook knobLook;

public:
    juce::OwnedArray<Potard> knobs;

private:
    bool frameTick() override;
    void openShapeMenu();
    /** The colours of the switches, menus and knobs in the current style. */
    void applyStyle();
    /** A knob slot's colours: its caption, the selected stage's colour and the value text. */
    void colourKnob (Potard&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShaperEditorComp)
};

/** The Shaper editor over `effect`, sized 470 x 548 with its timer running; empty when the effect
    is null or not a Shaper. `alive` tells whether the slot still plays that effect (may be
    empty). Thread: message. */
std::unique_ptr<juce::Component> createShaperEditor (Effect* effect, std::function<bool()> alive);
} // namespace BeatSlotsFx
