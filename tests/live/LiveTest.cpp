// The instrument played live: a JACK server of the test's own (`jackd -d dummy`), the application's
// audio shell run headless against it, a score played into its MIDI input by a JACK client of the
// test, and its outputs recorded. What plays live must be what the offline renderer makes of the
// same score: every note present and the recording close to the render.
#include "ChildProcess.h"
#include "JackServer.h"
#include "tools/live/LiveRig.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <set>

namespace
{
constexpr int serverRate = 48000;
constexpr int serverPeriod = 256;
/** The score's length and the tail recorded after it. */
constexpr double scoreSeconds = 8.25, tailSeconds = 1.25;
constexpr int ticksPerSecond = 1920;   // 960 ticks a quarter at 120 BPM

struct Note
{
    int tick, length, key, velocity;
};

/** A phrase that covers what a player does: a scale, block chords, fast repeated notes, a held
    16-note chord and a last note. Times in ticks (1/1920 s). */
std::vector<Note> phrase()
{
    std::vector<Note> notes;
    for (int i = 0; i < 16; ++i)
        notes.push_back ({ i * 240, 192, 60 + (i * 7) % 24, 60 + 2 * i });
    const int chords[4][4] = { { 48, 55, 60, 64 }, { 50, 57, 62, 65 }, { 52, 59, 64, 67 }, { 53, 60, 65, 69 } };
    for (int c = 0; c < 4; ++c)
        for (int k : chords[c])
            notes.push_back ({ 3840 + c * 960, 864, k, 80 });
    for (int i = 0; i < 24; ++i)
        notes.push_back ({ 7680 + i * 120, 96, 72 + 2 * (i % 3), 90 });
    for (int i = 0; i < 16; ++i)
        notes.push_back ({ 10560, 3840, 36 + 3 * i, 50 });
    notes.push_back ({ 14880, 960, 67, 85 });
    return notes;
}

juce::File writeScore (const juce::File& file)
{
    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0);
    for (const auto& n : phrase())
    {
        track.addEvent (juce::MidiMessage::noteOn (1, n.key, (juce::uint8) n.velocity), n.tick);
        track.addEvent (juce::MidiMessage::noteOff (1, n.key), n.tick + n.length);
    }
    track.updateMatchedPairs();
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (960);
    midi.addTrack (track);
    file.deleteFile();
    juce::FileOutputStream out (file);
    midi.writeTo (out);
    return file;
}

std::vector<live::LiveRig::Event> scoreEvents (int rate)
{
    std::vector<live::LiveRig::Event> events;
    auto at = [rate] (int tick) { return (juce::int64) std::llround ((double) tick / ticksPerSecond * rate); };
    for (const auto& n : phrase())
    {
        events.push_back ({ at (n.tick), { (juce::uint8) 0x90, (juce::uint8) n.key, (juce::uint8) n.velocity }, 3 });
        events.push_back ({ at (n.tick + n.length), { (juce::uint8) 0x80, (juce::uint8) n.key, 0 }, 3 });
    }
    // Note-offs before note-ons at the same frame, as the file's order gives them.
    std::stable_sort (events.begin(), events.end(), [] (const auto& a, const auto& b)
                      { return a.frame != b.frame ? a.frame < b.frame : (a.bytes[0] == 0x80 && b.bytes[0] == 0x90); });
    return events;
}

std::vector<float> mono (const std::vector<float>& a, const std::vector<float>& b)
{
    std::vector<float> m (a.size());
    for (size_t i = 0; i < a.size(); ++i)
        m[i] = a[i] + b[i];
    return m;
}

/** Correlation of `live` shifted by `lag` against `offline`, over the offline's length. */
double correlationAt (const std::vector<float>& live, const std::vector<float>& offline, int lag)
{
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < offline.size(); ++i)
    {
        const auto j = (juce::int64) i + lag;
        const double a = j >= 0 && j < (juce::int64) live.size() ? live[(size_t) j] : 0.0, b = offline[i];
        ab += a * b;
        aa += a * a;
        bb += b * b;
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt (aa * bb) : 0.0;
}

