/*
 * Feeds Scala scale text to the tuning directly, from files and from preset XML, then checks the
 * parsed pitches, the table of key deviations and the displayed name. The pitch list is in cents,
 * starts with the unison at 0 and ends with the period, so a scale of n notes has n + 1 entries.
 * centsFor gives how far a key lies from equal temperament, not its distance from the root.
 * Rejected text leaves the previous scale in force, except in fromXml, which switches the tuning
 * off instead.
 */
#include "core/midi/MicrotonalTuning.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
// Wraps pitch lines in the smallest complete file: a comment, a description, the note count and
// the pitches. The count is passed separately so that it can disagree with the number of lines.
juce::String scale (const juce::String& pitchLines, int count)
{
    return "! test.scl\n!\nTest scale\n " + juce::String (count) + "\n!\n" + pitchLines;
}
} // namespace

TEST (MicrotonalTuning, EqualTemperamentAtConcertPitchHasNoDeviation)
{
    MicrotonalTuning t;
    ASSERT_TRUE (t.setSclText (MicrotonalTuning::scaleTET (12)));
    for (int k = 0; k < 128; ++k)
        EXPECT_NEAR (t.centsFor (k), 0.0f, 0.001f) << k;

    // Raising the root from 261.6255 to 262 Hz shifts the whole keyboard by the same amount, about
    // 2.48 cents, so keys far from the root must show it unchanged.
    t.setRoot (60, 262.0f);
    for (int k : { 0, 59, 60, 61, 127 })
        EXPECT_NEAR (t.centsFor (k), 1200.0 * std::log2 (262.0 / 261.6255), 0.01) << k;
}

TEST (MicrotonalTuning, TetTextHasTheExpectedLines)
{
    const auto lines = juce::StringArray::fromLines (MicrotonalTuning::scaleTET (12));
    EXPECT_EQ (lines[0], "! 12-TET");
    EXPECT_EQ (lines[1], "12-TET");
    EXPECT_EQ (lines[2], "12");
    EXPECT_EQ (lines[3], "!");
    EXPECT_EQ (lines[4], "100.000");
    EXPECT_EQ (lines[15], "1200.000");
    EXPECT_TRUE (MicrotonalTuning::scaleTET (12).endsWith ("1200.000\n"));
    EXPECT_TRUE (MicrotonalTuning::scaleTET (0).isEmpty());
}

TEST (MicrotonalTuning, PitchLineForms)
{
    struct Case { const char* line; double cents; };
    // A dot marks a value in cents; without one the line is a ratio, so "2" means 2/1, or 1200
    // cents, and 3/2 is 1200 * log2 (1.5) = 701.955. Malformed, zero, negative-ratio and
    // overflowing entries count as 0 cents rather than failing the scale, while negative cents are
    // kept.
    const Case cases[] = {
        { "3/2", 701.955 }, { "2", 1200.0 }, { "100.0", 100.0 }, { "5/0", 0.0 }, { "3/2/1", 0.0 },
        { " 81/64 comment after", 407.82 }, { "-3/2", 0.0 }, { "0", 0.0 }, { "abc", 0.0 },
        { "-50.5", -50.5 }, { "1e999.", 0.0 },
    };
    for (const auto& c : cases)
    {
        MicrotonalTuning t;
        ASSERT_TRUE (t.parseSclContent (scale (c.line, 1))) << c.line;
        ASSERT_EQ (t.pitches.size(), 2u);
        EXPECT_NEAR (t.pitches[1], c.cents, 0.01) << c.line;
    }
}

TEST (MicrotonalTuning, CommentsBlankLinesAndCarriageReturnsAreSkipped)
{
    MicrotonalTuning t;
    ASSERT_TRUE (t.parseSclContent ("!top\r\n\r\n  Desc line \r\n!\r\n 3\r\n\r\n! between\r\n100.0\r\n!x\r\n200.0\r\n2/1\r\n999.0\r\n"));
    EXPECT_EQ (t.description, "Desc line");
    EXPECT_EQ (t.noteCount, 3);
    ASSERT_EQ (t.pitches.size(), 4u);  // lines beyond the count are ignored
    EXPECT_DOUBLE_EQ (t.pitches[0], 0.0);
    EXPECT_DOUBLE_EQ (t.pitches[2], 200.0);
    EXPECT_NEAR (t.pitches[3], 1200.0, 1e-9);
}

