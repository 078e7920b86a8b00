// ondavell-render --find-loop: AUTO FIND's search on the imported flute, the printed line, the
// refused values, and a held note that keeps sounding on the found loop.
#include "RenderRun.h"
#include <gtest/gtest.h>

using rendertest::runRender;

namespace
{
// Runs the loop search on an installed flute recording and reads the result from the one printed
// line that starts with "loop ". The tests cover a free search, a search for a whole number of
// periods, refused arguments, and a note held past the recording's end. Without the recording,
// each test skips.
const char* const flute = "/usr/share/lmms/samples/instruments/flute01.ogg";

/** The numbers of the "loop START END period P quality Q search MS" line; empty when absent. */
juce::StringArray loopLine (const juce::String& output)
{
    for (const auto& line : juce::StringArray::fromLines (output))
        if (line.startsWith ("loop "))
            return juce::StringArray::fromTokens (line, " ", "");
    return {};
}
} // namespace

TEST (RenderFindLoop, PrintsTheFoundLoop)
{
    if (testsupport::systemFile (flute) == juce::File()) GTEST_SKIP() << "lmms-common is not installed";
    auto r = runRender ({ "--sample", flute, "--find-loop", "free" });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    auto t = loopLine (r.output);
    ASSERT_EQ (t.size(), 9) << r.output;
    EXPECT_EQ (t[3], "period");
    EXPECT_EQ (t[4], "0") << "a free search has no period";
    EXPECT_LT (t[1].getIntValue(), t[2].getIntValue());
    EXPECT_GE (t[6].getFloatValue(), 0.85f);
    EXPECT_EQ (t[7], "search");

    r = runRender ({ "--sample", flute, "--find-loop", "4", "--loop-end", "453000" });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    t = loopLine (r.output);
    ASSERT_EQ (t.size(), 9) << r.output;
    const int period = t[4].getIntValue();
    // Also rules out the 0 of a free search, with which the length check below would accept an
    // empty loop.
    EXPECT_GT (period, 22);
    // The loop must be exactly four printed periods long: a period of 100 frames would need END -
    // START = 400.
    EXPECT_EQ (t[2].getIntValue() - t[1].getIntValue(), 4 * period);
    EXPECT_GE (t[6].getFloatValue(), 0.8f);
}

TEST (RenderFindLoop, RefusesWhatItCannotSearch)
{
    // The two bad --loop-end values share a message: "x" is not a number, and 99999999 is a number
    // beyond the recording's end.
    const struct { juce::StringArray args; const char* says; } cases[] = {
        { { "--sample", flute, "--find-loop", "5" }, "--find-loop takes free, 2, 3, 4 or 8" },
        { { "--sample", flute, "--find-loop", "free", "--loop-end", "x" }, "--loop-end must be a frame" },
        { { "--sample", flute, "--find-loop", "free", "--loop-end", "99999999" }, "--loop-end must be a frame" },
        { { "--sample", flute, "--loop-end", "1000", "--out", "/tmp/never.wav" }, "--loop-end goes with --find-loop" },
        { { "--find-loop", "free" }, "--find-loop needs a sample in sampler layer 1" },
    };
    if (testsupport::systemFile (flute) == juce::File()) GTEST_SKIP() << "lmms-common is not installed";
    for (const auto& c : cases)
    {
        const auto r = runRender (c.args);
        EXPECT_NE (r.exitCode, 0) << c.args.joinIntoString (" ");
        EXPECT_TRUE (r.output.contains (c.says)) << r.output;
    }
}

TEST (RenderFindLoop, AHeldNotePlaysTheFoundLoop)
{
    if (testsupport::systemFile (flute) == juce::File()) GTEST_SKIP() << "lmms-common is not installed";
    const auto dir = testsupport::testHome().getChildFile ("findloop");
    dir.createDirectory();
    // Middle C (the imported root) held for 20 s at 120 BPM, longer than the 11.4-s recording.
    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    // 960 ticks make a beat, so 960 * 40 is 40 beats. With no tempo event MIDI plays at 120 BPM,
    // 0.5 s a beat, which gives the 20 s.
    track.addEvent (juce::MidiMessage::noteOff (1, 60), 960 * 40);
    juce::MidiFile mf;
    mf.setTicksPerQuarterNote (960);
    mf.addTrack (track);
    const auto midi = dir.getChildFile ("held.mid");
    {
        // The stream is closed by the end of this block, so the file is complete before the
        // renderer opens it.
        juce::FileOutputStream out (midi);
        mf.writeTo (out);
    }
    const auto wav = dir.getChildFile ("held.wav");
    // Stopping at 19 s keeps the note-off at 20 s out of the render, so a release cannot be what
    // is measured.
    const auto r = runRender ({ "--sample", flute, "--find-loop", "free", "--midi", midi.getFullPathName(),
                                "--out", wav.getFullPathName(), "--rate", "44100", "--seconds", "19" });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    const auto b = rendertest::readWav (wav);
    // The late window covers seconds 17 to 18, so fewer than 18 s of samples would make it read
    // past the buffer.
    ASSERT_GE (b.getNumSamples(), 18 * 44100);
    // Second 5 to 6 lies inside the 11.4 s recording and serves as the reference; the window at 17
    // s can only sound if the loop is playing.
    const double early = testsupport::rms (b.getReadPointer (0, 5 * 44100), 44100);
    const double late = testsupport::rms (b.getReadPointer (0, 17 * 44100), 44100);
    EXPECT_GT (late, early * 0.5) << "still sounding after the recording's end";
}
