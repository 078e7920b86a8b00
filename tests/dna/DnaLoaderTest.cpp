/*
 * Feeds hand-written JSON to DNAInstrumentLoader and pins down the three ways it can answer:
 * refusal with one exact message, success with an ordered list of warnings, or success with values
 * derived for playback. Most tests go through load(), which parses the text, fills in the folder
 * and document and then calls lire. The later tests work on real files in fresh folders instead,
 * covering the edit cycle of modifier, its behaviour under several threads and the search for an
 * instrument folder. Messages are compared word for word, so rewording one in the loader breaks
 * these tests.
 */
#include "engines/dna/DNAInstrumentLoader.h"
#include "DnaTestSupport.h"
#include <gtest/gtest.h>
#include <thread>

namespace
{
// The outcome of one lire call. The error counts when ok is false; the warnings inside ins count
// when it is true.
struct Loaded
{
    bool ok = false;
    juce::String error;
    DNAInstrument ins;
};

// Parses the text and runs the loader on it. Broken JSON is reported as a mistake in the test's
// own text, apart from the loader's refusals. The default folder is made anew for each call that
// names none, so such calls do not depend on files from an earlier case.
Loaded load (const juce::String& text, const juce::File& folder = dnatest::freshFolder ("loader"))
{
    Loaded l;
    juce::var root;
    EXPECT_TRUE (juce::JSON::parse (text, root).wasOk()) << text;
    // The folder must be set before lire runs: sample paths are checked against it, and its name
    // stands in for a missing instrument name.
    l.ins.folder = folder;
    l.ins.document = root;
    l.ok = DNAInstrumentLoader::lire (root, l.ins, l.error);
    return l;
}

// The object is deliberately left open: each case appends its own keys and the closing brace.
const juce::String base = "{\"formatVersion\": 1, \"name\": \"T\", \"family\": \"f\"";
} // namespace

// Each case holds one structural mistake that stops the load. The lines between are fine: a
// section set to null is refused like one of the wrong type, although leaving the section out only
// warns.
TEST (DnaLoader, Rejections)
{
    struct Case { juce::String text, error; };
    // Two boundaries are easy to miss here: anchors must rise strictly, so 52 followed by 52
    // fails, and a layer starting at 0 fails because the lowest velocity allowed is 1.
    const Case cases[] = {
        { "[1]", "instrument.json must contain a JSON object." },
        { "{}", "formatVersion is missing (it must be a whole number)." },
        { "{\"formatVersion\": 1.5}", "formatVersion is missing (it must be a whole number)." },
        { "{\"formatVersion\": \"1\"}", "formatVersion is missing (it must be a whole number)." },
        { "{\"formatVersion\": 2}", "formatVersion 2 is unknown: this version of the plugin reads formatVersion 1." },
        { base + ", \"grid\": 3}", "\"grid\" must be an object." },
        { base + ", \"grid\": null}", "\"grid\" must be an object." },
        { base + ", \"grid\": {\"anchors\": 5}}", "grid.anchors must be an array of MIDI notes." },
        { base + ", \"grid\": {\"anchors\": [40, 52, 52]}}", "grid.anchors must go up, each note higher than the one before." },
        { base + ", \"grid\": {\"anchors\": [40, \"x\"]}}", "grid.anchors: \"x\" is not a MIDI note (0-127)." },
        { base + ", \"grid\": {\"velocityLayers\": {}}}", "grid.velocityLayers must be an array." },
        { base + ", \"grid\": {\"velocityLayers\": [{\"name\": \"a\", \"min\": 0, \"max\": 9}]}}", "grid.velocityLayers[0] needs a name and 1 <= min <= max <= 127." },
        { base + ", \"grid\": {\"velocityLayers\": [{\"name\": \"a\", \"min\": 1, \"max\": 9}, {\"name\": \"a\", \"min\": 10, \"max\": 20}]}}", "grid.velocityLayers: the name \"a\" is used twice." },
        { base + ", \"scoreWeights\": []}", "\"scoreWeights\" must be an object." },
        { base + ", \"scoreWeights\": {\"t60\": -1}}", "scoreWeights.t60 must be a number >= 0." },
        { base + ", \"calibration\": 1}", "\"calibration\" must be an object." },
        { base + ", \"expression\": null}", "\"expression\" must be an object." },
        { base + ", \"zones\": {}}", "\"zones\" must be an array." },
    };
    for (const auto& c : cases)
    {
        const auto l = load (c.text);
        EXPECT_FALSE (l.ok) << c.text;
        EXPECT_EQ (l.error, c.error) << c.text;
    }
    // The rule is about the value and not the JSON type: 1.0 is read as a floating-point number
    // yet counts as whole, while 1.5 above is refused.
    EXPECT_TRUE (load (base + ", \"formatVersion\": 1.0}").ok);
}

