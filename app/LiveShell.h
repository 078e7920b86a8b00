#pragma once
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>
#include "app/LivePlayer.h"
#include "core/events/PollTicker.h"
#include <functional>
#include <map>
#include <memory>

class JackDeviceType;
class JackDevice;

/** What the application does with the devices a player need not choose, around the framework's
    standalone holder:
    - the processor is played by the shell's own LivePlayer in place of the holder's player: the
      MIDI inputs and the JACK device's MIDI port feed its lock-free queue;
    - the "JACK" device type is the application's own (JackDeviceType: a client named after the
      application, with a MIDI input);
    - on the first run (no kept setup) it opens JACK when a server runs, else the ALSA default
      output, and keeps that choice as the framework keeps a chosen one; the rate and block size
      under JACK are the server's, followed when the server changes its block size; a kept JACK
      choice without an output (as the settings dialog keeps "none") opens the server's default
      output, the system playback first;
    - every MIDI input opens by itself when the run starts and when one appears, unless the player
      turned it off in the settings (the names kept under "midiInputsOff");
    - it tells OutputStatus when no output plays (none open, none chosen, the JACK server absent or
      gone, the device stopped), printing each change on standard output ("output: " and the
      sentence, "output: playing" when it plays again), and opens JACK again by itself when a
      server it used comes back. Each device it opens is printed too ("live: " and deviceLine, or "live: no audio output").

    The framework's holder opens its kept setup while it is built, before the type can be
    replaced: `setAside` hands it a setup without a device, and the shell opens the real one.
    Thread: message. */
class LiveShell : private PollTicker::Client,
                  private juce::ChangeListener,
                  private juce::AudioIODeviceCallback
{
public:
    /** Takes the kept device setup out of `settings` and leaves one that opens no device, before
        the holder is built on them; returns what was kept (null on a first run). */
    static std::unique_ptr<juce::XmlElement> setAside (juce::PropertySet& settings);

    /** Puts `kept` back into `settings` and opens the devices of the holder built on them. */
    LiveShell (juce::StandalonePluginHolder& holder, juce::PropertySet& settings, std::unique_ptr<juce::XmlElement> kept);
    ~LiveShell() override;

    /** Opens the Audio/MIDI settings dialog. */
    void showSettings();
    /** Runs `change`, which replaces the holder's processor (the window's "Reset to default
        state"), with the player let go of the old processor and given the new one. */
    void replaceProcessor (const std::function<void()>& change);
    /** The open JACK device, or null. */
    JackDevice* jackDevice() const;
    /** One line on the open device: its type, name, rate and block size ("" with none). */
    juce::String deviceLine() const;
    /** One line of the JACK device's figures since it opened ("" without it). */
    juce::String figuresLine() const;

    /** The settings key of the MIDI inputs the player turned off (one name per line). */
    static constexpr const char* midiOffKey = "midiInputsOff";

private:
    void openDevices (std::unique_ptr<juce::XmlElement> kept);
    void takeProcessor();
    /** Opens the kept JACK choice once its output is there; an empty one, the server's default. */
    void openKeptJack (const juce::XmlElement& kept);
    bool frameTick() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void openNewMidiInputs();
    void followDevice();
    void publish();
    juce::StringArray midiOff() const;

    void audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outputs, int numOutputs, int numSamples,
                                           const juce::AudioIODeviceCallbackContext&) override;
    void audioDeviceAboutToStart (juce::AudioIODevice*) override { deviceError.store (false); }
    void audioDeviceStopped() override {}
    void audioDeviceError (const juce::String&) override { deviceError.store (true); }

    juce::StandalonePluginHolder& holder;
    juce::AudioDeviceManager& manager;
    juce::PropertySet& settings;
    LivePlayer player;
    JackDeviceType* jackType = nullptr;
    /** The kept JACK choice had no output: the server's default opens when a server runs. */
    bool jackDefaultWanted = false;
    juce::String shownProblem { "-" }, shownDevice { "-" };
    /** The MIDI inputs seen at the last look, and whether each was last seen on. */
    std::map<juce::String, bool> seenOn;
    std::map<juce::String, juce::String> seenNames;
    /** Blocks played, counted by the audio thread; the last count the poll saw. */
    std::atomic<juce::int64> blocks { 0 };
    std::atomic<bool> deviceError { false };
    juce::int64 lastBlocks = -1;
    int stalledPolls = 0;
    bool jackLost = false;
    juce::String stalledName;
};
