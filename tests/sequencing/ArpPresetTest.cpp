// The arpeggiator's record, its twelve built-in patterns and the arp preset files.
#include "sequencing/ArpPresetFile.h"
#include "sequencing/ArpPresets.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
// The tests here share this folder and leave their files in it, so each one relies on file names
// of its own.
juce::File dir()
{
    auto d = testsupport::testHome().getChildFile ("arp-presets");
    d.createDirectory();
    return d;
}

juce::File write (const juce::String& name, const juce::String& text)
{
    auto f = dir().getChildFile (name);
    f.replaceWithText (text);
    return f;
}

/** A record with every field away from its default. */
ArpData unusual()
{
    ArpData d;
    // 0.4f has no exact binary form, so the round trip also checks how a float is written as text.
    // enabled, latch and the modulation records stay as constructed.
    d.pattern = 3; d.octaves = 4; d.synced = false; d.syncDiv = 7; d.rateHz = 0.4f; d.gate = 0.25f;
    d.notesSeqOn = true; d.direction = 2; d.retrig = true; d.swing = 0.3f; d.accentAmt = 0.9f;
    d.scaleIndex = 10; d.modSeqSteps = 5;
    for (int i = 0; i < 32; ++i)
    {
        // Stays within the file's limits of -24 to 24: step 0 gives -24, step 6 gives 18, and step
        // 7 starts over at -24. None comes out as 0, the default, so a reset step can be told from
        // a kept one. The lists below repeat every 3, 4 and 5 steps, so two lists swapped would
        // show.
        d.stepPitch[(size_t) i] = (i * 7) % 49 - 24;
        d.stepOn[(size_t) i] = i % 3 != 0;
        d.stepAccent[(size_t) i] = i % 4 == 1;
        d.stepGlide[(size_t) i] = i % 5 == 2;
    }
    return d;
}

// Compares what a preset file carries: 13 scalars and 4 lists of 32 steps. enabled, latch and the
// modulation records have to be checked apart. Floats are compared exactly, because a save and
// load must give back the same value.
void expectSameFileFields (const ArpData& a, const ArpData& b)
{
    EXPECT_EQ (a.pattern.get(), b.pattern.get());
    EXPECT_EQ (a.octaves.get(), b.octaves.get());
    EXPECT_EQ (a.synced.get(), b.synced.get());
    EXPECT_EQ (a.syncDiv.get(), b.syncDiv.get());
    EXPECT_EQ (a.rateHz.get(), b.rateHz.get());
    EXPECT_EQ (a.gate.get(), b.gate.get());
    EXPECT_EQ (a.notesSeqOn.get(), b.notesSeqOn.get());
    EXPECT_EQ (a.direction.get(), b.direction.get());
    EXPECT_EQ (a.retrig.get(), b.retrig.get());
    EXPECT_EQ (a.swing.get(), b.swing.get());
    EXPECT_EQ (a.accentAmt.get(), b.accentAmt.get());
    EXPECT_EQ (a.scaleIndex.get(), b.scaleIndex.get());
    EXPECT_EQ (a.modSeqSteps.get(), b.modSeqSteps.get());
    for (size_t i = 0; i < 32; ++i)
    {
        EXPECT_EQ (a.stepPitch[i].get(), b.stepPitch[i].get()) << i;
        EXPECT_EQ (a.stepOn[i].get(), b.stepOn[i].get()) << i;
        EXPECT_EQ (a.stepAccent[i].get(), b.stepAccent[i].get()) << i;
        EXPECT_EQ (a.stepGlide[i].get(), b.stepGlide[i].get()) << i;
    }
}
} // namespace

