// Merging one SoundFont into a sampler layer's bank: the renumbering table, where the merged
// samples land in the pool, loops kept in their own audio, headers without audio, the layer's
// own sound left alone, and two real banks merged, saved and read back.
#include "SamplerFilesTestUtil.h"
#include "engines/sampler/SF2BankFile.h"
#include "engines/sampler/SF2Merge.h"
#include "engines/sampler/SF2Parser.h"
#include "engines/sampler/SamplerEngine.h"
#include <gtest/gtest.h>

namespace
{
/** A bank in memory: `samples` samples of distinct ramps, an optional terminal record, and
    `presets` presets whose one zone plays sample (i mod samples). */
SF2Parser smallBank (int samples, int presets, bool terminal)
{
    SF2Parser p;
    // Each ramp is ten frames longer than the last (100, 110, 120, ...), so a sample in the wrong
    // slot also differs in length. The presets below rely on the returned index being i.
    for (int i = 0; i < samples; ++i)
        EXPECT_EQ (p.addSampleToPool ("s" + std::to_string (i), 44100, sftest::ramp (100 + 10 * i), 60, false, 0, 0), i);
    // The record goes in after the pool samples. Its start and end are equal, so it holds no audio
    // and poolCount() leaves it out.
    if (terminal)
        p.samples.push_back (SF2Sample { "EOS", 0, 0, 0, 0, 0, 0, 0, 0 });
    for (int i = 0; i < presets; ++i)
    {
        SF2Preset pr;
        pr.name = "p" + std::to_string (i);
        pr.program = i;
        SF2Zone z;
        z.sampleIndex = samples > 0 ? i % samples : -1;
        pr.zones.push_back (z);
        pr.zones.push_back (SF2Zone {});   // a zone without a sample keeps its -1
        pr.zones.back().sampleIndex = -1;
        p.presets.push_back (pr);
    }
    return p;
}

/** Sample `index`'s frames as 16-bit values. */
std::vector<int16_t> framesOf (const SF2Parser& p, int index)
{
    int n = 0;
    const auto* b = p.sampleBytes (index, n);
    std::vector<int16_t> out ((size_t) n);
    // The low byte comes first: 0x34, 0x12 gives 0x1234, and 0xFF, 0xFF wraps in the cast to -1.
    for (int i = 0; i < n; ++i)
        out[(size_t) i] = (int16_t) (b[i * 2] | (b[i * 2 + 1] << 8));
    return out;
}
} // namespace

// The bank is held within 0 to 127, and the programs count up from the chosen one and stop at 127:
// a start of 126 with three presets gives 126, 127, 127. A negative start is raised to 0 before
// counting, so -2 gives 0, 1, 2 and not 0, 0, 0.
TEST (SF2Merge, RenumbersIntoTheChosenBankAndPrograms)
{
    struct Case { int bank, program, presets; std::vector<int> banks, programs; };
    const Case cases[] = {
        { 300, 0, 3, { 127, 127, 127 }, { 0, 1, 2 } },
        { 0, 126, 3, { 0, 0, 0 }, { 126, 127, 127 } },
        { -4, -2, 3, { 0, 0, 0 }, { 0, 1, 2 } },
        { 5, 200, 1, { 5 }, { 127 } },
    };
    for (const auto& c : cases)
    {
        SamplerEngine layer;
        const auto source = smallBank (2, c.presets, true);
        // mergeBank() returns the index of the last merged preset; on an empty layer that is one
        // less than their number.
        ASSERT_EQ (layer.mergeBank (source, c.bank, c.program), c.presets - 1);
        ASSERT_EQ ((int) layer.parser.presets.size(), c.presets);
        for (int i = 0; i < c.presets; ++i)
        {
            EXPECT_EQ (layer.parser.presets[(size_t) i].bank, c.banks[(size_t) i]) << "bank " << c.bank << " preset " << i;
            EXPECT_EQ (layer.parser.presets[(size_t) i].program, c.programs[(size_t) i]) << "program " << c.program << " preset " << i;
        }
    }
}

