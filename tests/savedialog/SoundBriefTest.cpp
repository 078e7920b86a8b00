/*
 * Checks two results built from the dialog's fields and a preset state in XML: the brief, a text
 * with one labelled fact per line, and a record of sound values. The helpers parse a hand-written
 * state, build the brief, split it into lines and look one up by its label. A null state is valid
 * for both results and leaves the fields and the default values to speak.
 */
#include "state/naming/BriefSon.h"
#include "library/TagStore.h"
#include <gtest/gtest.h>

namespace
{
// The caller owns the tree and must keep it while a raw pointer to it is in use. EXPECT_NE is used
// because a fatal ASSERT cannot stand in a function that returns a value.
std::unique_ptr<juce::XmlElement> xml (const juce::String& text)
{
    auto e = juce::parseXML (text);
    EXPECT_NE (e, nullptr) << text;
    return e;
}

// An empty `state` is passed on as a null pointer, not as an empty document. The parsed tree lives
// until the brief has been built.
juce::StringArray briefLines (const BriefSon::DialogFields& fields, const juce::String& state)
{
    const auto e = state.isEmpty() ? nullptr : xml (state);
    return juce::StringArray::fromLines (BriefSon::brief (fields, e.get()));
}

// "<absent>" tells a missing line apart from a line whose text is empty. The first match wins.
juce::String lineStarting (const juce::StringArray& lines, const juce::String& prefix)
{
    for (const auto& l : lines)
        if (l.startsWith (prefix))
            return l.substring (prefix.length());
    return "<absent>";
}

const juce::String samplesPrefix = "Sample file names (hints only, often generic banks): ";
} // namespace

TEST (SoundBrief, FieldLinesAndTheVocabularyWithoutAState)
{
    BriefSon::DialogFields f;
    f.name = "  Night Drive ";
    f.families[0] = { "Trap" };
    f.families[2] = { "Warm", "Dark" };
    const auto lines = briefLines (f, {});
    // Style, product, name and tags make four lines, and the four vocabulary families make the
    // other four.
    ASSERT_EQ (lines.size(), 8);
    EXPECT_EQ (lines[0], "Style (the sound designer's own words, what the sound IS): (none)");
    EXPECT_EQ (lines[1], "Product: Tactivane, expressive MPE instruments for Osmose, Seaboard and LinnStrument players.");
    EXPECT_EQ (lines[2], "Current working name: Night Drive");
    EXPECT_EQ (lines[3], "Tags: Trap, Warm, Dark");
    EXPECT_EQ (lines[4], "Tag vocabulary, TYPE: " + TagStore::builtInLists()[0].joinIntoString (", "));
    EXPECT_TRUE (lines[7].startsWith ("Tag vocabulary, CHARACTERISTICS: "));
    EXPECT_FALSE (BriefSon::brief (f, nullptr).endsWithChar ('\n'));
}

TEST (SoundBrief, SampleNamesAreFilteredCutToTenAndHiddenByAType)
{
    juce::String layers;
    for (int i = 1; i <= 12; ++i)
        layers << "<L path=\"/home/u/Samples/s" << i << ".wav\"/>";
    // Kick is named twice but listed once, and Impulse Hall, saw and song do not appear. Kick plus
    // s1 to s9 fills the ten places, so s10 to s12 are dropped.
    const auto state = "<P><A a=\"x/Kick.WAV\" b=\"x/Kick.WAV\" c=\"IR/Impulse Hall.wav\" d=\"/usr/Tables/saw.wav\" "
                       "e=\"song.mid\"/>" + layers + "</P>";
    BriefSon::DialogFields f;
    EXPECT_EQ (lineStarting (briefLines (f, state), samplesPrefix), "Kick, s1, s2, s3, s4, s5, s6, s7, s8, s9");
    EXPECT_EQ (lineStarting (briefLines (f, state), "Responds to MPE: "), "per-note glide");   // samples alone
    // A ticked type makes the sample hints disappear, though the state still holds the files.
    f.types = { "Keys" };
    EXPECT_EQ (lineStarting (briefLines (f, state), samplesPrefix), "<absent>");
    EXPECT_EQ (lineStarting (briefLines (f, state), "Type: "), "Keys");
}

TEST (SoundBrief, MpeFlagsNeedAnAmountAboveOneMillionth)
{
    struct Case { const char* attributes; const char* line; };
    // 0.0000005 is under the threshold, while -0.3 counts by its size. "abc" has no numeric value
    // and raises no flag. The line keeps the order pressure, glide, timbre even when the
    // attributes come in another order.
    const Case cases[] = {
        { "cutoffModPressure=\"0.0000005\"", "<absent>" },
        { "cutoffModPressure=\"-0.3\"", "pressure" },
        { "gainModCc74=\"0.5\" pitchModPitchbend=\"1\" levelModPressure=\"abc\"", "per-note glide, timbre" },
        { "cutoffModPressure=\"1\" xModCc74=\"1\" yModPitchbend=\"0.2\"", "pressure, per-note glide, timbre" },
        { "cutoffModpressure=\"1\"", "<absent>" },   // the suffix is exact in case
    };
    for (const auto& c : cases)
        EXPECT_EQ (lineStarting (briefLines ({}, juce::String ("<P><M ") + c.attributes + "/></P>"), "Responds to MPE: "), c.line)
            << c.attributes;
}