TEST (ArpData, DefaultsAndCopy)
{
    ArpData d;
    EXPECT_FALSE (d.enabled.get());
    EXPECT_EQ (d.pattern.get(), 0);
    EXPECT_EQ (d.octaves.get(), 1);
    EXPECT_TRUE (d.synced.get());
    EXPECT_EQ (d.syncDiv.get(), 2);
    EXPECT_EQ (d.rateHz.get(), 4.0f);
    EXPECT_EQ (d.gate.get(), 0.7f);
    EXPECT_EQ (d.accentAmt.get(), 0.5f);
    EXPECT_EQ (d.modSeqSteps.get(), 16);
    for (size_t i = 0; i < 32; ++i)
        EXPECT_TRUE (d.stepOn[i].get() && d.stepPitch[i].get() == 0 && ! d.stepAccent[i].get() && ! d.stepGlide[i].get());
    EXPECT_TRUE (d.gateMod.isZero() && d.gateMod.hasDefaultKeyCurve());

    // The copy must carry more than the file does. These extra values reach into the modulation
    // records, down to single array elements, because a copy that stopped at the plain fields
    // would still pass expectSameFileFields.
    auto src = unusual();
    src.enabled = true;
    src.latch = true;
    src.rateMod.pressure = 3.0f;
    src.swingMod.lfo[2] = 0.5f;
    src.accentMod.keyCurve[10] = 3;
    d = src;
    expectSameFileFields (d, src);
    EXPECT_TRUE (d.enabled.get() && d.latch.get());
    EXPECT_EQ (d.rateMod.pressure.load(), 3.0f);
    EXPECT_EQ (d.swingMod.lfo[2], 0.5f);
    EXPECT_EQ (d.accentMod.keyCurve[10], 3);
    d = ArpData();   // the reset of everything
    expectSameFileFields (d, ArpData());
    EXPECT_TRUE (d.rateMod.isZero() && d.accentMod.hasDefaultKeyCurve());
}