/** The best correlation within `maxLag` samples either way, and its lag. */
std::pair<double, int> bestCorrelation (const std::vector<float>& live, const std::vector<float>& offline, int maxLag)
{
    std::pair<double, int> best { -2.0, 0 };
    for (int lag = -maxLag; lag <= maxLag; ++lag)
        if (const double c = correlationAt (live, offline, lag); c > best.first)
            best = { c, lag };
    return best;
}

/** The RMS level of each 256-sample frame of `x`, from sample `from`. */
std::vector<float> levels (const std::vector<float>& x, int from)
{
    std::vector<float> out;
    for (juce::int64 i = from; i + 256 <= (juce::int64) x.size(); i += 256)
    {
        double e = 0;
        for (juce::int64 j = std::max<juce::int64> (0, i); j < i + 256; ++j)
            e += (double) x[(size_t) j] * x[(size_t) j];
        out.push_back ((float) std::sqrt (e / 256.0));
    }
    return out;
}

double energy (const std::vector<float>& x, juce::int64 from, juce::int64 count)
{
    double e = 0;
    for (auto i = std::max<juce::int64> (0, from); i < std::min<juce::int64> ((juce::int64) x.size(), from + count); ++i)
        e += (double) x[(size_t) i] * x[(size_t) i];
    return e;
}

struct Played
{
    std::vector<float> left, right;
    juce::String figures, deviceLine, errors;
    int exitCode = -1;
    juce::int64 serverXruns = 0, lateEvents = 0;
    /** The ticks of the notes whose note-on or note-off the player wrote late (a cycle it missed
        on a loaded machine): such a note may be cut short, and is not looked for. */
    std::set<int> lateTicks;
};

/** Parses "late N" (or another figure) out of the shell's figures line; -1 when absent. */
double figure (const juce::String& line, const juce::String& name)
{
    const auto words = juce::StringArray::fromTokens (line, " ", "");
    const int i = words.indexOf (name);
    return i >= 0 && i + 1 < words.size() ? words[i + 1].getDoubleValue() : -1.0;
}

