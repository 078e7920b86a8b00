// The application with its window (under the area's X server) against a JACK server of the test's
// own: the device it chooses on a first run and keeps, what its output notice says when no output
// plays, the MIDI inputs it opens by itself or leaves off, and keys released or held while the whole
// program was stopped for an exact number of cycles.
#include "ChildProcess.h"
#include "JackServer.h"
#include "tools/live/LiveRig.h"
#include "support/TestSupport.h"
#include <alsa/asoundlib.h>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <sched.h>

namespace
{
constexpr int serverRate = 48000;
constexpr int serverPeriod = 256;
const juce::StringArray instrumentPorts { "Tactivane:out_1", "Tactivane:out_2", "Tactivane:midi_in" };

/** One run of the application with its window, in a home of its own. */
class WindowRun
{
public:
    explicit WindowRun (const juce::String& name)
        : folder (testsupport::testHome().getChildFile ("shell").getChildFile (name))
    {
        folder.deleteRecursively();
        home().createDirectory();
    }

    juce::File home() const { return folder.getChildFile ("home"); }
    juce::File settingsFile() const { return home().getChildFile (".config").getChildFile ("Tactivane.settings"); }

    /** Writes the settings the run starts from: the kept device setup (none: "") and the MIDI
        inputs kept off. */
    void keep (const juce::String& deviceSetup, const juce::String& midiOff = {}) const
    {
        juce::XmlElement properties ("PROPERTIES");
        if (deviceSetup.isNotEmpty())
        {
            auto* value = properties.createNewChildElement ("VALUE");
            value->setAttribute ("name", "audioSetup");
            value->addChildElement (juce::parseXML (deviceSetup).release());
        }
        if (midiOff.isNotEmpty())
        {
            auto* value = properties.createNewChildElement ("VALUE");
            value->setAttribute ("name", "midiInputsOff");
            value->setAttribute ("val", midiOff);
        }
        settingsFile().getParentDirectory().createDirectory();
        ASSERT_TRUE (properties.writeTo (settingsFile()));
    }

    bool start (const juce::StringArray& args = {}, juce::StringPairArray environment = {})
    {
        environment.set ("HOME", home().getFullPathName());
        juce::StringArray command { ONDAVELL_APP_BINARY };
        command.addArray (args);
        return app.start (command, out(), folder.getChildFile ("err.txt"), environment);
    }

    /** The lines printed so far. */
    juce::StringArray lines() const { return juce::StringArray::fromLines (out().loadFileAsString()); }
    juce::String printed() const { return out().loadFileAsString() + folder.getChildFile ("err.txt").loadFileAsString(); }

    /** Waits (at most `ms`) for a printed line from line `from` on that `wanted` takes; true when
        one came. */
    bool waitForLine (const std::function<bool (const juce::String&)>& wanted, int ms, int from = 0)
    {
        for (int waited = 0; waited <= ms; waited += 100)
        {
            const auto printedLines = lines();
            for (int i = from; i < printedLines.size(); ++i)
                if (wanted (printedLines[i]))
                    return true;
            if (! app.running())
                return false;
            juce::Thread::sleep (100);
        }
        return false;
    }
    bool waitForLine (const juce::String& line, int ms, int from = 0)
    {
        return waitForLine ([line] (const juce::String& l) { return l == line; }, ms, from);
    }

    /** The last printed line starting with `prefix` ("" when none). */
    juce::String last (const juce::String& prefix) const
    {
        juce::String found;
        for (const auto& line : lines())
            if (line.startsWith (prefix))
                found = line;
        return found;
    }

    /** Quits as the system asks (the state is stored); the exit status. */
    int quit() { return app.end (SIGTERM, 30000); }

    /** The device setup the run kept, or null. */
    std::unique_ptr<juce::XmlElement> keptSetup() const
    {
        auto properties = juce::parseXML (settingsFile());
        if (properties == nullptr)
            return {};
        for (auto* value : properties->getChildWithTagNameIterator ("VALUE"))
            if (value->getStringAttribute ("name") == "audioSetup" && value->getFirstChildElement() != nullptr)
                return std::make_unique<juce::XmlElement> (*value->getFirstChildElement());
        return {};
    }