TEST (SoundBrief, EnabledSlotsNameTheirEffectOnce)
{
    struct Case { const char* slots; const char* line; };
    // A slot counts when enabled is "1"; "true" or a missing attribute does not. In the last row
    // type 2 occurs three times at two depths and gives one "Delay".
    const Case cases[] = {
        { "<Slot enabled=\"1\" type=\"12\"/>", "Cloud Seed" },
        { "<Slot enabled=\"true\" type=\"12\"/><SLOT type=\"12\"/>", "<absent>" },
        { "<slot enabled=\"1\" type=\"50\"/><Slot enabled=\"1\" type=\"0\"/>", "None" },
        { "<A><Slot enabled=\"1\" type=\"2\"/></A><B><Slot enabled=\"1\" type=\"2\"/></B><Slot enabled=\"1\" type=\"2\"/>"
          "<Slot enabled=\"1\" type=\"23\"/>", "Delay, BS Delay" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (lineStarting (briefLines ({}, juce::String ("<P>") + c.slots + "</P>"), "Effects: "), c.line) << c.slots;
}

TEST (SoundBrief, TakenNamesAreCutAfter1500Characters)
{
    BriefSon::DialogFields f;
    // Joined, the 40 names take 40 * 51 - 2 = 2038 characters. 29 names with separators fill 1479,
    // so the cut at 1500 falls 21 characters into the thirtieth; the label is not counted.
    for (int i = 0; i < 40; ++i)
        f.takenNames.add (juce::String::repeatedString ("n", 47) + juce::String (i).paddedLeft ('0', 2));   // 49 + ", "
    const auto line = lineStarting (briefLines (f, {}), "Names already taken: ");
    EXPECT_EQ (line.length(), 1500);
    EXPECT_TRUE (f.takenNames.joinIntoString (", ").startsWith (line));
}

TEST (SoundBrief, RecordFromAHandWrittenState)
{
    BriefSon::DialogFields f;
    f.types = { "Pad", "Keys" };
    // Of several types the first is used. Without a state, drive and filter keep their neutral
    // defaults.
    const auto noState = BriefSon::son (f, nullptr);
    EXPECT_EQ (noState.type, "Pad");
    EXPECT_FALSE (noState.synthTrouve);
    EXPECT_EQ (noState.drive, 1.0f);
    EXPECT_EQ (noState.filtreHz, 20000.0f);

    // The layers are stored out of order: the one with i="0" is read although it comes second. A
    // tune amount of -14 becomes a pitch of 14, an envelope decay of 0.03 s becomes 30 ms, and the
    // path is reduced to the bare file name. The disabled slot of type 5 is passed over.
    const auto state = xml ("<P><MoogLayers><L i=\"1\" waveform=\"0\"/><L i=\"0\" waveform=\"5\" wtPath=\"/a/b/Glass Choir.wav\""
                            " ampAttack=\"0.4\" ampRelease=\"2.5\" ampDecay=\"1\" ampSustain=\"0.5\" tuneModEnv0=\"-14\""
                            " unisonVoices=\"3\" unisonDetune=\"12\" glideMs=\"90\"/></MoogLayers>"
                            "<Modulation><E i=\"0\" decay=\"0.03\"/></Modulation>"
                            "<GlobalMasterFxChain><S enabled=\"0\" type=\"5\"/><S enabled=\"1\" type=\"1\"/></GlobalMasterFxChain></P>");
    const auto s = BriefSon::son ({}, state.get());
    EXPECT_TRUE (s.synthTrouve);
    EXPECT_EQ (s.formes, "wavetable");
    EXPECT_EQ (s.wavetable, "Glass Choir");
    EXPECT_FLOAT_EQ (s.pitch, 14.0f);
    EXPECT_FLOAT_EQ (s.chuteMs, 30.0f);
    EXPECT_FLOAT_EQ (s.attack, 0.4f);
    EXPECT_FLOAT_EQ (s.release, 2.5f);
    EXPECT_EQ (s.unisson, 3);
    EXPECT_FLOAT_EQ (s.ecartUnisson, 12.0f);
    EXPECT_FLOAT_EQ (s.glideMs, 90.0f);
    EXPECT_EQ (s.effets, "Reverb");   // "aucun" on the layer: the global chain's first enabled slot
    EXPECT_EQ (s.type, "");

    // Child 1 is the layer with i="0". Its wtPath stays in place, yet the wavetable name must go
    // once the waveform is no longer 5.
    state->getChildByName ("MoogLayers")->getChildElement (1)->setAttribute ("waveform", 0);
    EXPECT_EQ (BriefSon::son ({}, state.get()).wavetable, "");
}