class Live : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        auto logs = testsupport::testHome().getChildFile ("jack");
        juce::String why;
        server = std::make_unique<livetest::JackServer>();
        if (! server->start (serverRate, serverPeriod, logs, why))
        {
            startError = why;
            server.reset();
        }
    }

    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        ASSERT_NE (server, nullptr) << "the JACK server did not start: " << startError;
    }

    /** Runs the headless shell with `sound`, plays the score into it and records it; `home`
        prepares the run's home first. */
    static Played play (const juce::String& name, const juce::StringArray& sound,
                        const std::function<void (const juce::File&)>& home = {})
    {
        Played result;
        const auto folder = testsupport::testHome().getChildFile ("runs").getChildFile (name);
        folder.deleteRecursively();
        folder.getChildFile ("home").createDirectory();
        if (home)
            home (folder.getChildFile ("home"));
        juce::StringPairArray environment;
        environment.set ("HOME", folder.getChildFile ("home").getFullPathName());
        juce::StringArray args { ONDAVELL_APP_BINARY, "--headless" };
        args.addArray (sound);
        livetest::Child app;
        const auto out = folder.getChildFile ("out.txt"), err = folder.getChildFile ("err.txt");
        if (! app.start (args, out, err, environment))
            return result;
        live::LiveRig rig;
        juce::String why;
        if (! rig.open (why))
        {
            ADD_FAILURE() << why;
            return result;
        }
        if (! rig.waitForPorts ({ "Tactivane:out_1", "Tactivane:out_2", "Tactivane:midi_in" }, 30000))
        {
            ADD_FAILURE() << name << ": the instrument's ports did not appear within 30 s; it wrote:\n"
                          << out.loadFileAsString() << err.loadFileAsString();
            return result;
        }
        if (! rig.connect ("Tactivane", why))
        {
            ADD_FAILURE() << why;
            return result;
        }
        // The sound is applied before the device opens; a second lets its first work settle.
        juce::Thread::sleep (1000);
        const auto frames = (juce::int64) std::llround ((scoreSeconds + tailSeconds) * rig.rate());
        rig.play (scoreEvents (rig.rate()), frames);
        const bool whole = rig.waitDone ((int) ((scoreSeconds + tailSeconds) * 1000) + 20000);
        EXPECT_TRUE (whole) << name << ": the recording did not end within the score's length and 20 s";
        result.serverXruns = rig.xrunsWhilePlaying();
        result.lateEvents = rig.lateEvents();
        const auto played = scoreEvents (rig.rate());
        for (size_t i = 0; i < played.size(); ++i)
            if (rig.wasLate (i))
                for (const auto& n : phrase())
                {
                    const auto at = [&rig] (int tick) { return (juce::int64) std::llround ((double) tick / ticksPerSecond * rig.rate()); };
                    if (n.key == played[i].bytes[1] && (at (n.tick) == played[i].frame || at (n.tick + n.length) == played[i].frame))
                        result.lateTicks.insert (n.tick);
                }
        result.exitCode = app.end (SIGTERM, 15000);
        const auto lines = juce::StringArray::fromLines (out.loadFileAsString());
        for (const auto& line : lines)
            if (line.startsWith ("live: cycles"))
                result.figures = line;
            else if (line.startsWith ("live: "))
                result.deviceLine = line;
        result.errors = err.loadFileAsString();
        if (whole)
        {
            result.left = rig.recorded (0);
            result.right = rig.recorded (1);
        }
        return result;
    }

    /** The offline render of the same score and sound, at the server's rate and period. */
    static std::pair<std::vector<float>, std::vector<float>> render (const juce::String& name, const juce::StringArray& sound)
    {
        const auto folder = testsupport::testHome().getChildFile ("runs").getChildFile (name);
        folder.createDirectory();
        const auto midi = writeScore (folder.getChildFile ("score.mid"));
        const auto wav = folder.getChildFile ("offline.wav");
        juce::StringArray args { "--midi", midi.getFullPathName(), "--out", wav.getFullPathName(), "--rate", juce::String (serverRate),
                                 "--block", juce::String (serverPeriod), "--seconds", juce::String (scoreSeconds + tailSeconds) };
        args.addArray (sound);
        const auto run = testsupport::runProgram (ONDAVELL_RENDER_BINARY, args, 180000);
        EXPECT_EQ (run.exitCode, 0) << run.output;
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (wav));
        if (reader == nullptr)
            return {};
        juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
        std::vector<float> l (audio.getReadPointer (0), audio.getReadPointer (0) + audio.getNumSamples());
        std::vector<float> r (audio.getReadPointer (audio.getNumChannels() - 1),
                              audio.getReadPointer (audio.getNumChannels() - 1) + audio.getNumSamples());
        return { l, r };
    }

    static inline std::unique_ptr<livetest::JackServer> server;
    static inline juce::String startError;
};

struct Engine
{
    const char* name;
    juce::StringArray sound;
};

std::vector<Engine> engines()
{
    return {
        { "sampler", { "--sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2", "--preset", "0" } },
        { "synth", { "--synth" } },
        { "fm", { "--fm" } },
        { "piano", { "--physical", "piano" } },
    };
}
} // namespace

