#pragma once
#include "ui/modulation/KnobCallOuts.h"

class ModulatableSlider;

/** What a right-click on a modulatable knob leads to: its modulation and macro menus, the slot
    pickers and the "+ Add Modulator..." catalogue, the depth and range boxes they open, and the
    call-out boxes still open from the knob. Owned by the knob. Thread: message. */
class KnobMenus
{
public:
    explicit KnobMenus (ModulatableSlider& knob) noexcept : knob (knob) {}

    /** The modulation menu (right-click on a bound knob); nothing without a record. */
    void ouvrirMenuModulation();
    /** The macro menu (right-click on a knob without record, when offerMacroMenu). */
    void openMacroMenu();
    void showLfoDepthPopup (int n);
    void showEnvDepthPopup (int n);
    void showMacroRangePopup (int n);
    void showAddModulatorMenu();
    void showLfoSlotPicker();
    void showEnvSlotPicker();

    /** The call-out boxes opened from the knob (its depth and range boxes, its menus). */
    KnobCallOuts callOuts;

private:
    ModulatableSlider& knob;

    JUCE_DECLARE_NON_COPYABLE (KnobMenus)
};