// Merged zones are renumbered by the count of samples with audio, not by the count of headers. Ten
// samples and a terminal record are 11 headers, yet source sample 2 becomes 12. Counting the
// terminal record would send each merged zone one sample too far.
TEST (SF2Merge, MergedSamplesStartAtThePoolsCountWithOrWithoutATerminalRecord)
{
    struct Case { const char* what; int samples; bool terminal; int base; };
    const Case cases[] = {
        { "ten samples and a terminal record", 10, true, 10 },
        { "an empty bank", 0, false, 0 },
        { "imported samples only, no terminal record", 4, false, 4 },
    };
    for (const auto& c : cases)
    {
        SamplerEngine layer;
        layer.parser = smallBank (c.samples, 0, c.terminal);
        // This count includes the layer's terminal record when there is one. Growth by exactly 3
        // means that the source's own terminal record is not copied, and that a bank without one
        // is not given one.
        const int headersBefore = (int) layer.parser.samples.size();
        auto source = smallBank (3, 1, true);
        source.presets[0].zones[0].sampleIndex = 2;
        ASSERT_GE (layer.mergeBank (source, 0, 0), 0) << c.what;
        EXPECT_EQ (layer.parser.presets.back().zones[0].sampleIndex, c.base + 2) << c.what;
        EXPECT_EQ (layer.parser.presets.back().zones[1].sampleIndex, -1) << c.what;
        EXPECT_EQ ((int) layer.parser.samples.size(), headersBefore + 3) << c.what;
        EXPECT_EQ (layer.parser.poolCount(), c.base + 3) << c.what;
        // The terminal record stays last; the merged audio is the source's.
        if (c.terminal)
            EXPECT_GE (layer.parser.samples.back().start, layer.parser.samples.back().end) << c.what;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ (framesOf (layer.parser, c.base + k), framesOf (source, k)) << c.what << " sample " << k;
    }
}

TEST (SF2Merge, ALoopKeepsItsPlaceInItsOwnAudio)
{
    // Sample 0 is there so that the looped sample does not start at frame 0 of its own bank; loop
    // points copied without being moved would then be wrong in the layer.
    SF2Parser source = smallBank (1, 1, false);
    ASSERT_EQ (source.addSampleToPool ("looped", 32000, sftest::ramp (500), 67, true, 120, 400), 1);
    source.presets[0].zones[0].sampleIndex = 1;
    SamplerEngine layer;
    layer.parser = smallBank (3, 1, true);
    ASSERT_GE (layer.mergeBank (source, 0, 0), 0);
    const int merged = layer.parser.presets.back().zones[0].sampleIndex;
    ASSERT_EQ (merged, 4);
    const auto& h = layer.parser.samples[(size_t) merged];
    // Headers hold positions in the whole bank's data, so the loop is compared as a distance from
    // the sample's start, which is the same in both banks.
    EXPECT_EQ (h.loopStart - h.start, 120u);
    EXPECT_EQ (h.loopEnd - h.start, 400u);
    EXPECT_EQ (h.end - h.start, 500u);
    EXPECT_EQ (h.sampleRate, 32000u);
    EXPECT_EQ (h.originalPitch, 67);
    EXPECT_EQ (h.name, "looped");
    EXPECT_EQ (framesOf (layer.parser, merged), framesOf (source, 1));
}

// Places are given out by the audio that is really merged. The pool holds 2 samples, so source
// sample 0 takes place 2, sample 1 takes none and sample 2 takes place 3. A plain shift by 2 would
// give 4, past the pool's last sample.
TEST (SF2Merge, AHeaderWithoutAudioShiftsNoLaterZone)
{
    SF2Parser source = smallBank (3, 3, true);
    // Header 1 points outside the data: it yields no audio and must not take a place in the pool.
    source.samples[1].start = 1u << 30;
    // The end is 10 frames past the start, so the header looks like a short sample and only its
    // position rules it out.
    source.samples[1].end = (1u << 30) + 10;
    SamplerEngine layer;
    layer.parser = smallBank (2, 0, true);
    ASSERT_GE (layer.mergeBank (source, 0, 0), 0);
    const auto& presets = layer.parser.presets;
    ASSERT_EQ (presets.size(), 3u);
    EXPECT_EQ (presets[0].zones[0].sampleIndex, 2);    // source sample 0
    EXPECT_EQ (presets[1].zones[0].sampleIndex, -1);   // source sample 1: no audio
    EXPECT_EQ (presets[2].zones[0].sampleIndex, 3);    // source sample 2, not 4
    EXPECT_EQ (framesOf (layer.parser, 3), framesOf (source, 2));
    EXPECT_EQ (layer.parser.poolCount(), 4);
}

