#include "app/LiveShell.h"
#include "app/DeviceSettingsPanel.h"
#include "app/JackDevice.h"
#include "app/JackDeviceType.h"
#include "app/StandardOutput.h"
#include "ui/kit/OutputStatus.h"
#include <cstring>

namespace
{
const juce::String jackTypeName { "JACK" };
const juce::String alsaTypeName { "ALSA" };
/** The instrument's outputs: a stereo pair, no inputs. */
constexpr int outputChannels = 2;
/** How often the shell looks at the devices. */
constexpr int pollMs = 1000;
} // namespace

std::unique_ptr<juce::XmlElement> LiveShell::setAside (juce::PropertySet& settings)
{
    auto kept = settings.getXmlValue ("audioSetup");
    juce::XmlElement none ("DEVICESETUP");
    none.setAttribute ("deviceType", alsaTypeName);
    settings.setValue ("audioSetup", &none);
    return kept;
}

LiveShell::LiveShell (juce::StandalonePluginHolder& h, juce::PropertySet& s, std::unique_ptr<juce::XmlElement> kept)
    : holder (h), manager (h.deviceManager), settings (s)
{
    if (kept != nullptr)
        settings.setValue ("audioSetup", kept.get());
    else
        settings.removeValue ("audioSetup");
    takeProcessor();
    openDevices (std::move (kept));
    manager.addAudioCallback (this);
    manager.addChangeListener (this);
    OutputStatus::instance().openSettings = [this] { showSettings(); };
    OutputStatus::instance().makeDeviceSelector = [this]() -> std::unique_ptr<juce::Component>
    {
        return std::make_unique<juce::AudioDeviceSelectorComponent> (manager, 0, 0, 1, 2, true, false, true, false);
    };
    openNewMidiInputs();
    publish();
    PollTicker::join (*this, pollMs);
}

LiveShell::~LiveShell()
{
    PollTicker::leave (*this);
    OutputStatus::instance().openSettings = nullptr;
    OutputStatus::instance().makeDeviceSelector = nullptr;
    manager.removeChangeListener (this);
    // The open device pushes its MIDI (and its loss marks) into the player's queue from its own
    // cycles until it closes: it is closed before the player goes.
    manager.closeAudioDevice();
    manager.removeAudioCallback (this);
    manager.removeMidiInputDeviceCallback ({}, &player);
    manager.removeAudioCallback (&player);
    player.setProcessor (nullptr);
}

void LiveShell::takeProcessor()
{
    // The holder's player keeps running as a device callback, with no processor and no MIDI.
    manager.removeMidiInputDeviceCallback ({}, &holder.player);
    holder.player.setProcessor (nullptr);
    player.setProcessor (holder.processor.get());
    manager.addAudioCallback (&player);
    manager.addMidiInputDeviceCallback ({}, &player);
}

void LiveShell::replaceProcessor (const std::function<void()>& change)
{
    manager.removeMidiInputDeviceCallback ({}, &player);
    manager.removeAudioCallback (&player);
    player.setProcessor (nullptr);
    change();
    takeProcessor();
}

