// The loop search on real instrument recordings from lmms-common, and what a held note plays.
#include "SamplerTestRig.h"
#include "engines/sampler/LoopSearch.h"
#include <cmath>

namespace
{
const std::atomic<bool> keepGoing { true };

juce::File lmmsInstrument (const char* name)
{
    return testsupport::systemFile ((juce::String ("/usr/share/lmms/samples/instruments/") + name).toRawUTF8());
}

/** Imports a recording into the rig's layer as sample 0 with a zone over every key (root 60). */
bool importWithZone (SamplerTestRig& rig, const juce::File& file)
{
    if (rig.layer.importSampleFile (file) != 0) return false;
    SF2Zone zone;
    zone.sampleIndex = 0;
    zone.rootKey = 60;
    rig.layer.addZone (zone);
    return true;
}

/** The recording imported into the rig, and AUTO FIND's free search from its imported loop end. */
LoopSearch::Result freeSearch (SamplerTestRig& rig, const juce::File& file)
{
    EXPECT_TRUE (importWithZone (rig, file)) << file.getFileName();
    const auto& s = rig.layer.layerSamples[0];
    return LoopSearch::search (s.audio.getReadPointer (0), s.audio.getNumSamples(), s.sampleRate, s.loopEnd, 0, keepGoing);
}

double rms (const float* x, int n)
{
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += (double) x[i] * x[i];
    return std::sqrt (sum / std::max (1, n));
}
} // namespace

TEST (LoopSearchRecordings, FourCyclesOfTheFluteAreFourDetectedPeriods)
{
    const auto file = lmmsInstrument ("flute01.ogg");
    if (file == juce::File()) GTEST_SKIP() << "lmms-common is not installed";
    SamplerTestRig rig;
    ASSERT_TRUE (importWithZone (rig, file));
    const auto& s = rig.layer.layerSamples[0];
    const int n = s.audio.getNumSamples();
    const auto* x = s.audio.getReadPointer (0);
    const int loopEnd = n * 9 / 10;
    const int period = LoopSearch::detectPeriod (x, n, s.sampleRate, loopEnd, keepGoing);
    EXPECT_GT (period, 22);
    EXPECT_LT (period, 2205);
    const auto r = LoopSearch::search (x, n, s.sampleRate, loopEnd, 4, keepGoing);
    EXPECT_EQ (r.period, period);
    EXPECT_EQ (r.end - r.start, 4 * period);
    EXPECT_GE (LoopSearch::loopQuality (x, n, r.start, r.end), 0.8f);
}

TEST (LoopSearchRecordings, AFreeLoopJoinsWellAndAHeldNoteKeepsItsLevelWithoutASeam)
{
    for (const char* name : { "piano02.ogg", "flute01.ogg" })
    {
        const auto file = lmmsInstrument (name);
        if (file == juce::File()) GTEST_SKIP() << "lmms-common is not installed";
        SamplerTestRig rig;
        const auto r = freeSearch (rig, file);
        const auto& s = rig.layer.layerSamples[0];
        const int n = s.audio.getNumSamples();
        EXPECT_LT (r.end, n) << name;
        EXPECT_LT (r.start, r.end) << name;
        EXPECT_GE (LoopSearch::loopQuality (s.audio.getReadPointer (0), n, r.start, r.end), 0.85f) << name;
        rig.layer.setLoopEdit (0, r.start, r.end, s.xfadeLen, true);
        const int loopStart = rig.layer.layerSamples[0].loopStart, loopEnd = rig.layer.layerSamples[0].loopEnd;
        const int length = loopEnd - loopStart;
        ASSERT_GT (length, 0) << name;

        rig.noteOn (60);
        const auto out = rig.render (2 * n);
        const auto* y = out.getReadPointer (0);
        const int second = (int) SamplerTestRig::rate;

        // The last second against the loop's first pass.
        const double first = rms (y + loopStart, length);
        const double last = rms (y + 2 * n - second, second);
        ASSERT_GT (first, 1e-5) << name;
        EXPECT_LT (std::abs (20.0 * std::log10 (last / first)), 3.0) << name;

        // No step at a jump back larger than the largest step inside the loop.
        float inside = 0.0f;
        for (int i = loopStart + 1; i < loopEnd; ++i) inside = std::max (inside, std::abs (y[i] - y[i - 1]));
        for (int jump = loopEnd; jump + 3 < 2 * n; jump += length)
            for (int i = jump - 3; i <= jump + 3; ++i)
                ASSERT_LE (std::abs (y[i] - y[i - 1]), inside) << name << " jump at output frame " << jump;
    }
}

TEST (LoopSearchRecordings, AnOrganThatFadesOutIsLoopedBeforeItsFade)
{
    // The organ holds its level for 11.5 s, then fades out over the last 0.3 s.
    const auto file = lmmsInstrument ("church_organ01.ogg");
    if (file == juce::File()) GTEST_SKIP() << "lmms-common is not installed";
    for (const int cycles : { 0, 4 })
    {
        SamplerTestRig rig;
        ASSERT_TRUE (importWithZone (rig, file));
        const auto& s = rig.layer.layerSamples[0];
        const int n = s.audio.getNumSamples();
        const auto* x = s.audio.getReadPointer (0);
        const auto r = LoopSearch::search (x, n, s.sampleRate, s.loopEnd, cycles, keepGoing);
        ASSERT_FALSE (r.stopped);
        EXPECT_LT (r.end, n - 12000) << cycles;
        EXPECT_GT (r.end, n - 30000) << cycles;
        EXPECT_LT (r.start, r.end) << cycles;
        // Within 3 dB of the level at the start of the loop where it ends.
        const int w = 2048;
        EXPECT_LT (std::abs (20.0 * std::log10 (rms (x + r.end - w, w) / rms (x + r.start, w))), 3.0) << cycles;
        EXPECT_GE (LoopSearch::loopQuality (x, n, r.start, r.end), LoopSearch::minQuality) << cycles;
    }
}