TEST (ArpPresets, FactoryPatterns)
{
    const auto& list = ArpPresets::factory();
    const char* names[] = { "Classic Up 2 Oct", "Up-Down 3 Oct", "Octave Bounce", "Acid Line", "Slide & Accent",
                            "Trance Uplift 16th", "Rave Stabs", "Berlin School 8-Step", "PingPong Dorian",
                            "Random S&H", "House Chord Stabs", "Slow Pad Chopper" };
    struct Fields { int pattern, octaves, syncDiv; float gate, accent; bool seq; int direction, scale, steps; };
    const Fields fields[] = {
        { 0, 2, 1, 0.8f, 0.5f, false, 0, 0, 16 }, { 2, 3, 1, 0.75f, 0.5f, false, 0, 0, 16 },
        { 4, 1, 1, 0.5f, 0.6f, true, 0, 0, 16 },  { 4, 1, 1, 0.55f, 0.8f, true, 0, 9, 16 },
        { 4, 1, 1, 0.6f, 0.9f, true, 0, 9, 16 },  { 0, 1, 1, 0.45f, 0.7f, true, 0, 0, 16 },
        { 6, 1, 2, 0.35f, 0.8f, true, 0, 0, 8 },  { 4, 2, 1, 0.7f, 0.4f, true, 0, 2, 8 },
        { 4, 1, 1, 0.65f, 0.5f, true, 2, 5, 12 }, { 5, 2, 1, 0.4f, 0.5f, true, 3, 0, 16 },
        { 6, 1, 1, 0.3f, 0.7f, true, 0, 0, 16 },  { 6, 1, 4, 0.95f, 0.3f, true, 0, 0, 8 },
    };
    // Fatal, because the loop indexes the list up to 11 and would read past the end of a shorter
    // one.
    ASSERT_EQ (list.size(), 12u);
    for (size_t p = 0; p < 12; ++p)
    {
        // Starting from unusual() rather than a default record shows whether apply() really writes
        // a field: synced, retrig and swing begin as false, true and 0.3, and must end as true,
        // false and 0.
        ArpData d = unusual();
        d.enabled = true; d.latch = true; d.rateHz = 7.5f; d.gateMod.velocity = 2.0f; d.rateMod.keyFollow = 1.0f;
        list[p].apply (d);
        const auto& f = fields[p];
        EXPECT_STREQ (list[p].name, names[p]);
        EXPECT_EQ (d.pattern.get(), f.pattern) << p;
        EXPECT_EQ (d.octaves.get(), f.octaves) << p;
        EXPECT_EQ (d.syncDiv.get(), f.syncDiv) << p;
        EXPECT_EQ (d.gate.get(), f.gate) << p;
        EXPECT_EQ (d.accentAmt.get(), f.accent) << p;
        EXPECT_EQ (d.notesSeqOn.get(), f.seq) << p;
        EXPECT_EQ (d.direction.get(), f.direction) << p;
        EXPECT_EQ (d.scaleIndex.get(), f.scale) << p;
        EXPECT_EQ (d.modSeqSteps.get(), f.steps) << p;
        EXPECT_TRUE (d.synced.get() && ! d.retrig.get() && d.swing.get() == 0.0f) << p;
        // Untouched: enabled, rateHz, latch and the modulation depths.
        EXPECT_TRUE (d.enabled.get() && d.latch.get() && d.rateHz.get() == 7.5f) << p;
        EXPECT_EQ (d.gateMod.velocity.load(), 2.0f);
        EXPECT_EQ (d.rateMod.keyFollow.load(), 1.0f);
    }

    // Motifs: pattern 6 repeats its 8 steps; pattern 3 is a 16-step motif with its masks.
    ArpData d;
    list[6].apply (d);
    const int pitch6[] = { 0, 0, 0, -12, 0, 0, 12, 0 };
    for (size_t i = 0; i < 32; ++i)
    {
        // A motif shorter than the 32 steps starts over: step 14 is motif step 6, so its pitch is
        // 12 and it is both on and accented.
        EXPECT_EQ (d.stepPitch[i].get(), pitch6[i % 8]) << i;
        EXPECT_EQ (d.stepOn[i].get(), i % 8 == 0 || i % 8 == 3 || i % 8 == 6) << i;
        EXPECT_EQ (d.stepAccent[i].get(), d.stepOn[i].get()) << i;
        EXPECT_FALSE (d.stepGlide[i].get());
    }
    // Applied on top of pattern 6 without a fresh record, so a step left over from that motif
    // would fail here.
    list[3].apply (d);
    const int pitch3[] = { 0, 12, 0, 3, 0, 0, 12, 0, 7, 0, 12, 0, 3, 0, 10, 0 };
    // The masks are independent: step 6 is accented and step 3 glides although both are off.
    // Counting from 0, step 24 reads position 8 and expects pitch 7, on, with no accent or glide.
    const juce::String on3 = "XXX.XX.XX.XXX.XX", acc3 = "X.....X...X...X.", glide3 = "...X.......X....";
    for (int i = 0; i < 32; ++i)
    {
        const auto k = (size_t) i;
        EXPECT_EQ (d.stepPitch[k].get(), pitch3[i % 16]) << i;
        EXPECT_EQ (d.stepOn[k].get(), on3[i % 16] == 'X') << i;
        EXPECT_EQ (d.stepAccent[k].get(), acc3[i % 16] == 'X') << i;
        EXPECT_EQ (d.stepGlide[k].get(), glide3[i % 16] == 'X') << i;
    }
    list[11].apply (d);
    EXPECT_TRUE (d.stepGlide[31].get() && d.stepOn[31].get() && d.stepPitch[4].get() == -12 && d.stepPitch[12].get() == -12);
    list[8].apply (d);
    EXPECT_EQ (d.stepPitch[13].get(), 2);   // 12-step motif: step 14 is motif step 2
}

