#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

class BankPanels;
class InstrumentAsks;
class InstrumentService;
class MacroFace;
class MacroPanel;
class PresetBarLinks;
class SamplerPage;
class StatusLine;
class SynthPage;

/** The whole-instrument service's hooks into the frame: its status lines show in the status
    line, its questions go through the dialogs, and its layer switches, state reloads, resets,
    saves, changed preset details, take previews and artwork reach the pages, the bank panels and
    the macro face; the RESET button asks it to reset everything. Thread: message. */
class ServiceHooks
{
public:
    /** What the hooks act on; all outlive them. */
    struct Parts
    {
        InstrumentService& service;
        InstrumentAsks& asks;
        StatusLine& status;
        BankPanels& bankPanels;
        PresetBarLinks& barLinks;
        MacroFace& macroFace;
        MacroPanel& macroPanel;
    };
    explicit ServiceHooks (Parts p) : parts (p) {}

    /** Fills the service's hooks and the RESET button's; `refreshAllFromState` is the frame's
        re-reading of the whole state (true: the synth page shows the edited preset's name). */
    void connect (juce::Button& resetAll, SamplerPage&, SynthPage&, std::function<void (bool)> refreshAllFromState);

private:
    Parts parts;

    JUCE_DECLARE_NON_COPYABLE (ServiceHooks)
};