namespace
{
/** The live recording against the offline render of the same score and sound: the levels over
    256-sample frames correlate, and every note present. The recording starts on the score's first
    frame (the MIDI collector may move an event by a sample or two). What is compared is the level:
    the synth's oscillators start at free phases, and a cycle the loaded server drops leaves a
    short gap, neither of which changes what is heard. The waveforms' own correlation is printed. */
void matchesTheOfflineRender (const char* name, const juce::StringArray& sound, const Played& live,
                              const std::pair<std::vector<float>, std::vector<float>>& offline)
{
    const auto& [offL, offR] = offline;
    ASSERT_FALSE (offL.empty());
    const auto a = mono (live.left, live.right);
    const auto b = mono (offL, offR);
    ASSERT_GT (energy (b, 0, (juce::int64) b.size()), 1.0) << "the offline render is silent";
    const auto [waveform, lag] = bestCorrelation (a, b, 2 * serverPeriod);
    const auto envA = levels (a, lag), envB = levels (b, 0);
    const double correlation = correlationAt (envA, envB, 0);
    const double liveLevel = 10.0 * std::log10 (energy (a, 0, (juce::int64) a.size()) + 1e-12);
    const double offlineLevel = 10.0 * std::log10 (energy (b, 0, (juce::int64) b.size()) + 1e-12);
    std::cout << name << ": level correlation " << correlation << ", waveform " << waveform << " at lag " << lag
              << " samples, energy live " << liveLevel << " dB offline " << offlineLevel << " dB; " << live.figures << "\n";
    EXPECT_GE (correlation, 0.85) << sound.joinIntoString (" ");
    EXPECT_NEAR (liveLevel, offlineLevel, 3.0) << "live and offline are not the same sound: " << sound.joinIntoString (" ");

    // Every note present: each onset's first 80 ms carries at least a quarter of the energy the
    // render has there.
    const int window = serverRate * 80 / 1000;
    std::vector<int> onsets;
    for (const auto& n : phrase())
        if (live.lateTicks.count (n.tick) == 0)
            onsets.push_back (n.tick);
    std::sort (onsets.begin(), onsets.end());
    onsets.erase (std::unique (onsets.begin(), onsets.end()), onsets.end());
    for (int tick : onsets)
    {
        const auto at = (juce::int64) std::llround ((double) tick / ticksPerSecond * serverRate);
        const double off = energy (b, at, window), on = energy (a, at + lag, window);
        if (off > 1e-4)
        {
            EXPECT_GE (on, 0.25 * off) << "the note at " << (double) tick / ticksPerSecond << " s is missing or weak live";
        }
    }
}
} // namespace

TEST_F (Live, ShellOpensJackWithItsPortsAndEveryEngineMatchesItsOfflineRender)
{
    for (const auto& engine : engines())
    {
        SCOPED_TRACE (engine.name);
        const auto live = play (engine.name, engine.sound);
        ASSERT_EQ (live.left.size(), (size_t) std::llround ((scoreSeconds + tailSeconds) * serverRate)) << live.errors;
        EXPECT_EQ (live.exitCode, 0) << live.errors;
        EXPECT_TRUE (live.deviceLine.startsWith ("live: JACK system " + juce::String (serverRate) + " Hz " + juce::String (serverPeriod) + " frames"))
            << live.deviceLine;
        if (live.lateEvents > 0)
            std::cout << engine.name << ": " << live.lateEvents << " events written late, " << live.serverXruns << " server xruns\n";
        matchesTheOfflineRender (engine.name, engine.sound, live, render (engine.name, engine.sound));
    }
}

TEST_F (Live, DefaultSoundPlaysAt256FramesAndCountsItsCycles)
{
    // The sound a player hears at the first start, the delivered pack "Acid Thread", loaded as a
    // pack; it must be that sound (the offline render of the same pack) and not the start state.
    // Whether its cycles keep within the period is a question of speed, asked by bench/live.sh on
    // a quiet machine; here the shell accounts for every cycle.
    const auto pack = juce::File (ONDAVELL_APP_BINARY).getSiblingFile ("Sons").getChildFile ("Acid Thread.ovakpack");
    ASSERT_TRUE (pack.existsAsFile()) << pack.getFullPathName();
    const juce::StringArray sound { "--import-pack", pack.getFullPathName() };
    const auto live = play ("default", sound);
    ASSERT_FALSE (live.left.empty()) << live.errors;
    EXPECT_EQ (live.exitCode, 0) << live.errors;
    ASSERT_TRUE (live.figures.isNotEmpty()) << "the shell printed no figures: " << live.errors;
    std::cout << "default sound: " << live.figures << "; server xruns while playing " << live.serverXruns << "\n";
    const double cycles = figure (live.figures, "cycles"), late = figure (live.figures, "late"), stalled = figure (live.figures, "stalled");
    EXPECT_GE (cycles, (double) live.left.size() / serverPeriod) << live.figures;
    EXPECT_GE (late, 0.0) << live.figures;
    EXPECT_GE (stalled, 0.0) << live.figures;
    EXPECT_LE (late + stalled, cycles) << live.figures;
    matchesTheOfflineRender ("default", sound, live, render ("default", sound));
}

