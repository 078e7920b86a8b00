#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class BankPanels;
class ExplorerLinks;
class InstrumentService;
class MacroFace;
class MacroPanel;
class OndavellProcessor;
class PresetBar;
class SamplerPage;
class SynthPage;

/** The whole-instrument preset bar working through the instrument service: each of the bar's
    callbacks is an operation of the service, and the service's load and save completions tell the
    bar, the macro face, the bank panels and the explorers which preset is now current. The macro
    face's preset step and browse button act on the same bar. Thread: message. */
class PresetBarLinks
{
public:
    /** What the links act on; all outlive them. */
    struct Parts
    {
        OndavellProcessor& processor;
        InstrumentService& service;
        PresetBar& bar;
        MacroPanel& macroPanel;
        MacroFace& macroFace;
        BankPanels& bankPanels;
        ExplorerLinks& explorerLinks;
    };
    explicit PresetBarLinks (Parts);

    /** Fills the bar's and the macro panel's callbacks and the service's load and save
        completions; a completion that comes after `frame` is gone does nothing. The service's
        presetSaved set before is kept and called first. */
    void connect (juce::Component& frame, SamplerPage&, SynthPage&);

    /** The macro face's artwork, caption, first tag and heart from a preset file and its sidecar. */
    void updateMacroBackgroundForPreset (const juce::File& presetFile);
    /** The layer library folder setting changed: the SAMPLER page's library bar lists the new
        folder (created when missing) with nothing chosen. */
    void layerLibraryFolderChanged();

private:
    Parts parts;
    SamplerPage* samplerPage = nullptr;

    JUCE_DECLARE_NON_COPYABLE (PresetBarLinks)
};
