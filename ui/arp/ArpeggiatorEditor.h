#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "sequencing/ArpData.h"
#include "ui/arp/ArpNotesSeqEditor.h"
#include "ui/kit/Page.h"
#include "ui/modulation/MacroButton.h"
#include "ui/modulation/KnobBinding.h"
#include "ui/modulation/ModulatableSlider.h"
#include "ui/modulation/ModulationTarget.h"
#include "ui/style/SynthLAF.h"
#include <array>
#include <functional>
#include <memory>

/** The ARP tab: shows and edits the processor's ArpData in place. Every control writes its field
    at once; the preset menu applies the built-in patterns and loads and saves arp preset files;
    DICE and CLEAR rewrite the 32 steps; the note-sequence grid fills the bottom. The rate and gate
    knobs are the macro targets "arp_rate" and "arp_gate"; the four knobs carry the record's
    modulation bindings. Thread: message. */
class ArpeggiatorEditor : public juce::Component, public Page
{
public:
    /** Asks the user for the file to save to and calls done with it (an empty File: cancelled).
        The page's own one opens the platform's save dialog; tests install another. */
    using FileAsker = std::function<void (const juce::File& initial, std::function<void (const juce::File&)> done)>;

    explicit ArpeggiatorEditor (ArpData&);
    ~ArpeggiatorEditor() override;

    /** Sets every control from the record without notification and repaints the grid. */
    void syncFromData();

    juce::Component& getPageComponent() override { return *this; }
    void refreshFromState() override { syncFromData(); }
    /** Shown, the page re-reads its record. */
    void setPageShown (bool shown) override;
    /** "demo": factory pattern 3 ("TB-303 Acid Line") with the arpeggiator on. */
    void showSubPage (const juce::String& sub) override;
    void resized() override;

    /** Opens the preset menu under "PRESETS" (through MenuSeam). */
    void showPresetsMenu();
    /** The preset menu as it would open now, and the user files its items 1000 + j load. */
    juce::PopupMenu buildPresetsMenu (juce::Array<juce::File>& userFiles);
    /** Carries out a preset menu result over the files listed when the menu was opened. */
    void presetsMenuResult (int id, const juce::Array<juce::File>& userFiles);
    /** The save flow: asks for a file, forces ".xml", asks before replacing an existing file
        (the forced name is the one checked), writes. */
    void savePreset();
    /** Randomises the 32 steps from the page's own generator (modSeqSteps unchanged). */
    void dice();
    /** Every step back to pitch 0, on, no accent, no tie (modSeqSteps unchanged). */
    void clearSteps();

    /** The pitch table DICE draws from. */
    static constexpr std::array<int, 14> dicePitches { -12, -7, -5, -3, 0, 0, 0, 0, 2, 3, 4, 5, 7, 12 };

    FileAsker askForFile;
    juce::Random random;
    /** The narrow direction buttons take the shared look, whose smaller button font fits "RND". */
    juce::SharedResourcePointer<SynthLAF> narrowLook;

    ArpData& data;
    /** The on/off switch; a macro may switch it (right-click: its macro menu). */
    MacroButton enableButton { "ARPEGGIATOR" };
    juce::TextButton latchButton { "LATCH" }, retrigButton { "RETRIG" };
    std::array<juce::TextButton, 4> directionButtons;
    juce::TextButton diceButton { "DICE" }, clearButton { "CLEAR" }, presetsButton { "PRESETS" };
    std::unique_ptr<juce::FileChooser> fileChooser;
    juce::Label stepsLabel;
    juce::Slider stepsBox;
    juce::Label patternLabel;
    std::array<juce::TextButton, 7> patternButtons;
    juce::Label octavesLabel;
    std::array<juce::TextButton, 4> octaveButtons;
    juce::Label scaleLabel;
    juce::ComboBox scaleList;
    juce::TextButton syncButton { "SYNC" };
    juce::ComboBox divisionList;
    ModulatableSlider rateKnob;
    juce::Label rateLabel;
    ModulatableSlider gateKnob;
    juce::Label gateLabel;
    ModulatableSlider swingKnob, accentKnob;
    juce::Label swingLabel, accentLabel;
    juce::TextButton seqButton { "SEQ ON" };
    ArpNotesSeqEditor grid;

private:
    void setupToggle (juce::TextButton&, const char* name, bool initial, std::function<void()> onClick);
    void setupRadio (juce::TextButton&, const juce::String& name, int group, std::function<void()> onClick);
    void setupSectionLabel (juce::Label&, const char* name, const char* text);
    /** Names and colours one knob and binds it to value `value` of the record (macro id `macroId`). */
    void setupKnob (ModulatableSlider&, const char* name, int value, const char* macroId, KnobOptions options = {});
    void setupList (juce::ComboBox&, const char* name);
    /** Enables the division list when synced, the rate knob when not. */
    void followSync();
    void writeFile (const juce::File& target);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArpeggiatorEditor)
};
