/*
 * Lists the JACK clients that take audio as devices and creates a JackDevice for a chosen name. A
 * scan fills the names, rate and block size through a temporary client, and createDevice() hands
 * those on, so a scan has to come first: a name the last one did not find yields no device.
 */
#include "app/JackDeviceType.h"
#include "app/JackDevice.h"
#include <jack/jack.h>

namespace
{
/** The library's own messages (an absent server is an ordinary case here) are not printed. */
void quiet (const char*) {}
} // namespace

JackDeviceType::JackDeviceType (LiveMidiQueue* midiQueue)
    : juce::AudioIODeviceType ("JACK"), queue (midiQueue)
{
    // These handlers belong to the library, not to this object, so they silence its messages for
    // the whole process.
    jack_set_error_function (quiet);
    jack_set_info_function (quiet);
}

void JackDeviceType::scanForDevices()
{
    names.clear();
    // Cleared before the attempt, so a failed scan leaves an empty list; the rate and block size
    // keep their earlier values.
    found = false;
    jack_status_t status {};
    auto* probe = jack_client_open (JucePlugin_Name "-scan", JackNoStartServer, &status);
    if (probe == nullptr)
        return;
    found = true;
    rate = (double) jack_get_sample_rate (probe);
    block = (int) jack_get_buffer_size (probe);
    // Physical playback first, then every other client that takes audio, ours left out.
    for (const auto flags : { (unsigned long) (JackPortIsInput | JackPortIsPhysical), (unsigned long) JackPortIsInput })
        if (const char** ports = jack_get_ports (probe, nullptr, JACK_DEFAULT_AUDIO_TYPE, flags))
        {
            for (int i = 0; ports[i] != nullptr; ++i)
            {
                // "system:playback_1" gives "system", and its other ports add nothing more. In the
                // second pass a client already listed keeps its earlier place.
                const auto owner = juce::String (juce::CharPointer_UTF8 (ports[i])).upToFirstOccurrenceOf (":", false, false);
                if (owner != JucePlugin_Name)
                    names.addIfNotAlreadyThere (owner);
            }
            jack_free (ports);
        }
    jack_client_close (probe);
}

juce::StringArray JackDeviceType::getDeviceNames (bool) const
{
    return names;
}

int JackDeviceType::getIndexOfDevice (juce::AudioIODevice* device, bool) const
{
    return device != nullptr ? names.indexOf (device->getName()) : -1;
}

juce::AudioIODevice* JackDeviceType::createDevice (const juce::String& outputDeviceName, const juce::String& inputDeviceName)
{
    // Inputs and outputs are not separate here, so either name may carry the choice.
    const auto name = outputDeviceName.isNotEmpty() ? outputDeviceName : inputDeviceName;
    if (! names.contains (name))
        return nullptr;
    return new JackDevice (name, rate, block, queue);
}
