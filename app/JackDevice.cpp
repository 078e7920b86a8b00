#include "app/JackDevice.h"
#include "core/realtime/LiveMidiQueue.h"
#include <jack/jack.h>
#include <jack/midiport.h>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <ctime>

namespace
{
/** The processor time the calling thread has used, in seconds: a cycle's own work, which a busy
    machine that holds the thread between two looks does not lengthen. No lock, no allocation.
    Thread: any. */
double threadSeconds() noexcept
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + (double) t.tv_nsec * 1e-9;
}
} // namespace

/** What the server's calls reach: the device, or nothing once a close that the server did not
    answer left the client behind (the link then outlives the device). */
struct JackLink
{
    std::atomic<JackDevice*> device { nullptr };
};

/** The server's calls into the device, on the server's threads. */
struct JackCallbacks
{
    static JackDevice* device (void* link) { return static_cast<JackLink*> (link)->device.load(); }

    static int process (jack_nframes_t frames, void* link)
    {
        if (auto* d = device (link))
            d->process ((int) frames);
        return 0;
    }

    static int xrun (void* link)
    {
        if (auto* d = device (link))
            d->xruns.fetch_add (1);
        return 0;
    }

    static int block (jack_nframes_t frames, void* link)
    {
        if (auto* d = device (link))
            d->serverBlock.store ((int) frames);
        return 0;
    }

    static void shutdown (jack_status_t, const char*, void* link)
    {
        if (auto* d = device (link))
            d->gone.store (true);
    }
};

JackDevice::JackDevice (const juce::String& destinationName, double rate, int block, LiveMidiQueue* midiQueue)
    : juce::AudioIODevice (destinationName, "JACK"),
      destination (destinationName), knownRate (rate), knownBlock (block), queue (midiQueue)
{
}

JackDevice::~JackDevice()
{
    close();
}

juce::StringArray JackDevice::getOutputChannelNames()
{
    return { "out_1", "out_2" };
}