TEST (ArpPresetFile, RoundTripAndTheWrittenForm)
{
    const auto src = unusual();
    const auto written = ArpPresetFile::save (src, dir().getChildFile ("Mine.txt"));
    EXPECT_EQ (written, dir().getChildFile ("Mine.xml"));   // the extension is forced
    EXPECT_FALSE (dir().getChildFile ("Mine.txt").exists());
    ArpData back;
    back.enabled = true;
    back.latch = true;
    back.gateMod.pressure = 4.0f;
    ASSERT_TRUE (ArpPresetFile::load (written, back));
    expectSameFileFields (back, src);
    // Neither enabled nor latch nor the modulation records are in the file.
    EXPECT_TRUE (back.enabled.get() && back.latch.get());
    EXPECT_EQ (back.gateMod.pressure.load(), 4.0f);

    const auto text = written.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // The search is case-sensitive, so the capital M finds names such as gateMod but not
    // modSeqSteps, which does belong in the file.
    EXPECT_FALSE (text.contains ("enabled") || text.contains ("latch") || text.contains ("Mod"));
    // 0.4f widened to a double is about 0.40000000596. The file holds those digits rather than
    // 0.4, and reading them back gives the same float.
    EXPECT_TRUE (text.contains ("rateHz=\"0.4000000059604645\""));

    // A default record: 32 "1" items and 32 "0" items, no blanks, in the order of the format.
    const auto def = ArpPresetFile::save (ArpData(), dir().getChildFile ("Default"));
    const auto xml = juce::XmlDocument::parse (def);
    ASSERT_NE (xml, nullptr);
    juce::StringArray ones, zeros;
    for (int i = 0; i < 32; ++i) { ones.add ("1"); zeros.add ("0"); }
    EXPECT_EQ (xml->getStringAttribute ("stepOn"), ones.joinIntoString (","));
    EXPECT_EQ (xml->getStringAttribute ("stepPitch"), zeros.joinIntoString (","));
    EXPECT_EQ (xml->getAttributeName (0), "pattern");
    const char* const lists[] = { "stepPitch", "stepOn", "stepAccent", "stepGlide" };
    // The 13 scalars take places 0 to 12 and the lists 13 to 16, which makes the 17 attributes
    // counted below. Adding a field to the format changes these numbers.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (xml->getAttributeName (13 + i), lists[i]);
    EXPECT_EQ (xml->getNumAttributes(), 17);
}

TEST (ArpPresetFile, ReaderCases)
{
    struct Case
    {
        const char* what;
        const char* text;
        std::function<void (const ArpData&)> check;
    };
    const std::vector<Case> cases {
        { "only pattern 9: CHORD, the other scalars kept, every step reset",
          "<ArpPreset pattern=\"9\"/>",
          [] (const ArpData& d)
          {
              // Out of range is clamped, not rejected: 9 becomes 6. A missing scalar keeps the
              // record's value, but a missing step list resets its steps, so the two kinds of
              // attribute follow different rules.
              EXPECT_EQ (d.pattern.get(), 6);
              EXPECT_EQ (d.octaves.get(), 4);
              EXPECT_EQ (d.gate.get(), 0.25f);
              EXPECT_EQ (d.modSeqSteps.get(), 5);
              for (size_t i = 0; i < 32; ++i)
                  EXPECT_TRUE (d.stepPitch[i].get() == 0 && d.stepOn[i].get() && ! d.stepAccent[i].get() && ! d.stepGlide[i].get()) << i;
          } },
        { "stepPitch 5,-30",
          "<ArpPreset stepPitch=\"5,-30\"/>",
          [] (const ArpData& d)
          {
              // A short list resets the steps it does not reach: 5 is kept, -30 is clamped to -24,
              // and steps 2 to 31 lose the pitches unusual() gave them.
              EXPECT_EQ (d.stepPitch[0].get(), 5);
              EXPECT_EQ (d.stepPitch[1].get(), -24);
              for (size_t i = 2; i < 32; ++i) EXPECT_EQ (d.stepPitch[i].get(), 0);
          } },
        { "clamps",
          "<ArpPreset octaves=\"0\" modSeqSteps=\"40\" rateHz=\"0.01\" gate=\"7\" swing=\"-1\" syncDiv=\"99\" direction=\"-4\"/>",
          [] (const ArpData& d)
          {
              // Each value lies beyond one end of its range and the load still succeeds: 0 octaves
              // rises to 1, while 40 steps drop to 32.
              EXPECT_EQ (d.octaves.get(), 1);
              EXPECT_EQ (d.modSeqSteps.get(), 32);
              EXPECT_EQ (d.rateHz.get(), 0.05f);
              EXPECT_EQ (d.gate.get(), 1.0f);
              EXPECT_EQ (d.swing.get(), 0.0f);
              EXPECT_EQ (d.syncDiv.get(), 8);
              EXPECT_EQ (d.direction.get(), 0);
          } },
        { "a lower-case root, text read as C integers",
          "<arppreset synced=\"true\" retrig=\"2\" scaleIndex=\"3x\" stepOn=\"0,,1,yes\" stepGlide=\"1\" rateHz=\"nan\"/>",
          [] (const ArpData& d)
          {
              EXPECT_FALSE (d.synced.get());   // "true" has no leading integer
              EXPECT_TRUE (d.retrig.get());
              EXPECT_EQ (d.scaleIndex.get(), 3);
              EXPECT_FALSE (d.stepOn[0].get());
              // An empty item still takes its place in the list and reads as off. Were it skipped,
              // the 1 would land on step 1 rather than step 2.
              EXPECT_FALSE (d.stepOn[1].get());
              EXPECT_TRUE (d.stepOn[2].get());
              EXPECT_FALSE (d.stepOn[3].get());
              EXPECT_TRUE (d.stepOn[4].get());
              EXPECT_TRUE (d.stepGlide[0].get());
              EXPECT_FALSE (d.stepGlide[1].get());
              // Not a number ends at the lowest rate; neither the record's 0.4 nor the NaN itself
              // survives.
              EXPECT_EQ (d.rateHz.get(), 0.05f);
          } },
    };
    for (const auto& c : cases)
    {
        auto d = unusual();
        ASSERT_TRUE (ArpPresetFile::load (write ("case.xml", c.text), d)) << c.what;
        SCOPED_TRACE (c.what);
        c.check (d);
    }
}