// Bad values that leave the instrument loadable. The first document has sections with faulty
// contents, which gives warnings key by key; the second leaves the sections out, which gives one
// warning for each.
TEST (DnaLoader, WarningsOfTheRootKeys)
{
    // The layers share velocities 60 to 64, hence the overlap warning. A name that is not text
    // counts as missing, and so does a null anchors list.
    auto l = load ("{\"formatVersion\": 1, \"name\": 42, \"grid\": {\"anchors\": null, \"velocityLayers\": [{\"name\": \"pp\", \"min\": 1, \"max\": 64},"
                   " {\"name\": \"mf\", \"min\": 60, \"max\": 127}]}, \"scoreWeights\": {\"foo\": 2}, \"calibration\": {\"maxSeconds\": 0},"
                   " \"expression\": {\"velocityCurve\": -1}}",
                   dnatest::freshFolder ("Named"));
    ASSERT_TRUE (l.ok) << l.error;
    EXPECT_EQ (l.ins.name, "Named");
    const juce::StringArray expected {
        "No \"name\": using the folder name.", "No \"family\".", "No grid.anchors.", "Velocity layers \"pp\" and \"mf\" overlap.",
        "calibration.maxSeconds is missing or not > 0: calibration cannot run.", "calibration.optimizer should be \"cmaes\" or \"neldermead\".",
        "expression.velocityRangeDb is missing: it has no effect.", "expression.pressureRangeDb is missing: it has no effect.",
        "expression.slideHardness is missing: it has no effect.", "expression.releaseMs is missing: it has no effect.", "No \"zones\" yet." };
    // The order matters as well as the wording: the warnings follow the order of the sections,
    // from name to zones.
    EXPECT_EQ (l.ins.warnings, expected);
    // An unknown weight name is kept with its value and draws no warning.
    EXPECT_EQ (l.ins.scoreWeights.at ("foo"), 2.0);
    EXPECT_EQ (l.ins.maxSeconds, 0.0);
    EXPECT_EQ (l.ins.optimizer, "");
    // A velocity curve of -1 is replaced by 1 without a warning, unlike the missing expression
    // keys.
    EXPECT_EQ (l.ins.velocityCurve, 1.0f);

    const auto bare = load ("{\"formatVersion\": 1, \"name\": \"x\", \"family\": \"y\"}");
    EXPECT_EQ (bare.ins.warnings, (juce::StringArray { "No \"grid\": no anchor notes, no velocity layers.",
        "No \"scoreWeights\": the score cannot be computed.", "No \"calibration\": calibration cannot run.",
        "No \"expression\": velocity, pressure, slide and release have no effect.", "No \"zones\" yet." }));
}

