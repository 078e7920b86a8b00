// What the microtonal page offers below the editor: the built-in scales' deviations, the scale
// library's order, and the table rebuilt while another thread reads it.
#include "core/midi/BuiltinScales.h"
#include "core/midi/MicrotonalTuning.h"
#include "core/midi/ScaleLibrary.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

TEST (BuiltinScales, NamesAndDeviationsFromEqualTemperament)
{
    const char* names[] { "12-TET", "19-TET", "22-TET", "24-TET (quarter-tone)", "31-TET", "53-TET", "Just Major",
                          "Just Minor", "Pythagorean" };
    for (int i = 0; i < BuiltinScales::count; ++i)
    {
        EXPECT_EQ (BuiltinScales::name (i), names[i]);
        MicrotonalTuning t;
        EXPECT_TRUE (t.setSclText (BuiltinScales::text (i))) << names[i];
    }
    EXPECT_TRUE (BuiltinScales::name (9).isEmpty());

    // Root C4 at its equal-tempered frequency: each degree deviates by its pitch less 100 per step.
    struct Case { int scale; int degree; double cents; };
    const Case cases[] { { 6, 4, 386.314 - 400.0 }, { 6, 7, 701.955 - 700.0 }, { 6, 11, 1088.269 - 1100.0 },
                         { 7, 10, 1017.597 - 1000.0 }, { 8, 4, 407.820 - 400.0 }, { 8, 6, 611.730 - 600.0 },
                         { 0, 5, 0.0 } };
    for (auto c : cases)
    {
        MicrotonalTuning t;
        ASSERT_TRUE (t.setSclText (BuiltinScales::text (c.scale)));
        EXPECT_NEAR (t.centsFor (60 + c.degree), c.cents, 0.01) << BuiltinScales::name (c.scale) << " degree " << c.degree;
        EXPECT_NEAR (t.centsFor (48 + c.degree), c.cents, 0.01) << "an octave down";
    }
    MicrotonalTuning t53;
    ASSERT_TRUE (t53.setSclText (BuiltinScales::text (5)));
    EXPECT_EQ (t53.noteCount, 53);
    EXPECT_NEAR (t53.centsFor (61), 1200.0 / 53.0 - 100.0, 0.01);
}

TEST (ScaleLibrary, ListsEveryScaleOfBothFoldersByBytePath)
{
    juce::TemporaryFile tmp;
    const auto root = tmp.getFile();
    ASSERT_TRUE (root.createDirectory());
    auto scales = root.getChildFile ("Scales"), resources = root.getChildFile ("Ressources");
    const char* files[] { "Scales/a.scl", "Scales/sub/B.scl", "Ressources/z.scl", "Scales/Z.scl", "Scales/notes.txt",
                          "Scales/\xc3\xa9t\xc3\xa9.scl" };
    for (auto* f : files)
    {
        ASSERT_TRUE (testsupport::writeText (root, juce::String (juce::CharPointer_UTF8 (f)), MicrotonalTuning::scaleTET (12))
                         .existsAsFile());
    }
    const auto found = ScaleLibrary::scan ({ scales, resources, root.getChildFile ("missing") });
    juce::StringArray rel;
    for (auto& f : found)
        rel.add (f.getRelativePathFrom (root));
    // "Ressources" sorts before "Scales"; capitals before small letters; UTF-8 bytes after ASCII.
    EXPECT_EQ (rel.joinIntoString (","), juce::String (juce::CharPointer_UTF8 (
        "Ressources/z.scl,Scales/Z.scl,Scales/a.scl,Scales/sub/B.scl,Scales/\xc3\xa9t\xc3\xa9.scl")));
    root.deleteRecursively();
}

TEST (MicrotonalTuning, RebuildsWhileAVoiceReadsAreClean)
{
    // The voices read each key's deviation while the page rebuilds the table: every read is one
    // relaxed atomic, so each value is an old or a new one (the thread sanitizer build checks the rest).
    MicrotonalTuning t;
    ASSERT_TRUE (t.setSclText (BuiltinScales::text (6)));
    std::atomic<bool> stop { false };
    std::atomic<int> odd { 0 };
    std::thread voice ([&]
    {
        while (! stop.load())
            for (int k = 0; k < 128; ++k)
                if (! std::isfinite (t.centsFor (k)) || std::abs (t.centsFor (k)) > 2400.0f)
                    ++odd;
    });
    for (int i = 0; i < 2000; ++i)
        t.setRoot (60 + i % 12, 250.0f + (float) (i % 30));
    stop = true;
    voice.join();
    EXPECT_EQ (odd.load(), 0);
}