juce::String JackDevice::open (const juce::BigInteger&, const juce::BigInteger&, double, int)
{
    close();
    lastError.clear();
    jack_status_t status {};
    const auto name = juce::String (juce::CharPointer_UTF8 (JucePlugin_Name));
    client = jack_client_open (name.toRawUTF8(), JackNoStartServer, &status);
    if (client == nullptr)
    {
        lastError = "The JACK server is not running";
        return lastError;
    }
    outs[0] = jack_port_register (client, "out_1", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    outs[1] = jack_port_register (client, "out_2", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    midiIn = jack_port_register (client, midiPortName, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    if (outs[0] == nullptr || outs[1] == nullptr || midiIn == nullptr)
    {
        lastError = "The JACK server refused the ports of " + name;
        close();
        return lastError;
    }
    knownRate = (double) jack_get_sample_rate (client);
    knownBlock = (int) jack_get_buffer_size (client);
    serverBlock.store (knownBlock);
    preparedBlock = knownBlock;
    gone.store (false);
    frameKnown = false;
    gaps.store (0);
    missedPeriods.store (0);
    cycles.store (0);
    late.store (0);
    stalled.store (0);
    xruns.store (0);
    loadSum.store (0.0);
    loadMax.store (0.0);
    workMax.store (0.0);
    firstLate.store (0);
    workMaxCycle.store (0);
    link = new JackLink();
    link->device.store (this);
    jack_set_process_callback (client, JackCallbacks::process, link);
    jack_set_xrun_callback (client, JackCallbacks::xrun, link);
    jack_set_buffer_size_callback (client, JackCallbacks::block, link);
    jack_on_info_shutdown (client, JackCallbacks::shutdown, link);
    if (jack_activate (client) != 0)
    {
        lastError = "The JACK server did not start " + name;
        close();
        return lastError;
    }
    connectOutputs();
    return {};
}

void JackDevice::connectOutputs()
{
    const char** ports = jack_get_ports (client, nullptr, JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput);
    if (ports == nullptr)
        return;
    juce::StringArray targets;
    const auto prefix = destination + ":";
    for (int i = 0; ports[i] != nullptr; ++i)
        if (juce::String (juce::CharPointer_UTF8 (ports[i])).startsWith (prefix))
            targets.add (juce::CharPointer_UTF8 (ports[i]));
    jack_free (ports);
    // A mono destination takes both outputs.
    for (int c = 0; c < 2 && ! targets.isEmpty(); ++c)
        jack_connect (client, jack_port_name (outs[c]), targets[juce::jmin (c, targets.size() - 1)].toRawUTF8());
}

void JackDevice::close()
{
    stop();
    if (client == nullptr)
        return;
    // A server can stop answering a client that missed its cycles (the machine held it): the close
    // is bounded, and a client it does not let go is left behind, its link cut.
    auto* closing = client;
    const bool deactivate = ! gone.load();
    auto closed = std::make_shared<std::atomic<bool>> (false);
    std::thread ([closing, deactivate, closed]
                 {
                     if (deactivate)
                         jack_deactivate (closing);
                     jack_client_close (closing);
                     closed->store (true);
                 })
        .detach();
    for (int waited = 0; ! closed->load() && waited < closeWaitMs; ++waited)
        juce::Thread::sleep (1);
    if (closed->load())
        delete link;
    else if (link != nullptr)
        link->device.store (nullptr);
    link = nullptr;
    client = nullptr;
    outs[0] = outs[1] = midiIn = nullptr;
}

void JackDevice::waitForCycleEnd() const
{
    for (int waited = 0; inside.load() && waited < 2000; ++waited)
        juce::Thread::sleep (1);
}

void JackDevice::start (juce::AudioIODeviceCallback* newCallback)
{
    if (client == nullptr && newCallback != nullptr)
        return;
    if (newCallback == callback.load())
        return;
    if (newCallback != nullptr)
    {
        preparedBlock = getCurrentBufferSizeSamples();
        newCallback->audioDeviceAboutToStart (this);
    }
    auto* old = callback.exchange (newCallback);
    waitForCycleEnd();
    if (old != nullptr)
        old->audioDeviceStopped();
}

void JackDevice::stop()
{
    start (nullptr);
}

bool JackDevice::followServer()
{
    auto* current = callback.load();
    if (client == nullptr || gone.load() || current == nullptr || serverBlock.load() == preparedBlock)
        return false;
    callback.store (nullptr);
    waitForCycleEnd();
    current->audioDeviceStopped();
    preparedBlock = getCurrentBufferSizeSamples();
    current->audioDeviceAboutToStart (this);
    callback.store (current);
    return true;
}

int JackDevice::getCurrentBufferSizeSamples()
{
    return client != nullptr && ! gone.load() ? (int) jack_get_buffer_size (client) : knownBlock;
}

double JackDevice::getCurrentSampleRate()
{
    return client != nullptr && ! gone.load() ? (double) jack_get_sample_rate (client) : knownRate;
}

juce::BigInteger JackDevice::getActiveOutputChannels() const
{
    juce::BigInteger b;
    if (client != nullptr)
        b.setRange (0, 2, true);
    return b;
}

int JackDevice::getOutputLatencyInSamples()
{
    if (client == nullptr || gone.load())
        return 0;
    jack_latency_range_t range {};
    jack_port_get_latency_range (outs[0], JackPlaybackLatency, &range);
    return (int) range.max;
}

JackDevice::Figures JackDevice::figures() const noexcept
{
    Figures f;
    f.cycles = cycles.load();
    f.late = late.load();
    f.stalled = stalled.load();
    f.xruns = xruns.load();
    f.gaps = gaps.load();
    f.missedPeriods = missedPeriods.load();
    f.meanLoad = f.cycles > 0 ? loadSum.load() / (double) f.cycles : 0.0;
    f.maxLoad = loadMax.load();
    f.maxWork = workMax.load();
    f.firstLate = firstLate.load();
    f.maxWorkCycle = workMaxCycle.load();
    return f;
}

void JackDevice::process (int frames)
{
    const auto startTicks = juce::Time::getHighResolutionTicks();
    const double startWork = threadSeconds();
    float* out[2] = { static_cast<float*> (jack_port_get_buffer (outs[0], (jack_nframes_t) frames)),
                      static_cast<float*> (jack_port_get_buffer (outs[1], (jack_nframes_t) frames)) };
    const double rate = knownRate;

    // The port's events go to the live queue stamped by the cycle's start and their frame; the
    // callback is told the same start, so each lands on its frame. Messages longer than three
    // bytes (SysEx) are left out.
    const double now = juce::Time::getMillisecondCounterHiRes() * 0.001;
    // Cycles the client missed (its process held, or stopped): the server delivered their MIDI to
    // no one, so the events in them are gone. The server's frame time moves by one period a cycle:
    // any cycle missed shows as a jump, and is marked. A cycle whose frames were already played (a
    // client woken twice for one cycle after a stop) brings no MIDI of its own.
    const auto frameTime = jack_last_frame_time (client);
    const auto missed = (std::int32_t) (frameTime - expectedFrame);
    const bool replayed = frameKnown && missed < 0;
    if (frameKnown && missed >= frames)
    {
        gaps.store (gaps.load (std::memory_order_relaxed) + 1);
        missedPeriods.store (missedPeriods.load (std::memory_order_relaxed) + missed / frames);
        if (queue != nullptr)
            queue->pushLoss (now - (double) (missed + frames) / rate);
    }
    if (! replayed)
        expectedFrame = frameTime + (jack_nframes_t) frames;
    frameKnown = true;
    if (queue != nullptr && ! replayed)
    {
        void* events = jack_port_get_buffer (midiIn, (jack_nframes_t) frames);
        const auto count = jack_midi_get_event_count (events);
        for (jack_nframes_t i = 0; i < count; ++i)
        {
            jack_midi_event_t event {};
            if (jack_midi_event_get (&event, events, i) != 0 || event.size == 0 || event.size > 3)
                continue;
            queue->push (event.buffer, (int) event.size, now - (double) (frames - (int) event.time) / rate, true);
        }
    }
    const auto hostTime = (std::uint64_t) std::llround (now * 1e9);
    juce::AudioIODeviceCallbackContext context;
    context.hostTimeNs = &hostTime;

    inside.store (true);
    if (auto* cb = callback.load())
        cb->audioDeviceIOCallbackWithContext (nullptr, 0, out, 2, frames, context);
    else
        for (auto* o : out)
            std::memset (o, 0, sizeof (float) * (size_t) frames);
    inside.store (false);

    // Figures: one writer (this thread), read anywhere.
    const double seconds = juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - startTicks);
    const double load = seconds * rate / (double) frames;
    const double work = (threadSeconds() - startWork) * rate / (double) frames;
    const auto cycle = cycles.load (std::memory_order_relaxed) + 1;
    cycles.store (cycle);
    if (work > workMax.load (std::memory_order_relaxed))
    {
        workMax.store (work);
        workMaxCycle.store (cycle);
    }
    if (work > 1.0)
    {
        if (late.load (std::memory_order_relaxed) == 0)
            firstLate.store (cycle);
        late.store (late.load (std::memory_order_relaxed) + 1);
    }
    else if (load > 1.0)
        stalled.store (stalled.load (std::memory_order_relaxed) + 1);
    loadSum.store (loadSum.load (std::memory_order_relaxed) + load);
    if (load > loadMax.load (std::memory_order_relaxed))
        loadMax.store (load);
}