// Sends fifteen zones through the loader, indexed from 0. Eight are skipped, and seven stay:
// entries 1 and 9 to 14. A zone goes when its note, layer or sample path cannot be used; a missing
// sample file or bad DNA only costs it a warning or a status.
TEST (DnaLoader, ZoneWarnings)
{
    const auto folder = dnatest::freshFolder ("zones");
    folder.getChildFile ("samples").createDirectory();
    // The content need not be audio, since loading an instrument only looks for the file's
    // presence here.
    folder.getChildFile ("samples/a.wav").replaceWithText ("x");
    const auto dna = dnatest::dnaJson();
    const auto l = load (dnatest::instrumentText (
        "1, {\"note\": 60, \"layer\": \"mf\", \"sample\": \"samples/a.wav\"}, {\"note\": 128, \"layer\": \"mf\", \"sample\": \"s\"},"
        "{\"note\": 60, \"layer\": \"mf\", \"sample\": \"samples/a.wav\"}, {\"note\": 61, \"layer\": \"zz\", \"sample\": \"a\"},"
        "{\"note\": 62, \"layer\": \"mf\"}, {\"note\": 63, \"layer\": \"mf\", \"sample\": \"../x.wav\"},"
        "{\"note\": 64, \"layer\": \"mf\", \"sample\": \"/etc/passwd\"}, {\"note\": 65, \"layer\": \"mf\", \"sample\": \"~/x.wav\"},"
        "{\"note\": 66, \"layer\": \"mf\", \"sample\": \"samples/missing.wav\", \"dna\": " + dna + "},"
        "{\"note\": 67, \"layer\": \"mf\", \"sample\": \"samples/a.wav\", \"dna\": {\"f0Hz\": 0}},"
        "{\"note\": 68, \"layer\": \"mf\", \"sample\": \"samples/a.wav\", \"dna\": [1]},"
        "{\"note\": 69, \"layer\": \"mf\", \"sample\": \"samples/a.wav\", \"dna\": {\"f0Hz\": 440, \"partials\": [{\"n\": 1}]}},"
        "{\"note\": 70, \"layer\": \"mf\", \"sample\": \"samples/a.wav\", \"dna\": {\"f0Hz\": 440, \"levelDb\": -3, \"partials\": [{\"n\": 1, \"amp\": 1, \"t60Ms\": null}]}},"
        "{\"note\": 71, \"layer\": \"mf\", \"sample\": \"samples/a.wav\", \"dna\": {\"f0Hz\": 440, \"partials\": []}}"), folder);
    ASSERT_TRUE (l.ok) << l.error;
    // The numbers are positions in the JSON array, counting skipped entries, so a user can find
    // the entry in the file. Entries 13 and 14 give no warning: their DNA is well formed but
    // unusable, which shows in zoneStatus instead.
    const juce::StringArray expected {
        "zones[0]: not an object, skipped.",
        "zones[2]: \"note\" must be a MIDI note (0-127), skipped.",
        "zones[3]: C4 (60) mf is already defined, skipped.",
        "zones[4]: C#4 (61): layer \"zz\" is not in grid.velocityLayers, skipped.",
        "zones[5]: D4 (62): no \"sample\", skipped.",
        "zones[6]: D#4 (63): \"sample\" must be a path inside the instrument folder, skipped.",
        "zones[7]: E4 (64): \"sample\" must be a path inside the instrument folder, skipped.",
        "zones[8]: F4 (65): \"sample\" must be a path inside the instrument folder, skipped.",
        "zones[9]: F#4 (66): sample file not found (samples/missing.wav).",
        "zones[10]: G4 (67): \"dna\" is incomplete, the note will be analysed again.",
        "zones[11]: G#4 (68): \"dna\" must be an object or null.",
        "zones[12]: A4 (69): \"dna\" is incomplete, the note will be analysed again." };
    EXPECT_EQ (l.ins.warnings, expected);
    ASSERT_EQ (l.ins.zones.size(), 7u);
    // Statuses are indexed by kept zone, not by position in the JSON. The empty one belongs to
    // note 66: its DNA is complete, so it is ready to play even though its sample file is missing.
    EXPECT_EQ (l.ins.zoneStatus, (juce::StringArray { "not analysed", "", "not analysed", "not analysed", "not analysed",
                                                      "no T60 measured in its DNA", "no partials in its DNA" }));
    // These lists run parallel to zones, so one index must fit them all, even for a zone without
    // usable DNA.
    EXPECT_EQ (l.ins.zoneParams.size(), 7u);
    EXPECT_EQ (l.ins.residuals.size(), 7u);
    // Octaves are numbered so that note 60 is C4; note 0 therefore falls in octave -1.
    EXPECT_EQ (DNAInstrumentLoader::etiquette (0), "C-1 (0)");
}