    livetest::Child app;

private:
    juce::File out() const { return folder.getChildFile ("out.txt"); }
    juce::File folder;
};

const juce::String jackLine = "live: JACK system " + juce::String (serverRate) + " Hz " + juce::String (serverPeriod) + " frames";

/** A source port of the test's own on the ALSA sequencer, as a controller shows itself. */
class AlsaSource
{
public:
    ~AlsaSource()
    {
        if (seq != nullptr)
            snd_seq_close (seq);
    }
    bool open (const char* portName)
    {
        if (snd_seq_open (&seq, "default", SND_SEQ_OPEN_DUPLEX, 0) < 0)
            return false;
        snd_seq_set_client_name (seq, "live-test");
        port = snd_seq_create_simple_port (seq, portName, SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                           SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
        return port >= 0;
    }
    /** How many ports read from it (an open input is one). */
    int readers() const
    {
        snd_seq_query_subscribe_t* query = nullptr;
        snd_seq_query_subscribe_alloca (&query);
        snd_seq_addr_t root { (unsigned char) snd_seq_client_id (seq), (unsigned char) port };
        snd_seq_query_subscribe_set_root (query, &root);
        snd_seq_query_subscribe_set_type (query, SND_SEQ_QUERY_SUBS_READ);
        snd_seq_query_subscribe_set_index (query, 0);
        int count = 0;
        while (snd_seq_query_port_subscribers (seq, query) >= 0)
        {
            ++count;
            snd_seq_query_subscribe_set_index (query, snd_seq_query_subscribe_get_index (query) + 1);
        }
        return count;
    }

private:
    snd_seq_t* seq = nullptr;
    int port = -1;
};

/** A JACK server of the suite's own at `Period` frames, not synchronous: a program that misses its
    cycles misses them, as on a player's machine. */
template <int Period>
class AsyncServer : public ::testing::Test
{
protected:
    static constexpr int period = Period;
    static void SetUpTestSuite()
    {
        server = std::make_unique<livetest::JackServer>();
        juce::String why;
        if (! server->start (serverRate, Period, testsupport::testHome().getChildFile ("jack-" + juce::String (Period)), why, false))
        {
            startError = why;
            server.reset();
        }
    }
    static void TearDownTestSuite() { server.reset(); }
    void SetUp() override { ASSERT_NE (server, nullptr) << "the JACK server did not start: " << startError; }