TEST (SF2Merge, LeavesTheLayersSoundAndRefusesABankWithoutPresets)
{
    auto bank = testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2");
    if (! bank.existsAsFile()) GTEST_SKIP() << "timgm6mb-soundfont missing";
    SamplerEngine layer;
    juce::String error;
    ASSERT_TRUE (layer.loadSF2 (bank, error)) << error;
    layer.selectPreset (3);
    const auto zonesBefore = layer.layerZones.size();
    const auto samplesBefore = layer.layerSamples.size();
    const auto presetsBefore = layer.parser.presets.size();

    juce::String why;
    EXPECT_EQ (layer.mergeBank (smallBank (2, 0, true), 0, 0, &why), -1);
    EXPECT_EQ (why, "SF2 contains no presets");
    EXPECT_EQ (layer.parser.presets.size(), presetsBefore);

    // Presets are appended, so the last of five has the index presetsBefore + 4, and the index of
    // the selected preset keeps its meaning.
    EXPECT_EQ (layer.mergeBank (smallBank (2, 5, true), 1, 0), (int) presetsBefore + 4);
    EXPECT_EQ (layer.preset, 3);
    EXPECT_EQ (layer.layerZones.size(), zonesBefore);
    EXPECT_EQ (layer.layerSamples.size(), samplesBefore);
    EXPECT_EQ (layer.parser.presets.size(), presetsBefore + 5);
}

// The new preset is appended and selected: with three presets in the bank it gets index 3. The
// layer then has no zones, but the pool keeps both samples. Bank and program are held within
// range, 200 becoming 127 and -5 becoming 0.
TEST (SF2Merge, NewInstrumentAddsAnEmptyPresetAndKeepsTheBank)
{
    SamplerEngine layer;
    layer.parser = smallBank (2, 3, true);
    layer.selectPreset (1);
    ASSERT_FALSE (layer.layerZones.empty());
    EXPECT_EQ (layer.addEmptyPreset ("Strings", 200, -5), 3);
    ASSERT_EQ (layer.parser.presets.size(), 4u);
    const auto& p = layer.parser.presets.back();
    EXPECT_EQ (p.name, "Strings");
    EXPECT_EQ (p.bank, 127);
    EXPECT_EQ (p.program, 0);
    EXPECT_TRUE (p.zones.empty());
    EXPECT_EQ (layer.preset, 3);
    EXPECT_TRUE (layer.layerZones.empty());
    EXPECT_EQ (layer.parser.poolCount(), 2);
    EXPECT_TRUE (layer.zonesReady.load());
}

namespace
{
/** Renders key 60 (0.5 s held, 0.8 s in all) with preset `index` of the layer's bank. */
juce::AudioBuffer<float> renderPreset (SamplerEngine& layer, int index)
{
    layer.selectPreset (index);
    layer.prepare (44100.0, 512);
    // 35280 frames: 68 full blocks of 512 and a last one of 464.
    juce::AudioBuffer<float> out (2, 44100 * 8 / 10);
    out.clear();
    juce::AudioBuffer<float> block (2, 512);
    for (int at = 0; at < out.getNumSamples(); at += 512)
    {
        const int n = juce::jmin (512, out.getNumSamples() - at);
        juce::MidiBuffer midi;
        if (at == 0)
            midi.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), 0);
        // This is true for one block only: frame 22050 falls in the block that starts at 22016,
        // where the event gets the offset 34. Event offsets count from the block's start, not from
        // the start of the render.
        if (at <= 22050 && at + n > 22050)
            midi.addEvent (juce::MidiMessage::noteOff (2, 60), 22050 - at);
        // The last flag keeps the allocated memory when the final block shrinks.
        block.setSize (2, n, false, false, true);
        block.clear();
        layer.processBlock (block, midi);
        for (int c = 0; c < 2; ++c)
            out.copyFrom (c, at, block, c, 0, n);
    }
    return out;
}

// Normalised correlation without a time shift: 1 for the same waveform, near 0 for unrelated ones,
// -1 for an inverted one. The level cancels out, so a copy at half the volume still gives 1. The
// small term in the divisor makes silence give 0 instead of 0 / 0.
double correlation (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    double ab = 0, aa = 0, bb = 0;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < juce::jmin (a.getNumSamples(), b.getNumSamples()); ++i)
        {
            const double x = a.getSample (c, i), y = b.getSample (c, i);
            ab += x * y;
            aa += x * x;
            bb += y * y;
        }
    return ab / std::sqrt (aa * bb + 1e-30);
}