// Follows one zone from its stored DNA to the record used for playing. The input mixes gaps,
// values out of range and too many entries, so that each expectation shows one conversion, default
// or limit. Times go from milliseconds to seconds, except releaseMs.
TEST (DnaLoader, RecordOfAZone)
{
    const auto folder = dnatest::freshFolder ("record");
    const auto l = load (dnatest::instrumentText (
        "{\"note\": 60, \"layer\": \"pp\", \"sample\": \"a.wav\", \"calibratedParams\": {\"residualMix\": 9, \"levelDb\": -100, \"hardness\": \"x\"},"
        " \"dna\": {\"f0Hz\": 200, \"inharmonicityB\": 0.001, \"levelDb\": -10, \"pluckPosition\": 0.2,"
        "  \"attack\": {\"noiseDb\": -30, \"noiseT60Ms\": 20, \"noiseCentroidHz\": 3000, \"stringDelayMs\": 4},"
        "  \"partials\": [{\"n\": 65, \"amp\": 1}, {\"n\": 2, \"amp\": 0.5, \"t60Ms\": 1000}, {\"n\": 1, \"amp\": 1, \"hz\": 201},"
        "   {\"n\": 8, \"amp\": 0.1, \"t60Ms\": 100}, {\"n\": 10, \"amp\": 0.1, \"secondAmp\": 0.05, \"secondT60Ms\": 900, \"secondCents\": 2}],"
        "  \"bodyModes\": [{\"hz\": 100, \"gain\": 0.3, \"q\": 0.2, \"prominenceDb\": 6}, {\"hz\": 1, \"gain\": 1, \"q\": 1}, {\"hz\": 1, \"gain\": 1, \"q\": 1},"
        "   {\"hz\": 1, \"gain\": 1, \"q\": 1}, {\"hz\": 1, \"gain\": 1, \"q\": 1}, {\"hz\": 1, \"gain\": 1, \"q\": 1}, {\"hz\": 1, \"gain\": 1, \"q\": 1},"
        "   {\"hz\": 1, \"gain\": 1, \"q\": 1}, {\"hz\": 9, \"gain\": 1, \"q\": 1}],"
        "  \"sympathetic\": [{\"hz\": 300, \"levelDb\": -30, \"atMs\": 400, \"t60Ms\": 20000}, {\"hz\": -1, \"levelDb\": 0, \"atMs\": 0, \"t60Ms\": 1}]}},"
        "{\"note\": 72, \"layer\": \"mf\", \"sample\": \"b.wav\"}"), folder);
    ASSERT_TRUE (l.ok) << l.error;
    const auto& r = l.ins.zoneParams[0];
    ASSERT_TRUE (r.valid) << l.ins.zoneStatus[0];
    // A stiff string's partial n lies at n * f0 * sqrt(1 + B * n * n). With f0 = 200 and B =
    // 0.001, the first is about 200.1 Hz rather than 200.
    EXPECT_NEAR (r.firstPartialHz, 200.0f * std::sqrt (1.001f), 1e-3f);
    // The count is the highest partial number kept, not the number of entries: five are listed, 65
    // is dropped, and 10 is the highest left. Their order in the JSON does not matter.
    EXPECT_EQ (r.partialCount, 10);
    EXPECT_FLOAT_EQ (r.partialT60[0], 1.0f);                 // only hi: copied
    EXPECT_FLOAT_EQ (r.partialT60[9], 0.1f);                 // only lo: copied
    // Decay times are given for partials 2 (1 s) and 8 (0.1 s) only. For partial 5, t = ln(5/2) /
    // ln(8/2) = 0.661, and 0.1 to the power 0.661 gives about 0.218 s.
    const double t = (std::log (5.0) - std::log (2.0)) / (std::log (8.0) - std::log (2.0));
    EXPECT_NEAR (r.partialT60[4], std::exp (t * std::log (0.1)), 1e-5);   // log-log line between 2 and 8
    // Partial 3 is absent from the list, so its slot is silent. Arrays are indexed by n - 1.
    EXPECT_EQ (r.partialAmp[2], 0.0f);
    // The offset is measured from the stiff-string position and not from f0: 201 Hz against 200.1
    // Hz is about 7.8 cents.
    EXPECT_NEAR (r.partialCents[0], 1200.0f * std::log2 (201.0f / (200.0f * std::sqrt (1.001f))), 1e-3f);
    EXPECT_FLOAT_EQ (r.secondT60[9], 0.9f);
    EXPECT_FLOAT_EQ (r.secondCents[9], 2.0f);
    // Nine body modes are listed and the record holds eight; the one at 9 Hz, the last in the
    // list, is one too many.
    EXPECT_EQ (r.bodyModeCount, 8);
    // A boost of 6 dB is a factor of 10^(6/20), about 1.995; subtracting the direct signal leaves
    // 0.995 to add.
    EXPECT_NEAR (r.bodyGain[0], std::pow (10.0f, 0.3f) - 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ (r.bodyQ[0], 0.5f);
    EXPECT_EQ (r.sympatheticCount, 1);
    // The 20 s decay is cut to 8 s. The second sympathetic entry is dropped for its negative
    // frequency.
    EXPECT_FLOAT_EQ (r.sympatheticT60[0], 8.0f);
    // The gain is relative to the note's own level: -30 dB against -10 dB is -20 dB, a factor of
    // 0.1.
    EXPECT_NEAR (r.sympatheticGain[0], std::pow (10.0f, -1.0f), 1e-6f);
    EXPECT_FLOAT_EQ (r.stringDelay, 0.004f);
    // Calibrated values are clamped to their ranges: 9 becomes 1 and -100 dB becomes -80 dB. Text
    // in place of a number gives the default instead, as for hardness.
    EXPECT_FLOAT_EQ (r.residualMix, 1.0f);
    EXPECT_FLOAT_EQ (r.levelDb, -80.0f);
    EXPECT_FLOAT_EQ (r.hardness, 0.75f);
    EXPECT_FLOAT_EQ (r.noiseColorHz, 3000.0f);
    EXPECT_FLOAT_EQ (r.releaseMs, 120.0f);
    // The midpoint of the layer's range, (1 + 42) / 2 = 21.5, divided by 127 gives about 0.169.
    EXPECT_NEAR (r.referenceVelocity, (1.0f + 42.0f) * 0.5f / 127.0f, 1e-6f);   // pp under mf, the top layer in use
}

// People edit these files by hand, so saving must keep keys the loader does not know, and keep
// them in their order.
TEST (DnaLoader, JsonRoundTripKeepsUnknownKeysInPlace)
{
    const auto folder = dnatest::freshFolder ("roundtrip");
    const auto file = folder.getChildFile ("instrument.json");
    file.replaceWithText ("{\"zeta\": 1, \"formatVersion\": 1, \"alpha\": {\"b\": [1, 2.5]}}");
    ASSERT_TRUE (DNAInstrumentLoader::modifier (folder, [] (juce::var& root)
    {
        // Setting a key that exists keeps its position; a new key goes to the end. The order
        // checks below rest on both.
        root.getDynamicObject()->setProperty ("formatVersion", 1);
        root.getDynamicObject()->setProperty ("added", "x");
        // Returning true tells modifier to write the changed document.
        return true;
    }).wasOk());
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    const auto text = bytes.toString();
    EXPECT_NE ((unsigned char) bytes[0], 0xef);                 // no byte-order mark
    EXPECT_TRUE (text.contains ("\r\n"));
    // With each CRLF pair removed, any newline left over would be a bare one, so this rules out
    // mixed line endings.
    EXPECT_FALSE (text.replace ("\r\n", "").contains ("\n"));
    EXPECT_LT (text.indexOf ("zeta"), text.indexOf ("formatVersion"));
    EXPECT_LT (text.indexOf ("alpha"), text.indexOf ("added"));
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 1);   // no temporary file left

    // A failed write leaves the file whole.
    const auto missing = folder.getChildFile ("no/such/instrument.json");
    EXPECT_TRUE (DNAInstrumentLoader::ecrireJson (missing, juce::var (1)).failed());
}

