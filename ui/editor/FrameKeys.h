#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

class BankPanels;
class ComponentInspector;
class NavigateurHote;
class Page;
class PanneauPresets;
class PresetBar;

/** The frame's key shortcuts (Ctrl on Linux where the Mac has Cmd) and the component inspector
    they open: Escape closes the full-size sound explorer or the full-window bank panel, Ctrl+I
    shows the inspector, Ctrl+Z and Ctrl+Shift+Z step the preset bar's history, Ctrl+Alt+B folds
    the MIDI page's takes or the presets panel. Thread: message. */
class FrameKeys
{
public:
    /** What the keys act on; all outlive the keys. `frame` is the window the inspector looks into. */
    struct Parts
    {
        juce::Component& frame;
        NavigateurHote& soundBrowserHost;
        BankPanels& bankPanels;
        PresetBar& bar;
        PanneauPresets& presetsPanel;
    };
    explicit FrameKeys (Parts);
    ~FrameKeys();

    /** A key pressed in the frame while `shown` is the page of the current tab; true when used. */
    bool keyPressed (const juce::KeyPress&, Page& shown);

    /** The component inspector, null until first asked for and after its close button. */
    ComponentInspector* getInspector() const noexcept { return inspector.get(); }
    /** What Ctrl+I does: builds the inspector once, shows it and switches inspection on. */
    void showInspector();
    /** Closes the inspector (the frame goes). */
    void closeInspector();

private:
    Parts parts;
    std::unique_ptr<ComponentInspector> inspector;

    JUCE_DECLARE_NON_COPYABLE (FrameKeys)
};