// Mean square over both channels in decibels: a constant 1.0 gives 0 dB, 0.1 gives -20 dB, and
// silence gives -300 dB in place of minus infinity. The buffer needs two channels and at least one
// frame.
double rmsDb (const juce::AudioBuffer<float>& a)
{
    double sum = 0;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            sum += (double) a.getSample (c, i) * a.getSample (c, i);
    return 10.0 * std::log10 (sum / (2.0 * a.getNumSamples()) + 1e-30);
}
} // namespace

TEST (SF2Merge, RealBanksMergeSaveAndPlayAsTheirSource)
{
    const auto tim = testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2");
    const auto gm = testsupport::systemFile ("/usr/share/sounds/sf2/sf_GMbank.sf2");
    if (! tim.existsAsFile() || ! gm.existsAsFile()) GTEST_SKIP() << "timgm6mb-soundfont or csound-soundfont missing";
    SamplerEngine layer;
    juce::String error;
    ASSERT_TRUE (layer.loadSF2 (tim, error)) << error;
    SF2Parser source;
    ASSERT_TRUE (source.load (gm)) << source.error;
    // The preset count before the merge is also the index of the first merged preset, which is
    // rendered from the saved file below.
    const int first = (int) layer.parser.presets.size();
    ASSERT_EQ (layer.mergeBank (source, 1, 0), first + (int) source.presets.size() - 1);

    const auto dir = sftest::freshFolder ("merge-real");
    const auto saved = dir.getChildFile ("merged.sf2");
    ASSERT_TRUE (SF2BankFile::saveLayer (layer, saved, error)) << error;
    SF2Parser back;
    ASSERT_TRUE (back.load (saved)) << back.error;
    // Both counts belong to the contents of the two system banks; other files at those paths would
    // fail here without any change in the merge.
    EXPECT_EQ (back.presets.size(), 465u);
    EXPECT_EQ (back.poolCount(), 1008);

    // The first merged preset plays as sf_GMbank's first does.
    SamplerEngine original;
    ASSERT_TRUE (original.loadSF2 (gm, error)) << error;
    SamplerEngine reread;
    ASSERT_TRUE (reread.loadSF2 (saved, error)) << error;
    const auto a = renderPreset (original, 0);
    const auto b = renderPreset (reread, first);
    // Likeness between two nearly silent renders would say little, so the level is checked first.
    // Correlation ignores volume, so the last of the three checks bounds the difference in level.
    EXPECT_GT (rmsDb (a), -50.0);
    EXPECT_GT (correlation (a, b), 0.98);
    EXPECT_NEAR (rmsDb (a), rmsDb (b), 1.0);

    // fluidsynth reads the merged bank and plays its merged preset (bank 1, program 0).
    juce::File fluid ("/usr/bin/fluidsynth");
    if (! fluid.existsAsFile()) return;
    const auto commands = dir.getChildFile ("cmds.txt");
    ASSERT_TRUE (commands.replaceWithText ("inst 1\n"));
    juce::ChildProcess proc;
    // The audio driver `file` writes to unused.wav, so no sound device is needed; only the printed
    // list matters.
    ASSERT_TRUE (proc.start (juce::StringArray { fluid.getFullPathName(), "-ni", "-f", commands.getFullPathName(), "-a", "file",
                                                 "-o", "audio.file.name=" + dir.getChildFile ("unused.wav").getFullPathName(),
                                                 saved.getFullPathName() }));
    const auto listing = proc.readAllProcessOutput();
    int presetLines = 0;
    // A preset's line looks like "001-000 Name", bank and program in three digits each. The hyphen
    // at index 3 and the digits around it tell it from the program's other messages.
    for (const auto& line : juce::StringArray::fromLines (listing))
        if (line.length() > 8 && line[3] == '-' && line.substring (0, 7).removeCharacters ("-").containsOnly ("0123456789"))
            ++presetLines;
    EXPECT_EQ (presetLines, 465) << listing.substring (0, 400);
}

namespace
{
// `code` stays -1 when the process could not be started.
struct RenderRun { int code = -1; juce::String out; };

RenderRun render (const juce::StringArray& args)
{
    juce::StringArray all { ONDAVELL_RENDER_BINARY };
    all.addArray (args);
    juce::ChildProcess p;
    RenderRun r;
    if (! p.start (all))
        return r;
    // The output is read to its end before the wait. A child that fills the pipe would otherwise
    // block on writing while this side waits for it to exit.
    r.out = p.readAllProcessOutput();
    p.waitForProcessToFinish (60000);
    r.code = (int) p.getExitCode();
    return r;
}
} // namespace