TEST (MicrotonalTuning, BadCountsFailAndKeepThePreviousScale)
{
    MicrotonalTuning t;
    ASSERT_TRUE (t.setSclText (MicrotonalTuning::scaleTET (12)));
    t.setRoot (60, 262.0f);
    const auto textBefore = t.sclText;
    const float centsBefore = t.centsFor (64);

    // Covers counts that are zero, negative, above the limit, not a number or too long for an
    // integer, and texts that end before any count. Each must fail before anything in the tuning
    // has changed.
    for (const char* bad : { "Desc\n0\n", "Desc\n1025\n100.0\n", "Desc\nabc\n", "only one line\n", "", "! only\n! comments\n",
                             "Desc\n-3\n", "Desc\n99999999999999999999999\n" })
    {
        EXPECT_FALSE (t.setSclText (bad)) << bad;
        EXPECT_EQ (t.description, "12-TET");
        EXPECT_EQ (t.noteCount, 12);
        EXPECT_EQ (t.sclText, textBefore);
        EXPECT_EQ (t.centsFor (64), centsBefore);
    }
    // The state written for a preset still holds the good text.
    EXPECT_EQ (t.toXml()->getStringAttribute ("microScl"), textBefore);
}

TEST (MicrotonalTuning, ShortListIsCompletedWithEqualSteps)
{
    MicrotonalTuning t;
    ASSERT_TRUE (t.parseSclContent (scale ("100.0\n300.0\n500.0\n", 5)));
    ASSERT_EQ (t.pitches.size(), 6u);
    // Missing degrees continue from the last given one in steps of 1200 / 5 = 240 cents: 500 + 240
    // = 740, then 980. The period therefore ends at 980, not at 1200.
    EXPECT_DOUBLE_EQ (t.pitches[4], 740.0);
    EXPECT_DOUBLE_EQ (t.pitches[5], 980.0);
}

TEST (MicrotonalTuning, KeysBelowTheRootUseLowerPeriods)
{
    // Degree 11 lies at 1100 + 20 cents; the period is a stretched 1210 cents.
    juce::String lines;
    for (int j = 1; j <= 10; ++j) lines << (j * 100) << ".0\n";
    lines << "1120.0\n1210.0\n";
    MicrotonalTuning t;
    ASSERT_TRUE (t.setSclText (scale (lines, 12)));
    // Root 60 at 261.6255 Hz: key 59 reads degree 11 one period down: 1120 - 1210 = -90 cents
    // from the root, against -100 in equal temperament.
    EXPECT_NEAR (t.centsFor (59), 10.0f, 0.01f);
    EXPECT_NEAR (t.centsFor (48), -10.0f, 0.01f);  // one period down: -1210 vs -1200
    EXPECT_NEAR (t.centsFor (72), 10.0f, 0.01f);
    // The ratio expresses the same deviation as centsFor, so a key one octave up gives about
    // 1.0058 here, not 2.
    EXPECT_NEAR (t.ratioFor (72), std::pow (2.0, 10.0 / 1200.0), 1e-6);
    EXPECT_NEAR (t.ratioFor (500), t.ratioFor (127), 1e-12);  // keys are clamped
}

TEST (MicrotonalTuning, HugePitchesKeepTheTableFinite)
{
    MicrotonalTuning t;
    // With a single note, each key away from the root adds another whole period, and the ratio
    // grows exponentially with the cents. Both tables must still hold finite numbers at the ends
    // of the keyboard.
    ASSERT_TRUE (t.setSclText (scale ("1e30.0\n", 1)));
    for (int k = 0; k < 128; ++k)
    {
        EXPECT_TRUE (std::isfinite (t.centsFor (k)));
        EXPECT_TRUE (std::isfinite (t.ratioFor (k)));
    }
}