TEST (ArpPresetFile, UnusableFilesChangeNothing)
{
    const auto src = unusual();
    const juce::String good = ArpPresetFile::toXml (ArpData())->toString();
    // Each fails for a different reason. The wrong root carries a valid pattern of 2, where src
    // has 3, so a reader that ignored the root's name would alter the record.
    const std::vector<juce::File> bad {
        write ("not-xml.xml", "pattern=2 octaves=3"),
        write ("other-root.xml", "<FxChainPreset pattern=\"2\"/>"),
        write ("truncated.xml", good.substring (0, good.length() / 2)),
        write ("empty.xml", ""),
        dir().getChildFile ("missing.xml"),
    };
    for (const auto& f : bad)
    {
        auto d = src;
        EXPECT_FALSE (ArpPresetFile::load (f, d)) << f.getFileName();
        expectSameFileFields (d, src);
    }
    // A file too large is refused before it is read.
    auto big = dir().getChildFile ("big.xml");
    {
        juce::FileOutputStream out (big);
        out << "<ArpPreset pattern=\"2\" x=\"";
        // Each piece is 64 characters, and one more than the whole pieces in the limit must exceed
        // it: a limit of 1000 would give 16 pieces, 1024 characters. The XML is well formed, so
        // only its size can make load() refuse it.
        for (int i = 0; i < (int) (ArpPresetFile::maxFileBytes / 64) + 1; ++i)
            out << "0123456789012345678901234567890123456789012345678901234567890123";
        out << "\"/>";
    }
    auto d = src;
    EXPECT_FALSE (ArpPresetFile::load (big, d));
    EXPECT_EQ (d.pattern.get(), src.pattern.get());
}

TEST (ArpPresetFile, AFailedWriteKeepsTheOldFile)
{
    const auto target = dir().getChildFile ("Keep.xml");
    ASSERT_NE (ArpPresetFile::save (unusual(), target), juce::File());
    const auto before = target.loadFileAsString();
    // The folder can no longer take the temporary file: the save fails and the old file stays.
    dir().setReadOnly (true, false);
    const auto written = ArpPresetFile::save (ArpData(), target);
    // Unlocked before any check, because the other tests write to the same folder.
    dir().setReadOnly (false, false);
    if (written == juce::File())   // (root may write anywhere)
        EXPECT_EQ (target.loadFileAsString(), before);
    // The parent folders do not exist, and save() reports the failure as an empty File.
    EXPECT_EQ (ArpPresetFile::save (ArpData(), dir().getChildFile ("no/such/folder/x.xml")), juce::File());
    EXPECT_TRUE (ArpPresetFile::folder().getFullPathName().endsWith ("ArpPresets"));
}