TEST (SF2Merge, TheRendererMergesSavesAndPlaysAMergedPreset)
{
    const auto tim = testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2");
    const auto gm = testsupport::systemFile ("/usr/share/sounds/sf2/sf_GMbank.sf2");
    if (! tim.existsAsFile() || ! gm.existsAsFile()) GTEST_SKIP() << "timgm6mb-soundfont or csound-soundfont missing";
    // Loaded for its preset count: that number is the index of the first merged preset, which the
    // command line selects and the checks below look up.
    SF2Parser timBank;
    ASSERT_TRUE (timBank.load (tim));
    const auto dir = sftest::freshFolder ("merge-render");
    const auto midi = sftest::writeOneNoteMidi (dir.getChildFile ("note.mid"), 60, 100, 480);
    ASSERT_TRUE (midi.existsAsFile());
    const auto wav = dir.getChildFile ("out.wav"), saved = dir.getChildFile ("merged.sf2");
    const auto r = render ({ "--midi", midi.getFullPathName(), "--out", wav.getFullPathName(), "--seconds", "0.6",
                             "--sf2", tim.getFullPathName(), "--merge-sf2", gm.getFullPathName(), "--merge-bank", "1",
                             "--merge-program", "0", "--preset", juce::String ((int) timBank.presets.size()),
                             "--save-sf2", saved.getFullPathName() });
    ASSERT_EQ (r.code, 0) << r.out;
    SF2Parser back;
    ASSERT_TRUE (back.load (saved)) << back.error;
    EXPECT_EQ (back.presets.size(), 465u);
    ASSERT_GT (back.presets.size(), timBank.presets.size());
    EXPECT_EQ (back.presets[timBank.presets.size()].bank, 1);
    const auto audio = sftest::readAll (wav);
    ASSERT_GT (audio.getNumSamples(), 0);
    EXPECT_GT (audio.getMagnitude (0, audio.getNumSamples()), 0.01f);

    const auto bad = dir.getChildFile ("bad.sf2");
    ASSERT_TRUE (bad.replaceWithText ("nothing"));
    // Refused in turn: a bank that cannot be read, a merge option without a bank to merge, and a
    // program that is not a number.
    for (const auto& args : { juce::StringArray { "--out", wav.getFullPathName(), "--sf2", tim.getFullPathName(), "--merge-sf2",
                                                  bad.getFullPathName() },
                              juce::StringArray { "--out", wav.getFullPathName(), "--sf2", tim.getFullPathName(), "--merge-bank", "2" },
                              juce::StringArray { "--out", wav.getFullPathName(), "--sf2", tim.getFullPathName(), "--merge-sf2",
                                                  gm.getFullPathName(), "--merge-program", "x" } })
    {
        const auto refused = render (args);
        // A process that never started also has a code other than 0; the check of the message
        // rules that out, since its output is empty.
        EXPECT_NE (refused.code, 0) << args.joinIntoString (" ");
        EXPECT_TRUE (refused.out.contains ("merge")) << refused.out;
    }
}

// Progress counts headers, the terminal record included: 130 samples make 131 steps, reported from
// (0, 131) to (131, 131), while the plan holds the 130 samples with audio.
TEST (SF2Merge, PreparationCountsItsSamplesAndStopsWhenAsked)
{
    const auto source = smallBank (130, 1, true);
    SF2Merge::Plan plan;
    juce::String error;
    std::vector<std::pair<int, int>> heard;
    ASSERT_TRUE (SF2Merge::prepare (source, plan, error, [&heard] (int done, int total) { heard.emplace_back (done, total); return true; }));
    ASSERT_FALSE (heard.empty());
    EXPECT_EQ (heard.front(), std::make_pair (0, 131));
    EXPECT_EQ (heard.back(), std::make_pair (131, 131));
    EXPECT_EQ (plan.samples.size(), 130u);

    int calls = 0;
    // The callback returns true once and then false, which stops the work. `plan` still holds the
    // first run's 130 samples at the call, so finding it empty shows that a stopped run leaves
    // nothing old or half done in it.
    EXPECT_FALSE (SF2Merge::prepare (source, plan, error, [&calls] (int, int) { return ++calls < 2; }));
    EXPECT_EQ (error, "Stopped");
    EXPECT_TRUE (plan.samples.empty());
    EXPECT_EQ (plan.pcm.getSize(), 0u);
}