TEST (MicrotonalTuning, DisplayNames)
{
    struct Case { const char* text; const char* name; const char* user; };
    // A name given by the user wins, trimmed and cut to 15 characters plus an ellipsis. Next comes
    // the .scl name found in a comment, without folder or extension, and last the description up
    // to its first full stop. A leading number is dropped from the file's name when it equals the
    // note count, unless it belongs to the scale's name.
    const Case cases[] = {
        { "! 12-pythag.scl\nPythagorean. More\n12\n", "pythag", "" },
        // The number belongs to the scale's name (an equal division, or the description says
        // so): the file's name whole.
        { "! 19-edo.scl\n19 EDO\n19\n", "19-edo", "" },
        { "! 19-edo.scl\n19-tone equal division. x\n19\n", "19-edo", "" },
        { "! 22-tet.scl\nX\n22\n", "22-tet", "" },
        { "! 13-ed3.scl\nX\n13\n", "13-ed3", "" },
        { "! 12-pythag.scl\n12 Pythagorean. More\n12\n", "12-pythag", "" },
        { "! 12-pythag.scl\n120 Pythagorean. More\n12\n", "pythag", "" },   // another number
        { "! 12-edition.scl\nX\n12\n", "edition", "" },
        { "! my-scale.scl\nX\n12\n", "my-scale", "" },
        { "! /scales/blues.scl\nX\n12\n", "blues", "" },
        { "! C:\\scales\\blues.SCL\nX\n12\n", "blues", "" },
        { "!\n! -abcd.scl\nX\n12\n", "abcd", "" },
        { "Pythagorean. More\n12\n", "Pythagorean", "" },
        { "! about this\nMeantone. x\n12\n", "Meantone", "" },
        { "! x.scl\nDesc\n12\n", "x", "" },
        { "Desc\n12\n", "My own", "  My own  " },
        { "Desc\n12\n", "Abcdefghijklmno\xe2\x80\xa6", "Abcdefghijklmnopqrst" },
    };
    for (const auto& c : cases)
    {
        MicrotonalTuning t;
        t.displayName = juce::String::fromUTF8 (c.user);
        ASSERT_TRUE (t.setSclText (c.text)) << c.text;
        EXPECT_EQ (t.nomAffiche(), juce::String::fromUTF8 (c.name)) << c.text;
    }
}

TEST (MicrotonalTuning, LoadsTheDebianScalaFile)
{
    const auto f = testsupport::systemFile ("/usr/share/yoshimi/examples/Microtonal Tuning Demo.scl");
    if (! f.existsAsFile()) GTEST_SKIP() << "yoshimi-data is not installed";
    MicrotonalTuning t;
    ASSERT_TRUE (t.loadSclFile (f));
    EXPECT_EQ (t.noteCount, 12);
    EXPECT_TRUE (t.description.startsWith ("1/4-comma meantone"));
    // This name comes from inside the text; the name of the file on disk plays no part in it.
    EXPECT_EQ (t.nomAffiche(), "meanquar");
    EXPECT_NEAR (t.pitches[1], 76.049, 1e-6);
    EXPECT_NEAR (t.pitches[4], 386.3137, 1e-3);  // 5/4
    EXPECT_NEAR (t.pitches[12], 1200.0, 1e-9);
    // Root C4 at its equal-tempered frequency: E4 (a pure third) is 13.69 cents flat.
    EXPECT_NEAR (t.centsFor (64), -13.686f, 0.01f);
    EXPECT_NEAR (t.centsFor (60), 0.0f, 0.001f);
}

