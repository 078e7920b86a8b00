/*
 * Plays a score through one JACK client and records through another, both timed from a shared
 * anchor frame. The calling thread opens, connects, starts a play and polls for its end, while
 * JACK calls playCycle and recordCycle. The first armed player cycle sets the anchor, and the
 * recorder takes nothing before that. The callbacks use the buffers without a lock, so the armed
 * and done flags decide when each side may touch them.
 */
#include "tools/live/LiveRig.h"
#include <jack/jack.h>
#include <jack/midiport.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <csignal>

namespace live
{
// JACK takes plain function pointers, so these static functions turn the void* back into the rig;
// being a friend lets them reach its private members.
struct RigCallbacks
{
    static int play (jack_nframes_t n, void* rig) { static_cast<LiveRig*> (rig)->playCycle ((int) n); return 0; }
    static int record (jack_nframes_t n, void* rig) { static_cast<LiveRig*> (rig)->recordCycle ((int) n); return 0; }
    static int xrun (void* rig)
    {
        auto* r = static_cast<LiveRig*> (rig);
        // Xruns outside a play, such as those while connecting, are not counted.
        if (r->armed.load() && ! r->done.load())
            r->xruns.fetch_add (1);
        return 0;
    }
};

LiveRig::~LiveRig()
{
    // Either pointer can be null when open failed halfway, so each is tested on its own.
    for (auto* c : { player, recorder })
        if (c != nullptr)
        {
            jack_deactivate (c);
            jack_client_close (c);
        }
}

bool LiveRig::open (juce::String& why)
{
    jack_status_t status {};
    // JackNoStartServer makes the open fail when no server is running, instead of launching one.
    player = jack_client_open ("live-player", JackNoStartServer, &status);
    recorder = jack_client_open ("live-recorder", JackNoStartServer, &status);
    if (player == nullptr || recorder == nullptr)
    {
        why = "the player's and recorder's JACK clients did not open";
        return false;
    }
    midiOut = jack_port_register (player, "midi_out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    ins[0] = jack_port_register (recorder, "in_1", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    ins[1] = jack_port_register (recorder, "in_2", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    sampleRate = (int) jack_get_sample_rate (player);
    blockSize = (int) jack_get_buffer_size (player);
    // The callbacks go in before jack_activate, since JACK does not accept them on an active
    // client.
    jack_set_process_callback (player, RigCallbacks::play, this);
    jack_set_process_callback (recorder, RigCallbacks::record, this);
    jack_set_xrun_callback (recorder, RigCallbacks::xrun, this);
    if (midiOut == nullptr || ins[0] == nullptr || ins[1] == nullptr || jack_activate (player) != 0 || jack_activate (recorder) != 0)
    {
        why = "the player's and recorder's JACK ports did not open";
        return false;
    }
    return true;
}

bool LiveRig::waitForPorts (const juce::StringArray& ports, int ms)
{
    for (int waited = 0; waited <= ms; waited += 100)
    {
        bool all = true;
        for (const auto& p : ports)
            all = all && jack_port_by_name (player, p.toRawUTF8()) != nullptr;
        if (all)
            return true;
        juce::Thread::sleep (100);
    }
    return false;
}

bool LiveRig::connect (const juce::String& midiIn, const juce::String& left, const juce::String& right, juce::String& why)
{
    // Ports show before their client is active, and an inactive client refuses connections: tried
    // again for up to five seconds.
    auto joined = [] (jack_client_t* c, const char* from, const char* to)
    {
        // A retry may find links made by an earlier attempt; EEXIST therefore counts as joined.
        const int r = jack_connect (c, from, to);
        return r == 0 || r == EEXIST;
    };
    for (int waited = 0; waited <= 5000; waited += 100)
    {
        if (joined (player, jack_port_name (midiOut), midiIn.toRawUTF8())
            && joined (recorder, left.toRawUTF8(), jack_port_name (ins[0]))
            && joined (recorder, right.toRawUTF8(), jack_port_name (ins[1])))
            return true;
        juce::Thread::sleep (100);
    }
    why = "could not connect to " + midiIn + ", " + left + " and " + right + " within 5 s";
    return false;
}

// events must arrive sorted by frame: playCycle walks them with a single index and stops at the
// first one that is not yet due.
void LiveRig::play (std::vector<Event> events, juce::int64 frames)
{
    // Disarmed first, then a pause for a cycle in progress to end before the vectors it reads are
    // replaced.
    armed.store (false);
    juce::Thread::sleep (50);
    score = std::move (events);
    lateMarks.assign (score.size(), 0);
    next = 0;
    nextSignal = 0;
    std::sort (signals.begin(), signals.end(), [] (const Signal& a, const Signal& b) { return a.frame < b.frame; });
    // Sized here so that recordCycle never allocates; the zeros remain as silence wherever a cycle
    // is missed.
    for (auto& t : take)
        t.assign ((size_t) frames, 0.0f);
    done.store (false);
    xruns.store (0);
    late.store (0);
    // Half a second in frames: 24000 at 48000 Hz.
    lead = sampleRate / 2;
    anchor.store (-1);
    // Armed last, so a callback that sees it true also sees everything set above.
    armed.store (true);
}

bool LiveRig::waitDone (int ms)
{
    loadSum = loadMax = 0.0;
    loadCount = 0;
    for (int waited = 0; waited <= ms; waited += 50)
    {
        if (done.load())
            return true;
        juce::Thread::sleep (50);
        // Load is sampled only once the player has placed the score, so the wait before it does
        // not count in the mean.
        if (anchor.load() >= 0)
        {
            const double load = (double) jack_cpu_load (player);
            loadSum += load;
            loadMax = std::max (loadMax, load);
            ++loadCount;
        }
    }
    return false;
}

juce::int64 LiveRig::scoreFrame() const noexcept
{
    const auto start = anchor.load();
    return start < 0 || player == nullptr ? notStarted : (juce::int64) jack_frame_time (player) - start;
}

void LiveRig::playCycle (int n)
{
    void* buffer = jack_port_get_buffer (midiOut, (jack_nframes_t) n);
    // JACK does not empty an output MIDI buffer between cycles, so it is cleared even when nothing
    // is to be played.
    jack_midi_clear_buffer (buffer);
    if (! armed.load())
        return;
    const auto now = (juce::int64) jack_last_frame_time (player);
    // With now at 100000 and a lead of 24000 the anchor is 124000, and this cycle starts at score
    // frame -24000.
    if (anchor.load() < 0)
        anchor.store (now + lead);
    const auto cycle = now - anchor.load();
    // For a cycle at 512 of 256 frames, an event at 600 is written at offset 88; one at 500 is
    // already past, so it is counted late and written at offset 0.
    while (next < score.size() && score[next].frame < cycle + n)
    {
        auto offset = score[next].frame - cycle;
        if (offset < 0)
        {
            late.fetch_add (1);
            lateMarks[next] = 1;
            offset = 0;
        }
        jack_midi_event_write (buffer, (jack_nframes_t) offset, score[next].bytes, (size_t) score[next].size);
        ++next;
    }
    for (; nextSignal < signals.size() && signals[nextSignal].frame < cycle + n; ++nextSignal)
        ::kill (signals[nextSignal].pid, signals[nextSignal].number);
}

void LiveRig::recordCycle (int n)
{
    const auto start = anchor.load();
    if (! armed.load() || done.load() || start < 0)
        return;
    const auto cycle = (juce::int64) jack_last_frame_time (recorder) - start;
    const auto total = (juce::int64) take[0].size();
    for (int c = 0; c < 2; ++c)
    {
        const auto* in = static_cast<const float*> (jack_port_get_buffer (ins[c], (jack_nframes_t) n));
        // Samples of the lead-in and past the end are dropped: with cycle at -100, in[100] becomes
        // the recording's first sample.
        for (int i = 0; i < n; ++i)
            if (const auto at = cycle + i; at >= 0 && at < total)
                take[c][(size_t) at] = in[i];
    }
    // Set after the copy, so a caller that sees done finds the last samples in place.
    if (cycle + n >= total)
        done.store (true);
}
} // namespace live
