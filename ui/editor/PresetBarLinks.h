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
class StatusLine;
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
        StatusLine& status;
    };
    explicit PresetBarLinks (Parts);

    /** Fills the bar's and the macro panel's callbacks and the service's load and save
        completions; a completion that comes after `frame` is gone does nothing. The service's
        presetSaved set before is kept and called first. */
    void connect (juce::Component& frame, SamplerPage&, SynthPage&);

    /** The macro face's artwork, caption, first tag and heart from a preset file and its sidecar. */
    void updateMacroBackgroundForPreset (const juce::File& presetFile);
    /** Every place the frame names the sound shows what plays (PlayingSound): the macro face, the
        status line while it still shows the first-start hint, the preset bar's name (a recorded
        preset, else a SoundFont, unless the bar names the pack that brought the state) and the
        SAMPLER page's layer bar (showEditedLayer). `soundChosen`: the player just put a bank in
        the edited layer or chose one of its presets, which replaces the names both bars showed.
        Called then, after each full refresh and once the frame is built. */
    void showPlaying (bool soundChosen = false);
    /** The layer library folder setting changed: the SAMPLER page's library bar lists the new
        folder (created when missing) with nothing chosen. */
    void layerLibraryFolderChanged();

private:
    /** The SAMPLER page's layer bar names the edited layer's SoundFont preset (nothing when the
        layer holds no bank); without `replace`, a library bundle the bar made current keeps its
        name. */
    void showEditedLayer (bool replace);

    Parts parts;
    SamplerPage* samplerPage = nullptr;
    /** The name of the pack last loaded, while it is the bar's name (empty otherwise). */
    juce::String packShown;

    JUCE_DECLARE_NON_COPYABLE (PresetBarLinks)
};