TEST (MicrotonalTuning, FailedLoadsLeaveTheScale)
{
    MicrotonalTuning t;
    ASSERT_TRUE (t.setSclText (MicrotonalTuning::scaleTET (19)));
    const auto home = testsupport::testHome();
    EXPECT_FALSE (t.loadSclFile (home.getChildFile ("missing.scl")));
    EXPECT_FALSE (t.loadSclFile (home));
    const auto bad = home.getChildFile ("bad.scl");
    ASSERT_TRUE (bad.replaceWithText ("Desc\n2000\n"));
    EXPECT_FALSE (t.loadSclFile (bad));
    const auto big = home.getChildFile ("big.scl");
    {
        // The inner scope closes the stream, so all the bytes are on disk before the file is
        // loaded.
        juce::FileOutputStream out (big);
        out.writeRepeatedByte ('!', (size_t) MicrotonalTuning::maxFileBytes + 10);
    }
    EXPECT_FALSE (t.loadSclFile (big));
    EXPECT_EQ (t.noteCount, 19);
    EXPECT_EQ (t.sclText, MicrotonalTuning::scaleTET (19));
}

TEST (MicrotonalTuning, XmlRoundTrip)
{
    MicrotonalTuning a;
    a.enabled = true;
    a.displayName = "Mine";
    ASSERT_TRUE (a.setSclText (MicrotonalTuning::scaleTET (7)));
    a.setRoot (57, 220.0f);
    const auto xml = a.toXml();
    EXPECT_EQ (xml->getTagName(), "Microtonal");

    MicrotonalTuning b;
    b.fromXml (*xml);
    EXPECT_TRUE (b.enabled.load());
    EXPECT_EQ (b.displayName, "Mine");
    EXPECT_EQ (b.rootNote, 57);
    EXPECT_FLOAT_EQ (b.rootHz, 220.0f);
    EXPECT_EQ (b.noteCount, 7);
    for (int k = 0; k < 128; ++k) EXPECT_EQ (b.centsFor (k), a.centsFor (k));

    // A preset whose text does not parse switches the tuning off, equal-tempered, and keeps the
    // text for the next save (never the new switch over the previous scale's table); an
    // out-of-range root is clamped and an unusable root frequency reads as middle C.
    juce::XmlElement bad ("Microtonal");
    bad.setAttribute ("microEnabled", 1);
    bad.setAttribute ("microScl", "junk");
    bad.setAttribute ("microRoot", 400);
    bad.setAttribute ("microRootHz", -5.0);
    EXPECT_FALSE (b.fromXml (bad));
    EXPECT_FALSE (b.enabled.load());
    EXPECT_EQ (b.noteCount, 12);
    EXPECT_EQ (b.sclText, "junk");
    EXPECT_EQ (b.toXml()->getStringAttribute ("microScl"), "junk");
    // The table is flat whatever root was read: middle C's frequency placed on key 127 would
    // otherwise put each key about 6700 cents too low.
    for (int k = 0; k < 128; ++k) EXPECT_EQ (b.centsFor (k), 0.0f);
    EXPECT_EQ (b.rootNote, 127);
    EXPECT_FLOAT_EQ (b.rootHz, MicrotonalTuning::defaultRootHz);
}

TEST (MicrotonalTuning, OldEightBitFilesLoad)
{
    // Older Scala files carry Latin-1 text; such bytes are not valid UTF-8.
    const char bytes[] = "! caf\xe9.scl\nCaf\xe9 scale\n 2\n600.0\n2/1\n";
    const auto f = testsupport::testHome().getChildFile ("latin1.scl");
    // The size is reduced by one to leave the string's terminating zero out of the file.
    ASSERT_TRUE (f.replaceWithData (bytes, sizeof (bytes) - 1));
    MicrotonalTuning t;
    ASSERT_TRUE (t.loadSclFile (f));
    EXPECT_EQ (t.noteCount, 2);
    EXPECT_EQ (t.nomAffiche(), juce::String::fromUTF8 ("caf\xc3\xa9"));
    EXPECT_NEAR (t.centsFor (61), 500.0f, 0.001f);  // each key is one 600-cent degree
}