void LiveShell::openDevices (std::unique_ptr<juce::XmlElement> kept)
{
    for (auto* type : manager.getAvailableDeviceTypes())
        if (type->getTypeName() == jackTypeName)
        {
            manager.removeAudioDeviceType (type);
            break;
        }
    auto jack = std::make_unique<JackDeviceType> (&player.queue());
    jackType = jack.get();
    jackType->scanForDevices();
    manager.addAudioDeviceType (std::move (jack));

    if (kept != nullptr && kept->getStringAttribute ("deviceType") == jackTypeName
        && kept->getStringAttribute ("audioOutputDeviceName").isEmpty())
    {
        // JACK without an output: the server's default, now or once a server runs.
        jackDefaultWanted = true;
        manager.initialise (0, outputChannels, kept.get(), true);
        if (jackDevice() == nullptr)
            openKeptJack (*kept);
        return;
    }
    if (kept != nullptr)
    {
        manager.initialise (0, outputChannels, kept.get(), true);
        return;
    }
    // The first run: JACK when a server runs, else the ALSA default output; kept as chosen.
    juce::AudioIODeviceType* chosen = nullptr;
    for (auto* type : manager.getAvailableDeviceTypes())
        if (type->getTypeName() == (jackType->serverFound() && ! jackType->getDeviceNames().isEmpty() ? jackTypeName : alsaTypeName))
            chosen = type;
    const auto names = chosen != nullptr ? chosen->getDeviceNames (false) : juce::StringArray();
    if (names.isEmpty())
    {
        // Nothing to open: nothing is kept either (not the holder's stand-in), so the next run
        // chooses again.
        manager.initialiseWithDefaultDevices (0, outputChannels);
        return;
    }
    juce::XmlElement setup ("DEVICESETUP");
    setup.setAttribute ("deviceType", chosen->getTypeName());
    setup.setAttribute ("audioOutputDeviceName", names[juce::jmax (0, chosen->getDefaultDeviceIndex (false))]);
    manager.initialise (0, outputChannels, &setup, true);
}

void LiveShell::showSettings()
{
    DeviceSettingsPanel::open (manager);
}

JackDevice* LiveShell::jackDevice() const
{
    return dynamic_cast<JackDevice*> (manager.getCurrentAudioDevice());
}

juce::String LiveShell::deviceLine() const
{
    auto* device = manager.getCurrentAudioDevice();
    if (device == nullptr)
        return {};
    return device->getTypeName() + " " + device->getName() + " " + juce::String (device->getCurrentSampleRate(), 0) + " Hz "
           + juce::String (device->getCurrentBufferSizeSamples()) + " frames";
}

juce::String LiveShell::figuresLine() const
{
    auto* device = jackDevice();
    if (device == nullptr)
        return {};
    const auto f = device->figures();
    return "cycles " + juce::String (f.cycles) + " late " + juce::String (f.late) + " stalled " + juce::String (f.stalled) + " xruns " + juce::String (f.xruns) + " gaps " + juce::String (f.gaps) + " missed " + juce::String (f.missedPeriods)
           + " losses " + juce::String (player.feed().losses()) + " released " + juce::String (player.feed().releasedAfterLosses())
           + " load mean " + juce::String (f.meanLoad * 100.0, 1) + " % max " + juce::String (f.maxLoad * 100.0, 1) + " % work max "
           + juce::String (f.maxWork * 100.0, 1) + " % at cycle " + juce::String (f.maxWorkCycle) + (f.firstLate > 0 ? " first late " + juce::String (f.firstLate) : juce::String());
}

bool LiveShell::frameTick()
{
    followDevice();
    openNewMidiInputs();
    publish();
    return false;
}

void LiveShell::followDevice()
{
    if (auto* device = jackDevice())
    {
        if (device->serverGone())
        {
            // The server went away under the device: close it, and wait for a server again.
            manager.closeAudioDevice();
            jackLost = true;
        }
        else
            device->followServer();
    }
    // The kept choice is JACK and another device (or none) plays: open JACK once a server runs.
    auto kept = manager.createStateXml();
    if (jackDevice() == nullptr && kept != nullptr && kept->getStringAttribute ("deviceType") == jackTypeName)
    {
        jackType->scanForDevices();
        openKeptJack (*kept);
    }
}

void LiveShell::openKeptJack (const juce::XmlElement& kept)
{
    const auto names = jackType->getDeviceNames();
    auto setup = kept;
    if (jackDefaultWanted && setup.getStringAttribute ("audioOutputDeviceName").isEmpty() && ! names.isEmpty())
        setup.setAttribute ("audioOutputDeviceName", names[juce::jmax (0, jackType->getDefaultDeviceIndex (false))]);
    if (! names.contains (setup.getStringAttribute ("audioOutputDeviceName")))
        return;
    manager.initialise (0, outputChannels, &setup, false);
    if (jackDevice() != nullptr)
    {
        jackLost = false;
        jackDefaultWanted = false;
    }
}

