#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

/** The settings place of the window: laid over the face it was opened from (the front panel or
    the full editor), at the window's own pixels, with a Close button. It holds what a player may
    need to set and could set only outside the window before:
    - the online catalogue's address (the setting `siteRacine`: an http or https root, scheme,
      host and an optional port), checked before it is kept; once kept, the catalogue is read
      again (`changes` tells the listeners);
    - the naming assistant's program (the setting `assistantChemin`; empty: its usual places),
      which must be an existing file;
    - the controller's pressure and velocity calibration, in its call-out;
    - the window's size for the face it was opened from (the scale menu);
    - the audio and MIDI devices, through the shell's own device selector (`OutputStatus`), when
      the application runs with devices; while no output plays, a line above them says why and
      what to do on a machine without a sound card.
    Values are written to the settings file at once; an address or a path that is refused says
    why, names what was typed, and leaves the stored value as it was. The panel scrolls when the
    window is smaller than what it shows. Thread: message. */
class SettingsPanel : public juce::Component, private juce::ComponentListener
{
public:
    /** `face` is the scale context of the face ("facade" or "moteur") with its design size. */
    SettingsPanel (const juce::String& face, int faceWidth, int faceHeight);
    ~SettingsPanel() override;

    /** Opens the settings place over the outermost editor holding `from` (or over the top-level
        component when there is none); an open one is closed first. The place owns itself and goes
        with its host. */
    static SettingsPanel* open (juce::Component& from, const juce::String& face, int faceWidth, int faceHeight);
    /** The settings place open now, else null. */
    static SettingsPanel* current();
    /** Closes the open settings place (nothing when none is). */
    static void close();

    /** Told once an address or a path was kept (the catalogue service listens). */
    static juce::ChangeBroadcaster& changes();

    /** Keeps the typed catalogue address; false (and a reason shown) when it is refused. */
    bool commitAddress();
    /** Keeps the typed assistant path; false (and a reason shown) when it is refused. */
    bool commitAssistant();

    juce::TextEditor& addressEditor() noexcept { return address; }
    juce::TextEditor& assistantEditor() noexcept { return assistant; }
    const juce::Label& addressStatus() const noexcept { return addressNote; }
    const juce::Label& assistantStatus() const noexcept { return assistantNote; }
    /** Scrolls the place to the audio and MIDI devices (the output notice's way in). */
    void showDevices();
    /** The embedded device selector, null in a run without devices. */
    juce::Component* deviceSelector() const noexcept { return devices.get(); }

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    void componentMovedOrResized (juce::Component&, bool, bool) override;
    void componentBeingDeleted (juce::Component&) override;
    void showAssistantState();
    void chooseAssistant();
    void restyle();

    juce::String face;
    int faceWidth, faceHeight;
    juce::Label title, addressLabel, addressNote, assistantLabel, assistantNote, controllerLabel, devicesLabel, devicesNote;
    juce::TextEditor address, assistant;
    juce::TextButton closeButton { "Close" }, saveAddressButton { "Save" }, saveAssistantButton { "Save" },
        chooseAssistantButton { "Choose..." }, calibrationButton { "Pressure & velocity..." },
        windowSizeButton { "Window size..." };
    std::unique_ptr<juce::Component> devices;
    juce::Component content;
    juce::Viewport viewport;
    std::unique_ptr<juce::FileChooser> chooser;
    juce::Component::SafePointer<juce::Component> host;
};