// Each call reads the file, changes it and writes it back. If two calls overlapped, the later
// write would erase the earlier key, so modifier has to hold the whole cycle exclusively.
TEST (DnaLoader, ConcurrentModificationsLoseNothing)
{
    const auto folder = dnatest::freshFolder ("concurrent");
    folder.getChildFile ("instrument.json").replaceWithText ("{\"formatVersion\": 1}");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back ([folder, t]
        {
            for (int i = 0; i < 10; ++i)
                DNAInstrumentLoader::modifier (folder, [t, i] (juce::var& root)
                {
                    // Thread and loop numbers make each key unique, so no write can hide the loss
                    // of another.
                    root.getDynamicObject()->setProperty ("k" + juce::String (t) + "_" + juce::String (i), i);
                    return true;
                });
        });
    for (auto& th : threads) th.join();
    juce::var root;
    ASSERT_TRUE (juce::JSON::parse (folder.getChildFile ("instrument.json").loadFileAsString(), root).wasOk());
    // 4 threads times 10 keys, plus formatVersion, makes 41.
    EXPECT_EQ (root.getDynamicObject()->getProperties().size(), 41);
}

// Accepts what a user may pick or drop: the instrument folder, its JSON file or a folder directly
// inside. A sample file inside samples is not followed upwards, and the answer is then an empty
// File. The JSON is just {}, so finding a folder does not mean that it will load.
TEST (DnaLoader, TrouverDossier)
{
    const auto folder = dnatest::freshFolder ("find");
    folder.getChildFile ("instrument.json").replaceWithText ("{}");
    folder.getChildFile ("samples").createDirectory();
    folder.getChildFile ("samples/a.wav").replaceWithText ("x");
    EXPECT_EQ (DNAInstrumentLoader::trouverDossier (folder), folder);
    EXPECT_EQ (DNAInstrumentLoader::trouverDossier (folder.getChildFile ("instrument.json")), folder);
    EXPECT_EQ (DNAInstrumentLoader::trouverDossier (folder.getChildFile ("samples")), folder);
    EXPECT_EQ (DNAInstrumentLoader::trouverDossier (folder.getChildFile ("samples/a.wav")), juce::File());
    EXPECT_EQ (DNAInstrumentLoader::trouverDossier (juce::File()), juce::File());
}