void LiveShell::openNewMidiInputs()
{
    // Without the ALSA sequencer (a machine with no sound support) there is no input to look for,
    // and asking would print the library's complaint every time.
    if (! juce::File ("/dev/snd/seq").exists())
        return;
    const auto off = midiOff();
    const auto available = juce::MidiInput::getAvailableDevices();
    std::map<juce::String, bool> nowOn;
    for (const auto& input : available)
    {
        const auto seen = seenOn.find (input.identifier);
        if (seen == seenOn.end())
            manager.setMidiInputDeviceEnabled (input.identifier, ! off.contains (input.name));
        nowOn[input.identifier] = manager.isMidiInputDeviceEnabled (input.identifier);
        seenNames[input.identifier] = input.name;
    }
    // An input that went away is new again when it comes back.
    seenOn = std::move (nowOn);
}

void LiveShell::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // A MIDI input switched by the player: kept off (or no longer off) for the next runs.
    auto off = midiOff();
    bool changed = false;
    for (auto& [identifier, wasOn] : seenOn)
    {
        const bool on = manager.isMidiInputDeviceEnabled (identifier);
        if (on == wasOn)
            continue;
        wasOn = on;
        const auto& name = seenNames[identifier];
        if (on && off.contains (name))
        {
            off.removeString (name);
            changed = true;
        }
        else if (! on && ! off.contains (name))
        {
            off.add (name);
            changed = true;
        }
    }
    if (changed)
        settings.setValue (midiOffKey, off.joinIntoString ("\n"));
    publish();
}

juce::StringArray LiveShell::midiOff() const
{
    auto names = juce::StringArray::fromLines (settings.getValue (midiOffKey));
    names.removeEmptyStrings();
    return names;
}

void LiveShell::publish()
{
    juce::String problem;
    auto* device = manager.getCurrentAudioDevice();
    const auto count = blocks.load();
    if (device != nullptr && device->isOpen() && device->isPlaying())
    {
        // Open but no block for two looks in a row: the device stopped under the application.
        stalledPolls = count == lastBlocks ? stalledPolls + 1 : 0;
        if (stalledPolls >= 2 || deviceError.load())
            problem = "The audio device " + device->getName() + " has stopped. Choose another one in the settings.";
    }
    else if (jackLost)
        problem = "The JACK server has stopped: the sound comes back when it runs again.";
    else if (auto kept = manager.createStateXml(); kept != nullptr && kept->getStringAttribute ("deviceType") == jackTypeName)
    {
        const auto wanted = kept->getStringAttribute ("audioOutputDeviceName");
        if (! jackType->serverFound())
            problem = "The JACK server is not running: the sound starts when it runs.";
        else if (wanted.isEmpty())
            problem = "No audio output is chosen: choose one in the settings.";
        else
            problem = "The JACK output " + wanted + " is not there: choose another one in the settings.";
    }
    else
        problem = "No audio output is open.";
    lastBlocks = count;
    OutputStatus::instance().setProblem (problem);
    if (problem != shownProblem)
    {
        shownProblem = problem;
        say ("output: " + (problem.isNotEmpty() ? problem : juce::String ("playing")));
    }
    if (const auto line = deviceLine(); line != shownDevice)
    {
        shownDevice = line;
        say ("live: " + (line.isNotEmpty() ? line : juce::String ("no audio output")));
    }
}

void LiveShell::audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outputs, int numOutputs, int numSamples,
                                                  const juce::AudioIODeviceCallbackContext&)
{
    // Only counts: what it writes is added to the instrument's output.
    for (int c = 0; c < numOutputs; ++c)
        std::memset (outputs[c], 0, sizeof (float) * (size_t) numSamples);
    blocks.store (blocks.load (std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}
