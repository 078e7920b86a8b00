#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

class PresetBar;
class PanneauPresets;
class NavigateurHote;
class NavigateurPresets;

/** The two sound explorers of the frame (the compact one of the SAMPLER tab's side panel and the
    full-size one over the window) working through the whole-instrument preset bar: they list the
    bar's files, load through it and tell it of renamed or removed sounds; a renamed or saved sound
    shows up in the side explorer too. Thread: message. */
class ExplorerLinks
{
public:
    ExplorerLinks (PresetBar&, PanneauPresets&, NavigateurHote&);

    /** An explorer's "open the takes" shows the MIDI tab (after loading the sound). */
    std::function<void()> onShowTakes;

    /** Fills a sound explorer's callbacks from the preset bar. */
    void connect (NavigateurPresets&);
    /** Opens the full-size sound explorer over `bounds` (the window), in the style's palette. */
    void openExplore (juce::Rectangle<int> bounds);
    /** Both explorers mark the bar's current sound. */
    void followCurrent();
    /** The side explorer lists the files again, when it shows. */
    void rereadSide();

private:
    PresetBar& presetBar;
    PanneauPresets& presetsPanel;
    NavigateurHote& soundBrowserHost;

    JUCE_DECLARE_NON_COPYABLE (ExplorerLinks)
};