TEST_F (Live, ASoundOnTheCommandLinePlaysAsTheRendererPlaysItOverAStoredSound)
{
    // The state a first start in the window stores: the delivered pack "Acid Thread", its chains
    // and all. A SoundFont given on the command line then plays on a fresh instrument, as the
    // renderer plays it, and the stored state is left as it was.
    const auto pack = juce::File (ONDAVELL_APP_BINARY).getSiblingFile ("Sons").getChildFile ("Acid Thread.ovakpack");
    const auto blobFile = testsupport::testHome().getChildFile ("acid-thread.blob");
    const auto made = testsupport::runProgram (ONDAVELL_RENDER_BINARY, { "--import-pack", pack.getFullPathName(), "--save-state-blob",
                                                                          blobFile.getFullPathName() }, 180000);
    ASSERT_EQ (made.exitCode, 0) << made.output;
    juce::MemoryBlock blob;
    ASSERT_TRUE (blobFile.loadFileAsData (blob));
    const auto stored = blob.toBase64Encoding();
    juce::File settings;
    const juce::StringArray sound { "--sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2", "--preset", "0" };
    const auto live = play ("over-stored", sound, [&] (const juce::File& home)
    {
        settings = home.getChildFile (".config").getChildFile ("Tactivane.settings");
        settings.getParentDirectory().createDirectory();
        juce::PropertiesFile::Options options;
        juce::PropertiesFile file (settings, options);
        file.setValue ("filterState", stored);
        ASSERT_TRUE (file.saveIfNeeded());
    });
    ASSERT_FALSE (live.left.empty()) << live.errors;
    EXPECT_EQ (live.exitCode, 0) << live.errors;
    matchesTheOfflineRender ("over a stored sound", sound, live, render ("over-stored", sound));
    juce::PropertiesFile::Options options;
    juce::PropertiesFile after (settings, options);
    EXPECT_EQ (after.getValue ("filterState"), stored) << "the stored state was changed by a run that stores nothing";
}

TEST_F (Live, ShellFindsTheServerAgainAfterItStopped)
{
    const auto folder = testsupport::testHome().getChildFile ("runs").getChildFile ("again");
    folder.getChildFile ("home").createDirectory();
    juce::StringPairArray environment;
    environment.set ("HOME", folder.getChildFile ("home").getFullPathName());
    livetest::Child app;
    const auto out = folder.getChildFile ("out.txt"), err = folder.getChildFile ("err.txt");
    ASSERT_TRUE (app.start ({ ONDAVELL_APP_BINARY, "--headless", "--synth" }, out, err, environment));
    const juce::StringArray ports { "Tactivane:out_1", "Tactivane:out_2", "Tactivane:midi_in" };
    {
        live::LiveRig rig;
        juce::String why;
        ASSERT_TRUE (rig.open (why)) << why;
        ASSERT_TRUE (rig.waitForPorts (ports, 30000)) << "the instrument's ports did not appear within 30 s";
    }
    // The server goes away under the playing instrument, and comes back.
    server->stop();
    juce::Thread::sleep (1500);
    EXPECT_TRUE (app.running()) << "the instrument ended with the server: " << err.loadFileAsString();
    juce::String why;
    ASSERT_TRUE (server->restart (why)) << why;
    // The bounds only end a stalled run: a busy machine can take tens of seconds to start a server
    // and let its clients in (the instrument reconnecting at the same moment).
    std::unique_ptr<live::LiveRig> rig;
    for (int waited = 0; rig == nullptr && waited <= 30000; waited += 250)
    {
        rig = std::make_unique<live::LiveRig>();
        if (! rig->open (why))
        {
            rig.reset();
            juce::Thread::sleep (250);
        }
    }
    ASSERT_NE (rig, nullptr) << why << " within 30 s of the server's start";
    EXPECT_TRUE (rig->waitForPorts (ports, 60000)) << "the instrument did not come back within 60 s of the server";
    EXPECT_EQ (app.end (SIGTERM, 30000), 0) << err.loadFileAsString();
}