    static inline std::unique_ptr<livetest::JackServer> server;
    static inline juce::String startError;
};

class LiveShell : public AsyncServer<serverPeriod>
{
};
} // namespace

TEST_F (LiveShell, FirstRunOpensJackAndKeepsItAsChosen)
{
    WindowRun run ("first");
    ASSERT_TRUE (run.start());
    EXPECT_TRUE (run.waitForLine (jackLine, 60000)) << run.printed();
    EXPECT_TRUE (run.waitForLine ("output: playing", 10000)) << run.printed();
    live::LiveRig rig;
    juce::String why;
    ASSERT_TRUE (rig.open (why)) << why;
    EXPECT_TRUE (rig.waitForPorts (instrumentPorts, 30000));
    ASSERT_EQ (run.quit(), 0) << run.printed();
    const auto kept = run.keptSetup();
    ASSERT_NE (kept, nullptr) << run.settingsFile().loadFileAsString();
    EXPECT_EQ (kept->getStringAttribute ("deviceType"), "JACK");
    EXPECT_EQ (kept->getStringAttribute ("audioOutputDeviceName"), "system");

    // The next run opens what was kept.
    WindowRun again ("first");
    ASSERT_TRUE (again.start());
    EXPECT_TRUE (again.waitForLine (jackLine, 60000)) << again.printed();
    EXPECT_EQ (again.quit(), 0);
}

TEST_F (LiveShell, TheOutputNoticeSaysWhatIsWrongAndTheSoundStartsWhenItCan)
{
    struct Case
    {
        const char* name;
        const char* setup;
        bool serverReachable;
        /** The first output line and device line expected. */
        const char* notice;
        const char* device;
    };
    const bool soundCard = juce::File ("/dev/snd").isDirectory();
    const std::vector<Case> cases {
        // JACK chosen with no output (as the settings dialog keeps "none"): the server's default.
        { "jack-no-output", "<DEVICESETUP deviceType=\"JACK\" audioOutputDeviceName=\"\"/>", true, "output: playing", "" },
        { "jack-no-output-name", "<DEVICESETUP deviceType=\"JACK\"/>", true, "output: playing", "" },
        { "no-server", "<DEVICESETUP deviceType=\"JACK\" audioOutputDeviceName=\"system\"/>", false,
          "output: The JACK server is not running: the sound starts when it runs.", "live: no audio output" },
        // ALSA chosen on a machine without a sound card, and no JACK server to fall back on.
        { "no-card", "<DEVICESETUP deviceType=\"ALSA\" audioOutputDeviceName=\"no such card\"/>", false,
          "output: No audio output is open.", "live: no audio output" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        if (juce::String (c.name) == "no-card" && soundCard)
            continue;   // a machine with a sound card opens its default output instead
        WindowRun run (c.name);
        run.keep (c.setup);
        juce::StringPairArray environment;
        if (! c.serverReachable)
            environment.set ("JACK_DEFAULT_SERVER", "no-server-here-" + juce::String (getpid()));
        ASSERT_TRUE (run.start ({}, environment));
        EXPECT_TRUE (run.waitForLine ([] (const juce::String& l) { return l.startsWith ("output: "); }, 60000)) << run.printed();
        EXPECT_EQ (run.last ("output: "), juce::String (c.notice)) << run.printed();
        if (juce::String (c.device).isEmpty())
            EXPECT_TRUE (run.waitForLine (jackLine, 10000)) << run.printed();
        else
            EXPECT_EQ (run.last ("live: "), juce::String (c.device)) << run.printed();
        EXPECT_EQ (run.quit(), 0) << run.printed();
    }

    // The server goes away under the playing window, and comes back.
    WindowRun run ("server-gone");
    ASSERT_TRUE (run.start());
    ASSERT_TRUE (run.waitForLine ("output: playing", 60000)) << run.printed();
    server->stop();
    const juce::String stopped ("output: The JACK server has stopped: the sound comes back when it runs again.");
    EXPECT_TRUE (run.waitForLine (stopped, 20000)) << run.printed();
    // "playing" is looked for after the stop's own line: the window may find the server again
    // before restart() returns, and a count of the lines would also take the empty text after the
    // last line break for a line.
    const int afterTheStop = run.lines().indexOf (stopped) + 1;
    juce::String why;
    ASSERT_TRUE (server->restart (why)) << why;
    EXPECT_TRUE (run.waitForLine ("output: playing", 60000, afterTheStop)) << run.printed();
    EXPECT_EQ (run.quit(), 0) << run.printed();
}

namespace
{
/** The gaps at 128 frames, as a player's small period. */
class LiveGaps : public AsyncServer<128>
{
};

double dB (double level) { return 20.0 * std::log10 (std::max (level, 1e-12)); }

/** The program's audio thread (the one the real-time server runs at a real-time policy), or the
    program itself when it has none. A stop sent to that thread's own id is taken by that thread:
    it stops at once, where a stop sent to the program waits for whichever thread the system
    picks to take it, which a busy machine may leave waiting for many periods. */
int audioThreadOf (int pid)
{
    for (const auto& task : juce::File ("/proc/" + juce::String (pid) + "/task").findChildFiles (juce::File::findDirectories, false))
    {
        const auto policy = ::sched_getscheduler (task.getFileName().getIntValue());
        if (policy == SCHED_FIFO || policy == SCHED_RR)
            return task.getFileName().getIntValue();
    }
    return pid;
}

/** The level of the frames from `from` on, for `count` frames, that the program played: a run of
    32 or more frames of exact digital silence on both channels is a cycle that the program (or
    the recorder) missed on a loaded machine, not a sound, and is left out. `played` takes the
    share of the frames that were kept. */
double playedRms (const std::vector<float>& l, const std::vector<float>& r, juce::int64 from, juce::int64 count, double* played = nullptr)
{
    const auto begin = std::max<juce::int64> (0, from), end = std::min<juce::int64> ((juce::int64) l.size(), from + count);
    const auto silent = [&] (juce::int64 i) { return l[(size_t) i] == 0.0f && r[(size_t) i] == 0.0f; };
    double e = 0;
    juce::int64 kept = 0;
    for (auto i = begin; i < end;)
    {
        auto j = i;
        while (j < end && silent (j))
            ++j;
        if (j - i < 32)
            kept += j - i;   // silent frames inside a sound count as they are
        for (i = j; i < end && ! silent (i); ++i, ++kept)
            e += (double) l[(size_t) i] * l[(size_t) i] + (double) r[(size_t) i] * r[(size_t) i];
    }
    if (played != nullptr)
        *played = end > begin ? (double) kept / (double) (end - begin) : 0.0;
    return kept > 0 ? std::sqrt (e / (double) (2 * kept)) : 0.0;
}
} // namespace

TEST_F (LiveGaps, AKeyReleasedInAGapIsReleasedAndAKeyHeldThroughItStaysHeld)
{
    // The player's JACK client stops the whole program (SIGSTOP) from its own cycle and lets it
    // go on (SIGCONT) an exact number of cycles later; the note-offs of a chord are written in the
    // first cycle the program misses, so JACK delivers them to no one. As an MPE controller plays,
    // each key is alone on its channel and sends its pressure while it is down: the chord's keys
    // until their note-offs, and a finger's key held through the gap and beyond. After the gap
    // the chord must stop and the finger sound on; after the finger's own note-off nothing may
    // sound. Then a plain keyboard's chord on one channel, without pressure, released in the gap
    // with nothing else held; and 500 notes with their note-offs within 4.7 ms on the sampler,
    // as a burst of a sequencer comes: alone (the sampler's block for it may take periods and
    // miss the cycles after it, whose note-offs are lost), and with the program stopped for 3
    // periods from the burst's middle, so that the note-offs of its second half are lost.
    struct Case
    {
        const char* name;
        int stallFrames;
        bool mpe;
        int burst = 0;
    };
    const int p = period;
    const std::vector<Case> cases {
        { "1 period", p, true }, { "2 periods", 2 * p, true }, { "3 periods", 3 * p, true },
        { "4 periods", 4 * p, true }, { "0.3 s", serverRate * 3 / 10, true },
        // The outside check: eight keys released in a 2-period stall, nothing else held.
        { "2 periods, a plain chord alone", 2 * p, false },
        { "500 notes in 4.7 ms", 0, false, 500 }, { "500 notes in 4.7 ms, 3 periods from their middle", 3 * p, false, 500 },
    };
    const auto at = [] (double seconds) { return (juce::int64) std::llround (seconds * serverRate); };
    const int chord[8] { 60, 62, 64, 65, 67, 69, 71, 72 };
    const int finger = 43;
    const juce::int64 burstFrames = at (0.0047);
    const juce::String bank ("/usr/share/sounds/sf2/TimGM6mb.sf2");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        if (c.burst > 0)
            ASSERT_TRUE (juce::File (bank).existsAsFile()) << "the test's SoundFont (timgm6mb-soundfont) is missing: " << bank;
        // A loaded machine may let the stop land a cycle late (the note-offs then come through),
        // hold the recorder, or miss a cycle before the stall: such a run is played again, at most
        // five times in all, and the fifth is judged as it is.
        std::unique_ptr<live::LiveRig> played;
        juce::String figures;
        const juce::int64 stop = at (1.5) / p * p, end = stop + c.stallFrames;
        const double after = (double) end / serverRate;
        const double length = c.burst > 0 ? after + 3.5 : after + 1.6;
        constexpr int attempts = 5;
        for (int attempt = 1; attempt <= attempts; ++attempt)
        {
            WindowRun run (juce::String ("gap-") + juce::String (c.stallFrames) + (c.mpe ? "" : "-plain") + (c.burst > 0 ? "-burst" : ""));
            // The burst plays the bank's piano (its preset 126 in file order, "Piano 1"), whose
            // released notes ring out within a few seconds.
            ASSERT_TRUE (run.start (c.burst > 0 ? juce::StringArray { "--headless", "--sf2", bank, "--preset", "126" }
                                                : juce::StringArray { "--headless", "--synth" }));
            played = std::make_unique<live::LiveRig>();
            auto& rig = *played;
            juce::String why;
            ASSERT_TRUE (rig.open (why)) << why;
            ASSERT_TRUE (rig.waitForPorts (instrumentPorts, 120000)) << run.printed();
            ASSERT_TRUE (rig.connect ("Tactivane", why)) << why;
            juce::Thread::sleep (1000);

            // The stall starts on a cycle's first frame: the chord's note-offs are in that cycle. The
            // stop goes to the program's audio thread from the player's own cycle, which runs
            // before the program's in the same cycle: that cycle is the first the program misses.
            // Let go on, it plays the cycle it was let go in.
            std::vector<live::LiveRig::Event> score;
            const auto pressure = [&] (int channel, double from, double until)
            {
                for (double t = from; t < until; t += 0.01)
                    score.push_back ({ at (t), { (juce::uint8) (0xd0 | channel), (juce::uint8) (64 + ((int) (t * 100) & 1)), 0 }, 2 });
            };
            if (c.burst > 0)
            {
                // Each note-off half the burst after its note-on, the keys spread over the keyboard.
                const auto first = stop - burstFrames / 2;
                for (int i = 0; i < c.burst; ++i)
                {
                    const auto on = first + (juce::int64) i * (burstFrames / 2) / c.burst;
                    const auto key = (juce::uint8) (21 + (i * 7) % 88);
                    score.push_back ({ on, { 0x90, key, 100 }, 3 });
                    score.push_back ({ on + burstFrames / 2, { 0x80, key, 0 }, 3 });
                }
            }
            else
            {
                if (c.mpe)
                {
                    score.push_back ({ 0, { 0x91, (juce::uint8) finger, 100 }, 3 });
                    pressure (1, 0.05, after + 0.5);
                    score.push_back ({ at (after + 0.5), { 0x81, (juce::uint8) finger, 0 }, 3 });
                }
                for (int k = 0; k < 8; ++k)
                {
                    const int channel = c.mpe ? 2 + k : 0;
                    score.push_back ({ at (0.5), { (juce::uint8) (0x90 | channel), (juce::uint8) chord[k], 100 }, 3 });
                    if (c.mpe)
                        pressure (channel, 0.55, (double) stop / serverRate);
                    score.push_back ({ stop + 1, { (juce::uint8) (0x80 | channel), (juce::uint8) chord[k], 0 }, 3 });
                }
            }
            std::stable_sort (score.begin(), score.end(), [] (const auto& x, const auto& y) { return x.frame < y.frame; });
            if (c.stallFrames > 0)
                rig.signalAt ({ { stop, audioThreadOf (run.app.pid()), SIGSTOP }, { end, run.app.pid(), SIGCONT } });
            rig.play (score, at (length));
            ASSERT_TRUE (rig.waitDone (60000)) << "the recording did not end";
            ASSERT_EQ (run.quit(), 0) << run.printed();

            // The shell saw a gap of the stall's length at least (the cycle the program was let go in
            // is played): the stall was exact and the note-offs fell in it.
            figures = run.last ("live: cycles");
            const auto words = juce::StringArray::fromTokens (figures, " ", "");
            const auto value = [&words] (const char* name) { return words[words.indexOf (name) + 1].getIntValue(); };
            // Where the finger sounds, most frames must have been played: a recorder (or a
            // program) that missed most of those cycles leaves nothing to judge there.
            double share = 1.0;
            if (c.mpe)
                playedRms (rig.recorded (0), rig.recorded (1), at (after + 0.25), at (0.2), &share);
            const bool hole = share < 0.5;
            // A plain key, which sends nothing while down, is released by any gap: one the loaded
            // machine made before the stall leaves nothing for the stall to test.
            const bool cut = c.burst == 0 && playedRms (rig.recorded (0), rig.recorded (1), stop - at (0.4), at (0.35)) < 1e-3;
            // The keys whose note-offs the stall took are the ones the shell released: the chord's
            // eight, some of the burst's. None released is a stop that landed late (the note-offs
            // came through), whatever other gaps the loaded machine made.
            const int releasedWanted = c.stallFrames == 0 ? 0 : c.burst > 0 ? 1 : 8;
            const bool late = value ("missed") < c.stallFrames / p || value ("released") < releasedWanted;
            if ((! late && ! hole && ! cut) || attempt == attempts)
            {
                if (c.stallFrames > 0)
                {
                    EXPECT_GE (value ("gaps"), 1) << figures;
                    EXPECT_GE (value ("missed"), c.stallFrames / p) << "the stop landed late at every try: " << figures;
                    EXPECT_GE (value ("released"), releasedWanted) << "no note-off fell in the stall at any try: " << figures;
                }
                break;
            }
            std::cout << c.name << (hole ? ": the recorder missed its cycles (" : cut ? ": a gap before the stall released the chord (" : ": the stop landed late (")
                      << figures << "; the player wrote " << rig.lateEvents() << " events late, the server counted "
                      << rig.xrunsWhilePlaying() << " xruns); played again\n";
        }
        const auto& rig = *played;

        const auto& l = rig.recorded (0);
        const auto& r = rig.recorded (1);
        const double late = playedRms (l, r, at (after + (c.burst > 0 ? 3.0 : 1.0)), at (c.burst > 0 ? 0.3 : 0.5));
        if (c.burst > 0)
        {
            const double burst = playedRms (l, r, stop, at (0.3));
            std::cout << c.name << ": " << figures << "\n  the burst " << dB (burst) << " dB, 3 s after it " << dB (late) << " dB\n";
            ASSERT_GT (burst, 1e-3) << "the burst is silent";
            // A note that hangs holds the burst's level; released ones ring out on the piano's own
            // release (offline the burst falls 42 dB in 3 s, to -70 dB).
            EXPECT_LT (dB (late), dB (burst) - 30.0) << "a note of the burst still sounds 3 s after it: " << figures;
            continue;
        }
        const double fingerAlone = playedRms (l, r, at (0.2), at (0.25));
        const double both = playedRms (l, r, (stop - at (0.4)), at (0.35));
        double share = 0;
        const double held = playedRms (l, r, at (after + 0.25), at (0.2), &share);
        const double chordAfter = playedRms (l, r, at (after + 0.5), at (0.2));
        std::cout << c.name << ": " << figures << "\n  finger alone " << dB (fingerAlone) << " dB, with the chord before the stall "
                  << dB (both) << " dB, after the gap " << dB (held) << " dB (" << juce::roundToInt (share * 100) << " % of it played), 0.5 s after it "
                  << dB (chordAfter) << " dB, at the end " << dB (late) << " dB\n";
        ASSERT_GT (both, 1e-3) << "the chord is silent";
        if (c.mpe)
        {
            ASSERT_GT (fingerAlone, 1e-4) << "the finger's key is silent";
            EXPECT_GT (dB (both), dB (fingerAlone) + 3.0) << "the chord no longer sounded when the stall came";
            EXPECT_NEAR (dB (held), dB (fingerAlone), 3.0) << "after the gap: louder is a released key still sounding, softer the held key cut: " << figures;
        }
        else
            EXPECT_LT (dB (chordAfter), -60.0) << "a released key still sounds half a second after the stall";
        EXPECT_LT (dB (late), -60.0) << "a key still sounds at the end";
    }
}

TEST_F (LiveShell, AMidiInputOpensWhenItAppearsUnlessItWasTurnedOff)
{
    if (! juce::File ("/dev/snd/seq").exists())
        GTEST_SKIP() << "this machine has no ALSA sequencer (/dev/snd/seq)";
    struct Case
    {
        const char* port;
        const char* off;
        bool opens;
    };
    for (const auto& c : { Case { "live-test-keys", "", true }, Case { "live-test-pads", "live-test-pads", false } })
    {
        SCOPED_TRACE (c.port);
        WindowRun run (c.port);
        run.keep ("<DEVICESETUP deviceType=\"JACK\" audioOutputDeviceName=\"system\"/>", c.off);
        ASSERT_TRUE (run.start());
        ASSERT_TRUE (run.waitForLine (jackLine, 60000)) << run.printed();
        // The input appears while the program runs.
        AlsaSource source;
        ASSERT_TRUE (source.open (c.port));
        bool opened = false;
        for (int waited = 0; waited < 10000 && ! opened; waited += 100)
        {
            opened = source.readers() > 0;
            juce::Thread::sleep (100);
        }
        EXPECT_EQ (opened, c.opens);
        EXPECT_EQ (run.quit(), 0) << run.printed();
        // Kept off for the next run, or not kept off.
        auto properties = juce::parseXML (run.settingsFile());
        ASSERT_NE (properties, nullptr);
        juce::String off;
        for (auto* value : properties->getChildWithTagNameIterator ("VALUE"))
            if (value->getStringAttribute ("name") == "midiInputsOff")
                off = value->getStringAttribute ("val");
        EXPECT_EQ (juce::StringArray::fromLines (off).contains (c.port), ! c.opens);
    }
}
