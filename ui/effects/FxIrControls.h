#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>
#include <unordered_map>

struct FxSlotParams;

/** The impulse-response controls of a Conv Reverb slot row: the preset combo filled from
    IrPresetList, "Load IR..." with its file chooser and the name of the response in use. A
    choice is stored in the slot's `irFile` and reported through onIrChosen. The controls are
    children of the row, which places them. Thread: message. */
class FxIrControls
{
public:
    /** `slotIndex` is the row's position, handed to onIrChosen; the slot must outlive this. */
    FxIrControls (int slotIndex, FxSlotParams& slot) : slotIndex (slotIndex), params (slot) {}

    /** Names, colours and fills the controls, then adds them, hidden, to `row`. */
    void addTo (juce::Component& row);

    /** Shows or hides the three controls together. */
    void setVisible (bool visible);

    /** Shows the name of the slot's response, or "No IR loaded". */
    void showIrName();

    std::function<void (int slotIndex, const juce::File&)> onIrChosen;  ///< a new impulse response was chosen
    juce::TextButton loadIrButton { "Load IR..." };
    juce::Label irNameLabel;
    std::unique_ptr<juce::FileChooser> irChooser;
    juce::ComboBox irPresetCombo;
    std::unordered_map<int, juce::File> irPresetFiles;

private:
    void loadIrClicked();
    void irPresetChosen();
    void useIr (const juce::File& file);

    const int slotIndex;
    FxSlotParams& params;

    JUCE_DECLARE_NON_COPYABLE (FxIrControls)
};
